// Free-game feature: award and counting of free games, the multiplier draw,
// the respin timer with its tune, and the take-win.
#include "spin/free_games.hpp"

#include "common/controls.hpp"
#include "shell/money_captions.hpp"
#include "shell/sound_bank.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/draw.hpp"

namespace velmora {
namespace {

constexpr i16 kRespinIdleTicks = 90;
constexpr i16 kAwardAutodelay = 100;

constexpr std::string_view kAwardedCaption = "** FREESPINS  AWARDED **";
constexpr std::string_view kRemainingCaption = "     Freespins Remaining = ";
constexpr std::string_view kCompletedCaption = "      Freespins Completed          ";

void showFeatureTotal(Velmora& m) {
    showWin(m, m.fswin);
}

// After a free game that won: with the roll-up on, the win boxes keep the
// total from before this game, which the roll-up then counts up from.
void showTotalBeforeRollUp(Velmora& m) {
    const bool rollsUp = m.g.winroll != 0 && m.spinwin > 0 && m.countstep > 0 &&
                         m.face.timerEnabled(timers::Timerwincounter);
    showWin(m, rollsUp ? static_cast<i64>(m.fswin) - m.spinwin : m.fswin);
}

void showRemaining(Velmora& m) {
    const i64 left = static_cast<i64>(m.freespins) - m.freespinsplayed;
    m.face.setCaption("spinsleft", std::string(kRemainingCaption) + std::to_string(left));
}

// A free-game roll-up still running when the next free game starts would
// count against that game's win: finish it on the total.
void finishFeatureCount(Velmora& m) {
    if (!m.face.timerEnabled(timers::Timerwincounter)) return;
    m.face.setTimerEnabled(timers::Timerwincounter, false);
    m.countup = 0;
    m.countstep = 0;
    showFeatureTotal(m);
}

// Lengthens the feature by an award and counts it.
void addAward(Velmora& m, i16 award) {
    addTo(m.freespins, award);
    increment(m.g.howmanyspins);
}

// Counts the free game just played; true while more are to come. Only the
// last game of a feature keeps its stake.
bool countFreeGame(Velmora& m) {
    increment(m.freespinsplayed);
    if (m.freespinsplayed == m.freespins) return false;
    if (auto stake = mul16(m.bet, m.lines)) refundStake(m, *stake);
    return true;
}

} // namespace

i16 freeGamesFor(i16 bridgechain) {
    switch (bridgechain) {
    case 21:
    case 41:
        return 11;
    case 31:
        return 21;
    case 51:
        return 31;
    default:
        return 0;
    }
}

FreeGameMultiplier multiplierFor(int r) {
    if (r == 1) return {10, 26};
    if (r <= 5) return {5, 22};
    if (r <= 14) return {3, 18};
    return {2, 14};
}

void freespinbusiness(Velmora& m) {
    const FreeGameMultiplier pick = multiplierFor(m.random.draw(25));
    m.multiplier = pick.multiplier;
    m.multframe = pick.multframe;
}

bool awardStep(Velmora& m) {
    const i16 award = freeGamesFor(m.bridgechain);
    if (award == 0) return false;
    addAward(m, award);
    m.autodelay = kAwardAutodelay;
    addTo(m.fswin, m.spinwin);
    showTotalBeforeRollUp(m);
    m.face.setVisible("panfreespin", false);
    m.face.setVisible("spinsleft", true);
    m.face.setCaption("spinsleft", kAwardedCaption);
    m.face.setKeyPreview(false);
    // Only the award that opens a feature sounds.
    if (m.freespinsplayed == 0) m.playClip(m.bank.sndfreespins);
    m.face.setTimerEnabled(timers::Timerrespin, true);
    return true;
}

void freeGameTotalStep(Velmora& m) {
    if (m.freespins <= 0) return;
    addTo(m.fswin, m.spinwin);
    showTotalBeforeRollUp(m);
}

void countingStep(Velmora& m) {
    const bool more = countFreeGame(m);
    m.face.setVisible("spinsleft", true);
    showRemaining(m);
    if (more) {
        m.face.setTimerEnabled(timers::Timerwincounter, true);
        m.face.setTimerEnabled(timers::Timerrespin, true);
        return;
    }
    m.lastfreespin = 1;
    m.face.setCaption("spinsleft", kCompletedCaption);
    m.face.setVisible("takewin", true);
    m.face.setTimerEnabled(timers::Timerrespin, false);
    showTotalBeforeRollUp(m);
    if (m.autoplay == 10) {
        m.face.setTimerEnabled(timers::tmrautospin, true);
        m.face.press("takewin");
        m.face.setTimerEnabled(timers::Timerwincounter, true);
    }
}

void finishFreeGamesNow(Velmora& m) {
    if (m.freespins <= 0) return;
    while (m.freespinsplayed < m.freespins) {
        // As a shown free game books itself, from the draw to the count.
        do {
            checkwinReset(m);
            drawGameNow(m);
            evaluateGame(m);
            bookGame(m);
        } while (voidGame(m));
        if (const i16 award = freeGamesFor(m.bridgechain)) addAward(m, award);
        addTo(m.fswin, m.spinwin);
        countFreeGame(m);
    }
    m.face.setTimerEnabled(timers::Timerrespin, false);
    if (addTo(m.g.bank, m.fswin)) m.fswin = 0;
    m.freespins = 0;
    m.freespinsplayed = 0;
}

void Timerrespin_Timer(Velmora& m) {
    m.sound.sequencer(tuneOpenCommand(m));
    m.sound.sequencer(tunePlayCommand());
    m.face.processEvents();
    if (m.idleticks < kRespinIdleTicks) return;
    showRemaining(m);
    m.idleticks = 0;
    finishFeatureCount(m);
    m.face.press("btnstartall");
    m.face.setKeyPreview(false);
}

void takewin_Click(Velmora& m) {
    // The total is banked once: a press that arrives while this one processes
    // pending events finds the feature already ended.
    if (m.freespins < 1) return;
    m.playClip(m.bank.sndwin751);
    m.sound.sequencer(tuneCloseCommand());
    m.keyguard = 0;
    m.freespinsplayed = 0;
    m.freespins = 0;
    m.idleticks = 0;
    m.countup = 0;
    m.countstep = 0;
    if (m.autoplay <= 0) {
        // The feature's count ends here, so that the next base-game win rolls
        // up in full. Under autoplay the last counting step runs it once more.
        m.face.setTimerEnabled(timers::Timerwincounter, false);
        m.lastfreespin = 0;
    }
    m.face.setVisible("panfreespin", true);
    m.face.setVisible("spinsleft", false);
    showFeatureTotal(m);
    addTo(m.g.bank, m.fswin);
    showCredit(m);
    m.fsgamble = m.fswin;
    m.face.setVisible("takewin", false);
    m.face.processEvents();
    m.fswin = 0;
    m.face.setKeyPreview(true);
    if (m.autoplay > 0) {
        m.face.setEnabled("btnopenmenu", false);
        m.face.setTimerEnabled(timers::Timerrespin, false);
        m.face.processEvents();
    } else {
        m.face.setTimerEnabled(timers::tmrautospin, false);
        m.face.setVisible("btndouble", true);
        m.face.setEnabled("btndouble", true);
    }
}

} // namespace velmora
