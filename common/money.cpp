/*
 * Formats cent amounts as captions, using one process-wide decimal separator held in a
 * function-local string that starts as a point; dollarMoney builds on dollarAmount, which reads
 * that store.
 */
#include "common/money.hpp"

namespace velmora {
namespace {
std::string& separatorStore() {
    static std::string s = ".";
    return s;
}
} // namespace

void setDecimalSeparator(std::string separator) {
    // An empty separator is ignored, so the store is never empty.
    if (!separator.empty()) separatorStore() = std::move(separator);
}
const std::string& decimalSeparator() {
    return separatorStore();
}

std::string plainMoney(i64 cents) {
    return std::to_string(cents);
}

std::string dollarAmount(i64 cents) {
    const bool negative = cents < 0;
    // Work in unsigned magnitude so the most negative value is safe.
    const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                            : static_cast<unsigned long long>(cents);
    std::string out = negative ? "-" : "";
    out += std::to_string(mag / 100);
    const unsigned frac = static_cast<unsigned>(mag % 100);
    // Trailing zeros are dropped: 250 gives frac 50 and appends only '5', giving "2.5"; 200 gives
    // frac 0 and no separator.
    if (frac != 0) {
        out += separatorStore();
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    return out;
}

std::string dollarMoney(i64 cents) {
    return "$ " + dollarAmount(cents);
}

} // namespace velmora
