// Free-game feature: award and counting of free games.
#include "spin/free_games.hpp"

#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

namespace velmora {

// The award, the free-game total and the counting are not built yet: no
// award, nothing to count.
bool awardStep(Velmora&) { return false; }
void countingStep(Velmora&) {}
void freeGameTotalStep(Velmora&) {}

void freespinbusiness(Velmora& m) {
    const int r = m.random.draw(25);
    if (r == 1) {
        m.multiplier = 10;
        m.multframe = 26;
    } else if (r <= 5) {
        m.multiplier = 5;
        m.multframe = 22;
    } else if (r <= 14) {
        m.multiplier = 3;
        m.multframe = 18;
    } else {
        m.multiplier = 2;
        m.multframe = 14;
    }
}

} // namespace velmora
