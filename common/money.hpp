// The two money captions: plain cents, and "$ " with the amount in dollars.
#pragma once

#include "common/types.hpp"

#include <string>

namespace velmora {

// The amount as a plain whole number of cents: 1234 gives "1234".
std::string plainMoney(i64 cents);
// The amount divided by 100 in its shortest exact form, no fixed decimals:
// 250 gives "2.5", 200 gives "2", 5 gives "0.05".
std::string dollarAmount(i64 cents);
// "$ " followed by the dollar amount.
std::string dollarMoney(i64 cents);

// The decimal separator of the user's locale, set once at start-up; a point
// until then. Some locales use more than one byte for it.
void setDecimalSeparator(std::string separator);
const std::string& decimalSeparator();

} // namespace velmora
