// The win roll-up: the win displays count up to the win on Timerwincounter.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

// Step of the next tick of a base-game count, by the amount shown so far.
i16 countStepFor(i32 countup);
// Step of the next tick when a free game's win rolls onto the feature total.
i16 featureCountStepFor(i32 countup);

void Timerwincounter_Timer(Velmora& m);

} // namespace velmora
