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

// For a program that ends inside the feature: the ball's decision is made at
// once where it is still to come, and the prize booked as the end of the show
// books it; nothing when no feature runs.
void finishJackpotNow(Velmora& m);

} // namespace velmora
