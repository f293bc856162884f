// The jackpot feature: the bells swing and the board slides in, a ball runs
// round the 16 tiles and stops on the drawn prize, and the prize is shown and
// booked.
#pragma once

#include "common/types.hpp"

#include <array>

namespace velmora {

class Velmora;

enum class JackpotPrize { BetX10, BetX20, BetX30, Grand, Major, Minor };

struct JackpotTile {
    i16 left; // twips inside jackpotframe
    i16 top;
    JackpotPrize prize;
};

// The track, clockwise from the top-left corner; index 1..16 (0 unused).
extern const std::array<JackpotTile, 17> kJackpotTrack;

// Tick of tmrbell (100 ms): bells swing, the board slides in from bellticks
// 30, hand-over to the ball run at 50.
void tmrbell_Timer(Velmora& m);
// Tick of tmrdecidejackpot: fast run, one more lap, slow run to the target,
// decision.
void tmrdecidejackpot_Timer(Velmora& m);
// Tick of tmrshowjackpot (100 ms): 60 ticks of prize show, then booking.
void tmrshowjackpot_Timer(Velmora& m);

// Books a prize that is being shown but not yet booked, as the end of the
// show does; nothing when no show runs. For a program that ends meanwhile.
void bookShownJackpotPrize(Velmora& m);

} // namespace velmora
