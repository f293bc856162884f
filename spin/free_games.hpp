// Free-game feature: award, multiplier, respin, counting and take-win.
// The award and counting steps of checkwin are declared with the other steps
// in spin/checkwin_steps.hpp.
#pragma once

#include "common/types.hpp"

#include <string>

namespace velmora {

class Velmora;

// Free games a bridge chain adds to the feature: 11, 21 or 31 for a chain of
// 3, 4 or 5 reels from reel 1; 0 for any other chain.
i16 freeGamesFor(i16 bridgechain);

struct FreeGameMultiplier {
    i16 multiplier;
    i16 multframe; // last frame of the badge in ImageList3
};
// The multiplier chosen by a draw r of 1 to 25.
FreeGameMultiplier multiplierFor(int r);

// Draws the multiplier of the current free game.
void freespinbusiness(Velmora& m);

// In a free game that awarded nothing: adds the game's win to the feature
// total and shows the total. Does nothing outside a feature, so checkwin may
// call it beside the base game's win-band step.
void freeGameTotalStep(Velmora& m);

// Keeps the tune playing and starts the next free game once the heartbeat has
// counted 90 idle ticks.
void Timerrespin_Timer(Velmora& m);

// Banks the feature total and ends the feature.
void takewin_Click(Velmora& m);

// For a program that ends inside a feature: the free games still to come are
// drawn and booked at once, without their show, and the total is banked as
// the take-win banks it. The feature keeps its one stake and one game.
void finishFreeGamesNow(Velmora& m);

} // namespace velmora
