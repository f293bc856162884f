// Reset, booking, payout control, credit captions and end step of a game.
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

namespace velmora {

void checkwinReset(Velmora&) {}
void bookGame(Velmora&) {}
bool payoutControl(Velmora&) { return false; }
void creditCaptions(Velmora&) {}
bool endStep(Velmora&) { return false; }

} // namespace velmora
