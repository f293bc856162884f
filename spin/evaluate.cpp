// Ways evaluation and pay table.
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

namespace velmora {

void evaluateGame(Velmora&) {}

} // namespace velmora
