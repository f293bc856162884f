// Blinking of the paid combinations, one paying symbol at a time.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

// Tick of Timerflash (100 ms): show, hold and hide steps over the nine
// symbol groups in cycle order.
void Timerflash_Timer(Velmora& m);

// Number of reels from reel 1, without a gap, that a combination code covers;
// 0 for a code that is no sum of reel parts.
int spanOfCode(Fixed code);

} // namespace velmora
