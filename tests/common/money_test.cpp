/*
 * Checks the money captions: dollarMoney shows cents as dollars with as few decimals as keep the
 * value exact (250 as "$ 2.5", 200 as "$ 2"), plainMoney shows the bare number, and the decimal
 * separator is a shared setting.
 */
#include "common/money.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(MoneyCaptions, DollarFormIsShortestExact) {
    struct Case {
        i64 cents;
        const char* want;
    };
    const Case cases[] = {
        {250, "$ 2.5"},      {200, "$ 2"},           {5, "$ 0.05"},
        {0, "$ 0"},          {2000050, "$ 20000.5"}, {101, "$ 1.01"},
        {-250, "$ -2.5"},    {-5, "$ -0.05"},        {2147483647, "$ 21474836.47"},
        {12345, "$ 123.45"}, {1, "$ 0.01"},          {100, "$ 1"},
        {2000000, "$ 20000"}};
    for (const auto& c : cases) EXPECT_EQ(dollarMoney(c.cents), c.want) << c.cents;
}

TEST(MoneyCaptions, PlainFormAndLocaleSeparator) {
    EXPECT_EQ(plainMoney(1234), "1234");
    EXPECT_EQ(plainMoney(-7), "-7");
    setDecimalSeparator(",");
    EXPECT_EQ(dollarMoney(250), "$ 2,5");
    EXPECT_EQ(dollarMoney(200), "$ 2");
    setDecimalSeparator("\u066B"); // Arabic decimal separator, two bytes
    EXPECT_EQ(dollarMoney(5), "$ 0\u066B05");
    // An empty separator is ignored and the previous one stays.
    setDecimalSeparator("");
    EXPECT_EQ(decimalSeparator(), "\u066B");
    // The separator outlives this test, so "." is put back for the tests that follow.
    setDecimalSeparator(".");
    EXPECT_EQ(dollarMoney(250), "$ 2.5");
}

} // namespace
} // namespace velmora
