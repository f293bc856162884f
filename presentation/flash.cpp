#include "presentation/flash.hpp"

#include "shell/velmora.hpp"

#include <array>
#include <unordered_map>

namespace velmora {
namespace {

// Non-zero parts a reel adds to a combination code: the symbol, a coin (or
// the odd code of a plain cell), or both.
constexpr std::array<std::array<Fixed, 4>, 5> kReelParts{{
    {0, 80000, -1, -1},
    {0, 70000, 115000, 185000},
    {0, 60000, 193000, 253000},
    {0, 100000, 229000, 329000},
    {0, 200000, -1, -1},
}};

std::unordered_map<Fixed, int> buildSpans() {
    std::unordered_map<Fixed, int> spans;
    std::array<int, 5> pick{};
    // Every combination of one part per reel; the sums all differ.
    for (int n = 0; n < 4 * 4 * 4 * 4 * 4; ++n) {
        int rest = n;
        bool valid = true;
        for (int r = 0; r < 5; ++r) {
            pick[r] = rest % 4;
            rest /= 4;
            if (kReelParts[r][pick[r]] < 0) valid = false;
        }
        if (!valid) continue;
        Fixed sum = 0;
        int span = 0;
        bool gap = false;
        for (int r = 0; r < 5; ++r) {
            sum += kReelParts[r][pick[r]];
            if (pick[r] == 0) gap = true;
            if (!gap) ++span;
        }
        spans.emplace(sum, span);
    }
    return spans;
}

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
    const int logo = m.bellcell[3];
    if (logo >= 7 && logo <= 9) {
        m.face.setPicture(Ctl{"flasher", logo}, "morphing", m.bellkind == 1 ? 1 : 8);
        m.face.setVisible(Ctl{"flasher", logo}, true);
    }
}

} // namespace

int spanOfCode(Fixed code) {
    static const std::unordered_map<Fixed, int> spans = buildSpans();
    auto it = spans.find(code);
    return it == spans.end() ? 0 : it->second;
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
