// Bytes of baked pictures: a header, then for each picture the length of its
// name, its name (empty for a symbol), its symbol (-1 for a control), its
// size, whether it is premultiplied, and its pixels. Written and read as
// plain bytes in the machine's own order, like the pixels themselves.
#include "platform/qt/art/art.hpp"
#include "platform/qt/art/drawing.hpp"

#include <cstring>

namespace velmora::qt {

using namespace art;

namespace {

constexpr std::uint32_t kBakedMagic = 0x56424b32; // "VBK2"
constexpr std::uint32_t kMostBaked = 4096;
constexpr std::uint32_t kLongestName = 256;
constexpr std::int32_t kLargestSide = 4096;

template <class T> void put(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putPicture(QByteArray& out, std::string_view name, int symbol, const QImage& img) {
    put(out, std::uint32_t(name.size()));
    out.append(name.data(), static_cast<qsizetype>(name.size()));
    put(out, std::int32_t(symbol));
    put(out, std::int32_t(img.width()));
    put(out, std::int32_t(img.height()));
    put(out, std::uint32_t(img.format() == QImage::Format_ARGB32_Premultiplied));
    const int line = img.width() * 4;
    for (int y = 0; y < img.height(); ++y)
        out.append(reinterpret_cast<const char*>(img.constScanLine(y)), line);
}

// Takes plain values from the front of some bytes; once they run short,
// every later take fails too.
class PlainBytes {
  public:
    explicit PlainBytes(std::string_view bytes) : rest_(bytes) {}
    template <class T> bool take(T& value) {
        if (rest_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return ok_;
    }
    bool take(std::string_view& bytes, std::size_t n) {
        if (rest_.size() < n) return ok_ = false;
        bytes = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return ok_;
    }

  private:
    std::string_view rest_;
    bool ok_ = true;
};

} // namespace

// A baked picture as an image in `format` that shares its pixels; painting
// on it paints on a copy.
QImage sharedImage(const Art::Baked::Picture& p, QImage::Format format) {
    using Pixels = std::shared_ptr<const std::vector<std::uint32_t>>;
    auto* kept = new Pixels(p.pixels);
    return QImage(
        reinterpret_cast<const uchar*>((*kept)->data()), p.width, p.height, p.width * 4, format,
        [](void* k) { delete static_cast<Pixels*>(k); }, kept);
}

QImage sharedImage(const Art::Baked::Picture& p) {
    return sharedImage(p, p.premultiplied ? QImage::Format_ARGB32_Premultiplied
                                          : QImage::Format_RGB32);
}

// No Qt here: see Baked.
Art::Baked Art::Baked::read(std::string_view baked) {
    PlainBytes in(baked);
    std::uint32_t magic = 0, count = 0;
    if (!in.take(magic) || !in.take(count) || magic != kBakedMagic || count > kMostBaked) return {};
    Baked out;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0, premultiplied = 0;
        std::string_view name, pixels;
        std::int32_t symbol = -1, w = 0, h = 0;
        if (!in.take(nameLength) || nameLength > kLongestName || !in.take(name, nameLength) ||
            !in.take(symbol) || !in.take(w) || !in.take(h) || !in.take(premultiplied))
            return {};
        if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide || premultiplied > 1 ||
            symbol < -1 || symbol >= kSymbolCount || (symbol >= 0) != name.empty())
            return {};
        const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (!in.take(pixels, n * 4)) return {};
        auto copied = std::make_shared<std::vector<std::uint32_t>>(n);
        std::memcpy(copied->data(), pixels.data(), n * 4);
        Picture p{w, h, premultiplied == 1, opaquePixels(copied->data(), n), std::move(copied)};
        if (symbol >= 0)
            out.symbols[symbol] = std::move(p);
        else
            out.controls[std::string(name)] = std::move(p);
    }
    return out;
}

QByteArray Art::bake(const std::vector<std::string>& pictures) {
    Art art;
    art.prepare(pictures);
    art.settle();
    QByteArray bytes;
    put(bytes, kBakedMagic);
    put(bytes, std::uint32_t(art.controls_.size() + art.symbols_.size()));
    for (const auto& [name, pixmap] : art.controls_) putPicture(bytes, name, -1, pixmap.toImage());
    for (const auto& [k, img] : art.symbols_) putPicture(bytes, {}, k, img);
    return bytes;
}

bool Art::takeBaked(std::string_view control) {
    if (!atOwnSize()) return false;
    auto it = baked_.controls.find(control);
    if (it == baked_.controls.end()) return false;
    controls_.emplace(it->first, QPixmap::fromImage(sharedImage(it->second)));
    baked_.controls.erase(it);
    return true;
}

bool Art::takeBaked(int symbol) {
    if (!atOwnSize()) return false;
    auto it = baked_.symbols.find(symbol);
    if (it == baked_.symbols.end()) return false;
    // An opaque cell is shown from the same pixels in the screen's opaque format.
    if (it->second.opaque)
        symbolPixmaps_[symbol] = QPixmap::fromImage(sharedImage(it->second, QImage::Format_RGB32));
    symbols_[symbol] = sharedImage(it->second);
    baked_.symbols.erase(it);
    return true;
}

QPixmap Art::standInControl(std::string_view control) {
    if (auto it = standInControls_.find(control); it != standInControls_.end()) return it->second;
    auto it = baked_.controls.find(control);
    if (it == baked_.controls.end()) return {};
    return standInControls_.emplace(it->first, QPixmap::fromImage(sharedImage(it->second)))
        .first->second;
}

QPixmap Art::standInCell(int symbol) {
    if (auto it = standInCells_.find(symbol); it != standInCells_.end()) return it->second;
    auto it = baked_.symbols.find(symbol);
    if (it == baked_.symbols.end()) return {};
    return standInCells_.emplace(symbol, QPixmap::fromImage(sharedImage(it->second))).first->second;
}

} // namespace velmora::qt
