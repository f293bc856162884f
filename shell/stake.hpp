// The bet, ways and credit buttons of the lower tray.
#pragma once

#include "common/types.hpp"

#include <string>

namespace velmora {

class Velmora;

void btnbet_MouseDown(Velmora& m);
void btnlines_MouseDown(Velmora& m);
void btncredit_MouseDown(Velmora& m);
void btnbet_MouseUp(Velmora& m);
void btnlines_MouseUp(Velmora& m);
void btncredit_MouseUp(Velmora& m);

// Shows the hatching over the top and bottom cells that a ways price factor
// leaves out, and hides the rest; another factor changes nothing.
void showHatching(Velmora& m, i16 lines);
// The total-bet caption: the stake, four blanks, "$" and the stake in dollars.
std::string stakeCaption(i16 bet, i16 lines);
// The captions of a new start ("Good Luck", the stake and the credit); stops
// the roll-up.
void showStartCaptions(Velmora& m);

} // namespace velmora
