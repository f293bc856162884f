// The two money boxes of the main window, each a plain and a dollar caption.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

// LABWIN in cents and lblwin in dollars.
void showWin(Velmora& m, i64 cents);
// PANELBANK and Lblcredit from the bank.
void showCredit(Velmora& m);

} // namespace velmora
