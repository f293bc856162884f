/*
 * Checks the win roll-up, a 100 ms timer that writes rising values to LABWIN until it reaches the
 * win. Each step comes from countStepFor, or from featureCountStepFor during free games; at the
 * end the win shows in lblwin and the credit is refreshed. Other tests run the counter beside
 * checkwin's free-game steps (awardStep, freeGameTotalStep, countingStep), takewin_Click and a
 * SPIN press arriving mid-count. They check that the total shown never jumps ahead or comes back.
 * runCount drives the timer, and labwinCaptions reads every value written, from the journal.
 */
#include "common/controls.hpp"
#include "common/money.hpp"
#include "platform/fake/rig.hpp"
#include "presentation/win_counter.hpp"
#include "shell/money_invariant.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/free_games.hpp"
#include "tests/scenarios/play.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using fake::ControlState;
using fake::Rig;

// Ticks the counter until it stops; returns the ticks run.
int runCount(Rig& rig, int limit = 400) {
    // limit bounds a counter that never stops; the number of ticks run is what the tests compare.
    int ticks = 0;
    while (rig.face.timerEnabled(timers::Timerwincounter) && ticks < limit) {
        rig.face.advance(100);
        ++ticks;
    }
    return ticks;
}

std::vector<std::string> labwinCaptions(const Rig& rig) {
    std::vector<std::string> out;
    // Drops the 15-character "caption LABWIN=" prefix, keeping each written value in order.
    for (const auto& e : rig.journal.withPrefix("caption LABWIN=")) out.push_back(e.substr(15));
    return out;
}

std::vector<std::string> asText(const std::vector<int>& values) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v));
    return out;
}

// Values shown before the win, from the designed roll-up of each amount.
std::vector<int> shownBefore(int win) {
    // Each value is the previous one plus countStepFor of it: 6 steps by 2 to 8, 12 by 4 to 16, 16
    // by 8 to 24, 24 by 10 to 34, 94 by 10 to 104, and 1609 by 500 to 2109. The list is cut where
    // the next value would reach the win, since the count then shows the win itself: 24 + 10
    // passes 25.
    std::vector<int> v{1, 2, 3, 4, 5, 6, 8};
    if (win == 10) return v;
    for (int x : {10, 12, 16, 24}) v.push_back(x);
    if (win == 25) return v;
    for (int x : {34, 44, 54, 64, 74, 84, 94}) v.push_back(x);
    if (win == 100) return v;
    for (int x : {104, 116, 128, 142, 156, 172, 188, 204, 224, 244,
                  264, 284, 304, 329, 354, 379, 404, 429, 454, 484})
        v.push_back(x);
    if (win == 500) return v;
    for (int x : {514, 544, 574, 604, 639, 674, 709, 759, 809, 859, 909, 959}) v.push_back(x);
    if (win == 1000) return v;
    for (int x : {1009, 1159, 1309, 1459, 1609}) v.push_back(x);
    // From 2109 the step is 500 all the way, and 14609 + 500 passes 15000.
    for (int x = 2109; x <= 14609; x += 500) v.push_back(x);
    return v; // 15000
}

// firstStep is the countstep set before the first tick; ticks is the number of shown values plus
// the final one.
struct CountCase {
    int win;
    i16 firstStep;
    std::vector<int> shown;
    int ticks;
    const char* dollars;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "win " << c.win;
}

class RollUp : public testing::TestWithParam<CountCase> {};

TEST_P(RollUp, CountsUpToTheWinThenShowsItWithTheCredit) {
    const CountCase& c = GetParam();
    Rig rig;
    Velmora& m = rig.m;
    // Roll-up option on; the bank of 4321 reaches the credit captions only once the count ends.
    m.g.winroll = 1;
    m.g.bank = 4321;
    m.spinwin = c.win;
    m.countstep = c.firstStep;
    rig.face.setTimerEnabled(timers::Timerwincounter, true);

    EXPECT_EQ(runCount(rig), c.ticks);

    std::vector<std::string> expected = asText(c.shown);
    expected.push_back(std::to_string(c.win));
    EXPECT_EQ(labwinCaptions(rig), expected);
    EXPECT_EQ(rig.face.caption("lblwin"), c.dollars);
    // The credit catches up only when the count reaches the win.
    EXPECT_EQ(rig.journal.withPrefix("caption PANELBANK="),
              std::vector<std::string>{"caption PANELBANK=4321"});
    // 4321 as dollars: $ 43.21.
    EXPECT_EQ(rig.face.caption("Lblcredit"), "$ 43.21");
    EXPECT_EQ(m.countup, 0);
}

// A first step of 10 goes from 0 straight to 10, so the seven values below 10 are never shown. The
// rest matches the 1000 roll-up, and since 959 + 50 = 1009 passes 1001, the win shows next.
std::vector<int> after1001() {
    std::vector<int> v = shownBefore(1000);
    v.erase(v.begin(), v.begin() + 7); // a step of 10 skips 1 to 8
    return v;
}

INSTANTIATE_TEST_SUITE_P(Wins, RollUp,
                         testing::Values(CountCase{1, 1, {}, 1, "$ 0.01"},
                                         CountCase{10, 1, shownBefore(10), 8, "$ 0.1"},
                                         CountCase{25, 1, shownBefore(25), 12, "$ 0.25"},
                                         CountCase{100, 1, shownBefore(100), 19, "$ 1"},
                                         CountCase{500, 1, shownBefore(500), 39, "$ 5"},
                                         CountCase{1000, 1, shownBefore(1000), 51, "$ 10"},
                                         CountCase{15000, 1, shownBefore(15000), 82, "$ 150"},
                                         CountCase{1001, 10, after1001(), 44, "$ 10.01"}));

struct StepCase {
    i32 countup;
    i16 step;
};

// clang-format off
TEST(CountSteps, BaseTableBoundaries) {
    // A countup of 0 or below gives a step of 0. Each pair is the last or first countup of a band:
    // 1000 steps 50 and 1001 steps 150.
    const StepCase cases[] = {
        {-3, 0}, {0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 4}, {15, 4}, {16, 8}, {20, 8},
        {21, 10}, {100, 10}, {101, 12}, {120, 12}, {121, 14}, {150, 14}, {151, 16}, {200, 16},
        {201, 20}, {300, 20}, {301, 25}, {450, 25}, {451, 30}, {600, 30}, {601, 35}, {700, 35},
        {701, 50}, {1000, 50}, {1001, 150}, {1500, 150}, {1501, 500}, {2000000, 500}};
    for (const StepCase& c : cases) EXPECT_EQ(countStepFor(c.countup), c.step) << c.countup;
}

TEST(CountSteps, FeatureTableBoundaries) {
    // The bands differ from the base table: 151 to 200 step 8 while 201 to 450 step 5, and from
    // 1501 the step is 100.
    const StepCase cases[] = {
        {-3, 0}, {0, 0}, {1, 1}, {5, 1}, {6, 2}, {20, 2}, {21, 3}, {50, 3}, {51, 4}, {150, 4},
        {151, 8}, {200, 8}, {201, 5}, {450, 5}, {451, 10}, {600, 10}, {601, 15}, {700, 15},
        {701, 20}, {1000, 20}, {1001, 30}, {1500, 30}, {1501, 100}};
    for (const StepCase& c : cases) EXPECT_EQ(featureCountStepFor(c.countup), c.step) << c.countup;
}
// clang-format on

class WinCounter : public testing::Test {
  protected:
    // Stake 1 * 25 and bank 1000; takewin and spinsleft are defined as hidden before each test.
    void SetUp() override {
        m.bet = 1;
        m.lines = 25;
        m.g.bank = 1000;
        ControlState hidden;
        hidden.visible = false;
        rig.face.define("takewin", hidden);
        rig.face.define("spinsleft", hidden);
    }
    // Sets the win and the first step, then enables the counter timer; nothing runs until the
    // clock advances.
    void startCount(i32 win, i16 step = 1) {
        m.spinwin = win;
        m.countstep = step;
        rig.face.setTimerEnabled(timers::Timerwincounter, true);
    }
    Rig rig;
    Velmora& m = rig.m;
};

TEST_F(WinCounter, WithTheOptionOffTheWinShowsOnTheFirstTick) {
    // With roll-up off, one tick writes the win and stops, and the credit caption keeps 1000.
    m.g.winroll = 0;
    startCount(700);
    EXPECT_EQ(runCount(rig), 1);
    EXPECT_EQ(labwinCaptions(rig), std::vector<std::string>{"700"});
    EXPECT_EQ(rig.face.caption("PANELBANK"), "1000");
}

TEST_F(WinCounter, AFeatureStopsTheCounterAtItsFirstTickAndKeepsTheTotal) {
    struct Case {
        i16 freespins, lastfreespin;
    };
    // A feature running (freespins 11 or 32) or just ended (lastfreespin 1). The first tick stops
    // the counter without writing LABWIN, leaving the total 340 shown, and zeroes countup,
    // countstep and lastfreespin. countup starts at 7 to show that it is cleared.
    for (Case c : {Case{11, 0}, Case{32, 0}, Case{0, 1}}) {
        m.freespins = c.freespins;
        m.lastfreespin = c.lastfreespin;
        m.g.winroll = 0;
        m.countup = 7;
        rig.face.setCaption("LABWIN", "340");
        rig.journal.clear();
        startCount(40);
        EXPECT_EQ(runCount(rig), 1);
        EXPECT_TRUE(labwinCaptions(rig).empty()) << c.freespins;
        EXPECT_EQ(rig.face.caption("LABWIN"), "340");
        EXPECT_EQ(m.countup, 0);
        EXPECT_EQ(m.countstep, 0);
        EXPECT_EQ(m.lastfreespin, 0);
    }
}

TEST_F(WinCounter, WithTheOptionOnAFreeGameWinRollsOntoTheTotal) {
    m.freespins = 11;
    m.g.winroll = 1;
    m.fswin = 300; // 200 before this game, which won 100
    startCount(100);

    // The feature table counts x within the game's win and shows 200 + x. It steps 20 by 2 to 22,
    // 22 by 3 to 25, 49 by 3 to 52 and 52 by 4 to 56, up to 96, whose next step reaches 100. That
    // makes 35 values plus 300, so 36 ticks.
    EXPECT_EQ(runCount(rig), 36);
    std::vector<std::string> expected;
    for (int x : {1,  2,  3,  4,  5,  6,  8,  10, 12, 14, 16, 18, 20, 22, 25, 28, 31, 34,
                  37, 40, 43, 46, 49, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96})
        expected.push_back(std::to_string(200 + x));
    expected.push_back("300");
    EXPECT_EQ(labwinCaptions(rig), expected);
    // $ 3 is the total of 300, not the game's 100.
    EXPECT_EQ(rig.face.caption("lblwin"), "$ 3");
    // The player's option is left as it was; the credit is not touched.
    EXPECT_EQ(m.g.winroll, 1);
    EXPECT_TRUE(rig.journal.withPrefix("caption PANELBANK=").empty());
    EXPECT_EQ(m.countup, 0);
    EXPECT_EQ(m.countstep, 0);
}

// A free game's win, from its booking to the end of its roll-up: the win
// box shows the total from before the game and counts up from it, never
// the new total first.
TEST_F(WinCounter, AFreeGameWinCountsUpFromTheTotalBeforeIt) {
    struct Case {
        const char* game;
        i16 freespins, played; // before the game
        i16 chain;             // bridge chain of the game: an award
        i32 before, win;
    };
    // before is fswin ahead of the game, and also what LABWIN shows when the game's count starts.
    const Case cases[] = {
        {"the awarding game", 0, 0, 31, 0, 100},
        {"a game in the feature", 11, 3, 0, 7950, 100},
        {"a further award", 11, 5, 21, 400, 60},
        {"the last game", 11, 10, 0, 7950, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        m.freespins = c.freespins;
        m.freespinsplayed = c.played;
        m.fswin = c.before;
        m.lastfreespin = 0;
        m.autoplay = 0;
        m.g.winroll = 1;
        m.bridgechain = c.chain;
        rig.face.setCaption("LABWIN", std::to_string(c.before));
        rig.journal.clear();
        // The hand-over starts the count, then checkwin's feature steps run.
        startCount(c.win);
        // Runs the hand-over steps in checkwin's order: the total step only when no award is made,
        // and the counting step only while games remain.
        if (!awardStep(m)) freeGameTotalStep(m);
        if (m.freespinsplayed < m.freespins) countingStep(m);
        runCount(rig);

        const std::vector<std::string> shown = labwinCaptions(rig);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), std::to_string(c.before));
        EXPECT_EQ(shown.back(), std::to_string(c.before + c.win));
        // Values must never go down, so the new total is never shown ahead of the count.
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i])) << "at " << i;
        EXPECT_EQ(m.fswin, c.before + c.win);
        // The cases share the rig, so the respin timer is switched off before the next case.
        rig.face.setTimerEnabled(timers::Timerrespin, false);
    }
}

// With the roll-up off the new total shows at once.
TEST_F(WinCounter, WithTheOptionOffAFreeGameShowsItsNewTotalAtOnce) {
    m.freespins = 11;
    m.freespinsplayed = 3;
    m.fswin = 7950;
    m.g.winroll = 0;
    startCount(100);
    freeGameTotalStep(m);
    countingStep(m);
    runCount(rig);
    // 8050 is 7950 + 100, written in one go.
    EXPECT_EQ(labwinCaptions(rig), std::vector<std::string>{"8050"});
}

// SPIN pressed while a roll-up tick waits at its pending-events point: the
// press waits for the tick, then plays a game without a win, which stops the
// count; nothing of the count is written over that game's captions.
TEST_F(WinCounter, ACountStoppedWhileItsTickWaitsWritesNothing) {
    // Queues the press at the third roll-up tick, before the machine sees it.
    struct SpinAtTheThirdTick : EventSink {
        testing_support::Table& t;
        int ticks = 0;
        explicit SpinAtTheThirdTick(testing_support::Table& table) : t(table) {
            t.face.setEventSink(this);
        }
        // Gives the face back to the machine as its sink when the helper leaves scope.
        ~SpinAtTheThirdTick() override { t.face.setEventSink(&t.m); }
        // Counts counter ticks and queues the SPIN press on the third one before passing that
        // event to the machine, so the press is waiting while the machine handles the tick.
        void onEvent(Event& e) override {
            if (e.kind == EventKind::Timer && e.name == "Timerwincounter" && ++ticks == 3)
                t.face.queueMouseDown("btnspin");
            t.m.onEvent(e);
        }
        void onPendingPoint() override { t.m.onPendingPoint(); }
    };
    testing_support::Table t;
    openLedger(t.m);
    t.g.winroll = 1;
    testing_support::scriptGame(t, {9, 21, 4, 21, 17}); // 500: a count of 39 ticks
    // The first game wins 500 and starts its count.
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_EQ(t.m.spinwin, 500);
    testing_support::scriptGame(t, testing_support::kNoWin);
    {
        SpinAtTheThirdTick spin(t);
        // Three counter ticks; the third one queues the SPIN press.
        t.face.advance(300);
        ASSERT_EQ(spin.ticks, 3);
    }
    EXPECT_EQ(t.g.games, 2);
    // The press waited for the tick: its step was shown before the game began.
    const std::size_t third = testing_support::indexOf(t.journal, "caption LABWIN=3");
    // The third tick's value, 3, reaches LABWIN before the next game's Good Luck.
    EXPECT_LT(third, testing_support::indexOf(t.journal, "caption LABWIN=Good Luck", third));
    EXPECT_FALSE(t.face.timerEnabled(timers::Timerwincounter));
    EXPECT_EQ(t.m.countup, 0);
    EXPECT_EQ(t.face.caption("LABWIN"), "No Win");
    EXPECT_EQ(t.face.caption("lblwin"), "");
    // 1000 - 25 + 500 - 25 = 1450 after both games, shown as $ 14.5.
    EXPECT_EQ(t.face.caption("PANELBANK"), "1450");
    EXPECT_EQ(t.face.caption("Lblcredit"), "$ 14.5");
    // The old count never comes back.
    t.face.advance(3'000);
    EXPECT_EQ(t.face.caption("LABWIN"), "No Win");
    EXPECT_EQ(t.g.bank, 1000 - 25 + 500 - 25);
    EXPECT_TRUE(moneyBalances(t.m));
}

TEST_F(WinCounter, AfterAFeatureWhoseLastGameWonNothingTheNextWinCountsInFull) {
    m.freespins = 11;
    m.freespinsplayed = 10;
    m.fswin = 300;
    m.spinwin = 0;
    countingStep(m); // last free game, no count runs after it
    EXPECT_EQ(m.lastfreespin, 1);
    // If lastfreespin were still 1 here, the next count would stop at its first tick without
    // writing, as in the feature test above. The full 40 below shows it was cleared.
    takewin_Click(m);

    m.g.winroll = 1;
    rig.journal.clear();
    startCount(40);
    runCount(rig);
    EXPECT_EQ(rig.face.caption("LABWIN"), "40");
    EXPECT_EQ(rig.face.caption("PANELBANK"), plainMoney(m.g.bank));
}

TEST_F(WinCounter, ATakeWinBeforeTheLastGamesTickKeepsTheTotalShown) {
    m.freespins = 11;
    m.freespinsplayed = 10;
    m.fswin = 340;
    m.g.winroll = 1;
    startCount(40); // as the hand-over starts it for the last game's win
    countingStep(m);
    takewin_Click(m);
    // Five ticks after takewin: the counter is off, LABWIN keeps the total of 340, and the credit
    // is 1000 + 340.
    rig.face.advance(500);
    EXPECT_FALSE(rig.face.timerEnabled(timers::Timerwincounter));
    EXPECT_EQ(rig.face.caption("LABWIN"), "340");
    EXPECT_EQ(rig.face.caption("PANELBANK"), "1340");
}

} // namespace
} // namespace velmora
