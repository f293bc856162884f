// Runs the fuzz target without libFuzzer: over the files named on the command
// line, or over seeds and a fixed stream of generated inputs.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
void run(const std::string& s) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream f(argv[i], std::ios::binary);
            run(std::string(std::istreambuf_iterator<char>(f), {}));
        }
        return 0;
    }
    const char* seeds[] = {
        "",
        "0",
        "-1",
        "800\n1\n-1\n3\n1\n2\n5000\n10\n20\n5025\n7\nAnn\n1\n2\n3\n4\n5\n6\n7",
        "2147483647",
        "-2147483648",
        "2147483648",
        "32768\n-32769",
        "9223372036854775807",
        "-9223372036854775808",
        "9223372036854775808",
        "1.5",
        "2.5",
        "-0.5",
        ".5",
        "5.",
        "  12  ",
        "+",
        "-",
        "1e3",
        "0x1F",
        "\x01\n\x01\n\x01",
        "1\n\n\n\n",
        "١٢",
    };
    for (const char* s : seeds) run(s);
    // Inputs drawn mostly from the characters that numbers are made of.
    std::mt19937_64 gen(20261213);
    const std::string alphabet = "0123456789-+. \t\n\x01"
                                 "e,x";
    for (int i = 0; i < 200000; ++i) {
        std::string s(gen() % 48, '\0');
        for (char& c : s)
            c = gen() % 8 ? alphabet[gen() % alphabet.size()] : static_cast<char>(gen());
        run(s);
    }
    std::puts("record_fuzz: 200000 generated inputs passed");
    return 0;
}
