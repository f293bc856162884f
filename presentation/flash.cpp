#include "presentation/flash.hpp"

#include "shell/velmora.hpp"
#include "spin/evaluate.hpp"
#include "spin/reel_animation.hpp"

#include <array>

namespace velmora {
namespace {

// The nine symbol groups in cycle order, four phases each.
constexpr std::array<SymTable GameState::*, 9> kCycle{
    &GameState::symj,       &GameState::symk,          &GameState::symcap,
    &GameState::symmailbox, &GameState::symclocktower, &GameState::symq,
    &GameState::symsentry,  &GameState::symcoach,      &GameState::symmetrosign,
};

void lightCombination(Velmora& m, const SymTable& t) {
    const int cells = 3 * spanOfCode(t[kComboEntry]);
    for (int c = 1; c <= cells; ++c) {
        if (t[c] > 0 && m.wildcell[c] == 0) m.face.setVisible(Ctl{"flasher", c}, true);
    }
}

void hideStep(Velmora& m) {
    // Wild cells keep the coin animation.
    for (int c = 1; c <= 15; ++c) {
        if (m.wildcell[c] == 0) m.face.setVisible(Ctl{"flasher", c}, false);
    }
    // The logo of reel 3 keeps its bell picture.
    showLogoBell(m);
}

} // namespace

int spanOfCode(Fixed code) {
    // The flashing lights exactly the span that the evaluation paid.
    const int span = decodeCombo(code).span;
    return span > 0 ? span : 0;
}

void Timerflash_Timer(Velmora& m) {
    if (m.flashphase > 36) m.flashphase = 1;
    increment(m.flashtick);
    if (m.flashtick > 2) m.flashtick = 0;
    const bool show = m.flashtick == 1;
    if (m.flashtick == 2) return; // hold: what is lit stays lit

    // A phase outside the cycle (only the first tick ever) tries J.
    int group = (m.flashphase >= 1 && m.flashphase <= 36) ? (m.flashphase - 1) / 4 : 0;
    for (;;) {
        const SymTable& t = m.*kCycle[group];
        if (t[kPaidEntry] >= kFixedOne) {
            increment(m.flashphase);
            if (show) lightCombination(m, t);
            break;
        }
        if (group == 8) {
            m.flashphase = 1; // J waits for the next show or hide step
            break;
        }
        ++group;
        m.flashphase = static_cast<i16>(4 * group + 1);
    }

    if (!show) hideStep(m);
}

} // namespace velmora
