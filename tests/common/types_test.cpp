/*
 * Checks the helpers of common/types: stores that refuse an overflowing result and report false,
 * leaving the target as it was; flags where only -1 counts as on; text-to-number parsing; and
 * EmptyOr, whose empty form reads as 0 and as empty text.
 */
#include "common/types.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CheckedStore, OverflowLeavesTheTargetUnchanged) {
    i16 idle = 32766;
    EXPECT_TRUE(increment(idle));
    EXPECT_EQ(idle, 32767);
    EXPECT_FALSE(increment(idle));
    EXPECT_EQ(idle, 32767);

    i32 bank = 2147483000;
    // 2147483000 + 1000 passes the i32 maximum 2147483647, so the add is refused.
    EXPECT_FALSE(addTo(bank, 1000));
    EXPECT_EQ(bank, 2147483000);
    EXPECT_TRUE(addTo(bank, -2147483000));
    EXPECT_EQ(bank, 0);

    i16 low = -32768;
    EXPECT_FALSE(addTo(low, -1));
    EXPECT_EQ(low, -32768);
    EXPECT_EQ(mul16(20, 25), std::optional<i16>(500));
    // 300 * 300 = 90000 does not fit in i16, so the product is empty.
    EXPECT_EQ(mul16(300, 300), std::nullopt);
}

TEST(Flags, OnlyMinusOneIsTrue) {
    EXPECT_TRUE(isOn(-1));
    EXPECT_FALSE(isOn(1));
    EXPECT_FALSE(isOn(0));
}

TEST(ParseNumber, Table) {
    struct Case {
        const char* text;
        std::optional<i64> want;
    };
    // Fractions round half to even (2.5 to 2, 3.5 to 4, -2.5 to -2), while 2.51 goes to 3;
    // exponents, hex, trailing letters and values past the i64 range give no number.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  -17 ", -17},
        {"+5", 5},
        {"2.5", 2},
        {"3.5", 4},
        {"2.51", 3},
        {"-2.5", -2},
        {".5", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.want) << '"' << c.text << '"';
}

TEST(EmptyOr, EmptyIsZeroAndEmptyText) {
    EmptyOr e;
    EXPECT_EQ(e.number(), std::optional<i64>(0));
    EXPECT_EQ(e.text(), "");
    EmptyOr t("800");
    EXPECT_EQ(t.number(), std::optional<i64>(800));
    EXPECT_EQ(EmptyOr(600).text(), "600");
    // Text that is not a number gives no number, unlike the empty value, which reads as 0.
    EXPECT_EQ(EmptyOr("Ann").number(), std::nullopt);
}

} // namespace
} // namespace velmora
