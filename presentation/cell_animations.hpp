// Cell animations after a game: the firework on the bridges of a paying
// chain, and the wild coin turning over with its multiplier badge.
#pragma once

namespace velmora {

class Velmora;

// Tick of Timerscatter (100 ms).
void Timerscatter_Timer(Velmora& m);
// Tick of timerballflash (100 ms).
void timerballflash_Timer(Velmora& m);

// Last ImageList3 frame of a multiplier's badge; 0 when the multiplier has none.
int badgeLastFrame(int multiplier);

} // namespace velmora
