// The reel-stop chain: spinreel1 resets the previous game, each procedure
// draws its reel and records its three visible cells, spinreel5 hands over to
// checkwin.
#pragma once

#include "common/state.hpp"

namespace velmora {

class Velmora;

void spinreel1(Velmora& m);
void spinreel2(Velmora& m);
void spinreel3(Velmora& m);
void spinreel4(Velmora& m);
void spinreel5(Velmora& m);

// The five reels' draw without the reset and the face, in the order the
// chain draws them. For games decided without being shown.
void drawGameNow(Velmora& m);

// Clears the cell records and symbol tables that a draw fills.
void clearDrawRecords(GameState& s);

// Records what a reel shows at a stop into the symbol tables and cell records
// and sets its final strip Top. Needs `lines`, `freespins` and, for reel 3,
// `bellkind` already set.
void recordReel(GameState& s, int reel, int stop);

} // namespace velmora
