#include "spin/checkwin.hpp"

#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/free_games.hpp"

namespace velmora {

void checkwin(Velmora& m) {
    checkwinReset(m);
    evaluateGame(m);
    bookGame(m);
    if (payoutControl(m)) return; // a new game was played in its place
    creditCaptions(m);
    animateReels(m);
    handOver(m);
    if (!awardStep(m)) {
        // In a feature the win joins the feature's total instead of a win band.
        if (m.freespins > 0)
            freeGameTotalStep(m);
        else
            winBandStep(m);
        logoPictureStep(m);
        jackpotStartStep(m);
    }
    if (endStep(m)) countingStep(m);
}

} // namespace velmora
