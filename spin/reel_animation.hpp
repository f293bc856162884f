// The reel animation's speed rows.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

struct SpeedRow {
    i16 reelspeed;  // the speed the row belongs to
    int step;       // twips per frame
    int passes;     // passes of the spinning reels while one reel settles
    i16 speedpause; // added to reelspeed for the sleep of a frame
};

// The row of a reel speed. A speed outside 1, 2, 4, 8, 10 (only a hand-edited
// setting holds one) runs as speed 1, the start-up default.
SpeedRow speedRow(i16 reelspeed);

// Frames of one pass over a reel's range at a step.
int framesPerPass(int step);

// Lays the still bell over the reel-3 logo: the clean bell when the logo
// counts as a bell, else the starred one. False when reel 3 shows no logo.
bool showLogoBell(Velmora& m);

} // namespace velmora
