// Value types of the machine: 16/32-bit integers, -1/0 flags, fixed point and
// empty-or-value, plus checked stores so that a failing statement is skipped.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

// A flag holds -1 for true and 0 for false; any other number counts as off.
using Flag = i16;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
constexpr bool isOn(Flag f) {
    return f == kTrue;
}
constexpr Flag toFlag(bool b) {
    return b ? kTrue : kFalse;
}

// Fixed point with four decimals: 11.5 is held as 115000.
using Fixed = i64;
inline constexpr Fixed kFixedOne = 10000;
constexpr Fixed fixed(i64 whole) {
    return whole * kFixedOne;
}

// Stores a wide result into a narrow target only when it fits. Returns false
// and leaves the target unchanged on overflow, which is how the machine skips
// a statement that fails.
template <class T> constexpr bool store(T& target, i64 value) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    target = static_cast<T>(value);
    return true;
}
template <class T> constexpr bool addTo(T& target, i64 delta) {
    return store(target, static_cast<i64>(target) + delta);
}
template <class T> constexpr bool increment(T& target) {
    return addTo(target, 1);
}

// The product of two 16-bit values as a 16-bit result, empty on overflow.
constexpr std::optional<i16> mul16(i16 a, i16 b) {
    i64 p = static_cast<i64>(a) * b;
    if (p < std::numeric_limits<i16>::min() || p > std::numeric_limits<i16>::max())
        return std::nullopt;
    return static_cast<i16>(p);
}

// Empty until set; then a number or a text. Empty counts as 0 in arithmetic
// and as "" where text is needed.
class EmptyOr {
  public:
    EmptyOr() = default;
    EmptyOr(i64 n) : v_(n) {}
    EmptyOr(std::string s) : v_(std::move(s)) {}
    EmptyOr(const char* s) : v_(std::string(s)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<i64>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    void clear() { v_ = std::monostate{}; }

    // Numeric value: empty is 0, a number itself, a text that reads as a whole
    // number its value; otherwise empty.
    std::optional<i64> number() const;
    // Text value: empty is "", a number in decimal, a text itself.
    std::string text() const;

    bool operator==(const EmptyOr&) const = default;

  private:
    std::variant<std::monostate, i64, std::string> v_;
};

// Converts stored text to a whole number the way the machine expects: leading
// and trailing blanks allowed, an optional sign, decimal digits, and a
// fractional part rounded half to even. Empty on anything else, or when the
// value does not fit in 64 bits.
std::optional<i64> parseNumber(std::string_view text);

} // namespace velmora
