// Free-game feature: award and counting of free games.
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

namespace velmora {

// The free-game feature is not built yet: no award, nothing to count.
bool awardStep(Velmora&) { return false; }
void countingStep(Velmora&) {}
void freeGameTotalStep(Velmora&) {}

} // namespace velmora
