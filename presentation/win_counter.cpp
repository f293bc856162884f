// The win roll-up counter.
#include "presentation/win_counter.hpp"

#include "common/controls.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"

#include <array>

namespace velmora {
namespace {

struct StepRow {
    i32 upTo; // last amount of the row
    i16 step;
};

i16 stepFrom(const auto& rows, i16 above, i32 countup) {
    if (countup < 1) return 0;
    for (const StepRow& row : rows)
        if (countup <= row.upTo) return row.step;
    return above;
}

constexpr std::array<StepRow, 14> kBaseSteps{{{5, 1},
                                              {10, 2},
                                              {15, 4},
                                              {20, 8},
                                              {100, 10},
                                              {120, 12},
                                              {150, 14},
                                              {200, 16},
                                              {300, 20},
                                              {450, 25},
                                              {600, 30},
                                              {700, 35},
                                              {1000, 50},
                                              {1500, 150}}};

constexpr std::array<StepRow, 10> kFeatureSteps{{{5, 1},
                                                 {20, 2},
                                                 {50, 3},
                                                 {150, 4},
                                                 {200, 8},
                                                 {450, 5},
                                                 {600, 10},
                                                 {700, 15},
                                                 {1000, 20},
                                                 {1500, 30}}};

void endCount(Velmora& m) {
    m.face.setTimerEnabled(timers::Timerwincounter, false);
    m.countup = 0;
}

// In a feature the win displays carry the feature total. With the roll-up
// option on, the free game's win rolls onto the total shown before it; the
// option itself is the player's and stays as it is.
void featureBranch(Velmora& m) {
    if (m.g.winroll != 0 && m.spinwin > 0 && m.countstep > 0) {
        addTo(m.countup, m.countstep);
        m.countstep = featureCountStepFor(m.countup);
        if (m.countup < m.spinwin) {
            showWin(m, static_cast<i64>(m.fswin) - m.spinwin + m.countup);
            return;
        }
        showWin(m, m.fswin);
    }
    endCount(m);
    m.countstep = 0;
    m.lastfreespin = 0;
    m.face.processEvents();
}

} // namespace

i16 countStepFor(i32 countup) {
    return stepFrom(kBaseSteps, 500, countup);
}
i16 featureCountStepFor(i32 countup) {
    return stepFrom(kFeatureSteps, 100, countup);
}

void Timerwincounter_Timer(Velmora& m) {
    m.face.processEvents();
    // A count stopped meanwhile (a new game without a win, a bet change, the
    // gamble) must not write its captions over theirs.
    if (!m.face.timerEnabled(timers::Timerwincounter)) return;
    if (m.freespins > 1 || m.lastfreespin > 0) {
        featureBranch(m);
        return;
    }
    if (m.g.winroll == 0) m.countup = m.spinwin;
    // A bet change at a pending-events point of the game clears the step
    // before the end step starts the count again; without a step it never ends.
    if (m.countstep < 1) m.countstep = 1;
    addTo(m.countup, m.countstep);
    m.countstep = countStepFor(m.countup);
    if (m.countup < m.spinwin) {
        showWin(m, m.countup);
        return;
    }
    showWin(m, m.spinwin);
    showCredit(m);
    endCount(m);
}

} // namespace velmora
