// Reel animation and hand-over to the presentation.
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

namespace velmora {

void animateReels(Velmora&) {}
void handOver(Velmora&) {}
void winBandStep(Velmora&) {}
void logoPictureStep(Velmora&) {}
void jackpotStartStep(Velmora&) {}

} // namespace velmora
