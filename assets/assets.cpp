// Holds the program's embedded resources.
namespace velmora::assets {
int anchor() {
    return 0;
}
} // namespace velmora::assets
