/*
 * Implements EmptyOr's reads and parseNumber. number() gives 0 for empty and sends text through
 * parseNumber, so text that does not read as a number yields an empty optional; text() writes
 * numbers in decimal.
 */
#include "common/types.hpp"

#include <cctype>

namespace velmora {

std::optional<i64> EmptyOr::number() const {
    if (isEmpty()) return 0;
    if (isNumber()) return std::get<i64>(v_);
    return parseNumber(std::get<std::string>(v_));
}

std::string EmptyOr::text() const {
    if (isEmpty()) return {};
    if (isNumber()) return std::to_string(std::get<i64>(v_));
    return std::get<std::string>(v_);
}

std::optional<i64> parseNumber(std::string_view s) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Accumulate as a negative number so that INT64_MIN is reachable.
    i64 acc = 0;
    std::size_t i = 0;
    bool digits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        digits = true;
        int d = s[i] - '0';
        // Rejects the digit before acc * 10 - d could fall below INT64_MIN; the division truncates
        // toward zero, which makes the bound exact.
        if (acc < (std::numeric_limits<i64>::min() + d) / 10) return std::nullopt;
        acc = acc * 10 - d;
    }
    int roundUp = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::size_t fracStart = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        std::string_view frac = s.substr(fracStart, i - fracStart);
        // A lone "." is rejected, while "5." and ".5" are accepted.
        if (frac.empty() && !digits) return std::nullopt;
        digits = true;
        if (!frac.empty()) {
            bool rest = frac.find_first_not_of('0', 1) != std::string_view::npos;
            char first = frac.front();
            // Half to even uses the last whole digit's parity, with the remainder negated because
            // acc is negative: "2.5" stays 2, "3.5" becomes 4, "2.51" becomes 3.
            bool odd = (-(acc % 10)) % 2 != 0;
            if (first > '5' || (first == '5' && (rest || odd))) roundUp = 1;
        }
    }
    if (!digits || i != s.size()) return std::nullopt;
    if (roundUp) {
        if (acc == std::numeric_limits<i64>::min()) return std::nullopt;
        // Rounding up adds one to the magnitude, so the negative accumulator goes down by one.
        acc -= 1;
    }
    if (!negative) {
        // INT64_MIN has no positive counterpart, so an unsigned reading of it fails.
        if (acc == std::numeric_limits<i64>::min()) return std::nullopt;
        return -acc;
    }
    return acc;
}

} // namespace velmora
