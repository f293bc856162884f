// The pieces meeting between games: a bet change or the gamble cutting a
// roll-up short, a spin over running animations, a jackpot feature right
// after a free-game feature, the options window over running timers.
#include "common/layout_windows.hpp"
#include "play.hpp"
#include "shell/money_invariant.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace testing_support;

// 500 at bet 1: a roll-up of 39 ticks.
constexpr std::array<int, 5> kWin500{9, 21, 4, 21, 17};

class Interplay : public testing::Test {
  protected:
    Table t;
    Velmora& m = t.m;

    Interplay() { t.g.winroll = 1; }

    void spin(std::array<int, 5> stops, int gate = 2) {
        scriptGame(t, stops, gate);
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
    }
    bool anyOverlay() const {
        for (int c = 1; c <= 15; ++c)
            if (t.face.visible(Ctl{"flasher", c})) return true;
        return false;
    }
};

TEST_F(Interplay, ABetChangeCutsTheRollUpShortAndTheNextWinCountsFromNothing) {
    spin(kWin500);
    t.face.advance(500);
    ASSERT_TRUE(t.face.timerEnabled("Timerwincounter"));
    ASSERT_NE(t.face.caption("LABWIN"), "500");

    t.face.mouseDown("btnbet");
    t.face.mouseUp("btnbet");
    EXPECT_EQ(m.bet, 2);
    for (const char* timer : {"Timerwincounter", "Timerflash", "timerballflash"})
        EXPECT_FALSE(t.face.timerEnabled(timer)) << timer;
    EXPECT_EQ(t.face.caption("LABWIN"), "Good Luck");
    EXPECT_EQ(t.face.caption("PANELBANK"), "1475");
    EXPECT_EQ(t.face.caption("lbllast"), "50    $0.5");
    EXPECT_EQ(m.idleticks, 0);
    // Nothing of the old count comes back.
    t.face.advance(3'000);
    EXPECT_EQ(t.face.caption("LABWIN"), "Good Luck");

    spin(kWin22); // 22 at bet 2 is 44
    EXPECT_EQ(m.spinwin, 44);
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("LABWIN"), "1");
    waitFor(t.face, [&] { return !t.face.timerEnabled("Timerwincounter"); });
    EXPECT_EQ(t.face.caption("LABWIN"), "44");
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(1475 - 50 + 44));
}

TEST_F(Interplay, TheGambleOpenedDuringTheRollUpStakesTheWholeWin) {
    spin(kWin500);
    t.face.advance(500);
    ASSERT_TRUE(t.face.timerEnabled("Timerwincounter"));
    t.face.click("btndouble");
    EXPECT_FALSE(t.face.timerEnabled("Timerwincounter"));
    EXPECT_FALSE(t.face.timerEnabled("Timerflash"));
    EXPECT_EQ(m.atrisk, 500);
    EXPECT_EQ(t.g.bank, 975);
    EXPECT_EQ(t.face.caption("LABWIN"), "500");
    EXPECT_EQ(t.face.caption("PANELBANK"), "975");

    // The heartbeat goes on; the captions stay those of the panel, and Space
    // starts no game while money is at risk.
    t.face.advance(3'000);
    EXPECT_EQ(t.face.caption("LABWIN"), "500");
    EXPECT_EQ(t.face.caption("PANELBANK"), "975");
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 1);

    t.face.click("cancelbet");
    EXPECT_EQ(t.g.bank, 1475);
    EXPECT_EQ(t.face.caption("PANELBANK"), "1475");
    EXPECT_EQ(t.g.total, 500);

    // The cut count does not carry over into the next win.
    spin(kWin22);
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("LABWIN"), "1");
}

TEST_F(Interplay, ASpinOverRunningAnimationsLeavesNoOverlayOfTheOldGame) {
    spin(kWin2); // a wild coin in cell 5
    t.face.advance(700);
    ASSERT_TRUE(t.face.timerEnabled("Timerflash"));
    ASSERT_TRUE(t.face.timerEnabled("timerballflash"));

    spin(kNoWin);
    EXPECT_EQ(t.g.games, 2);
    for (const char* timer : {"Timerflash", "timerballflash", "Timerscatter", "Timerwincounter"})
        EXPECT_FALSE(t.face.timerEnabled(timer)) << timer;
    for (int step = 0; step < 30; ++step) {
        t.face.advance(100);
        EXPECT_FALSE(anyOverlay()) << step;
    }
    EXPECT_EQ(t.face.caption("LABWIN"), "No Win");
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(1000 - 50 + 2));
}

TEST_F(Interplay, AJackpotFeatureRightAfterAFreeGameFeature) {
    t.face.setVisible("jackpotframe", false);
    t.g.minor = 2'500;
    spin(kChain3);
    for (int game = 2; game <= 11; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    waitFor(t.face, [&] { return t.face.visible("takewin"); });
    t.face.click("takewin");
    t.face.advance(100); // the heartbeat shows SPIN again
    ASSERT_EQ(t.g.bank, 1025);
    EXPECT_EQ(t.g.minor, 2'500); // no pool grew in the feature

    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push({16, 2}); // the ball stops on 10 × stake
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_EQ(m.fsgamble, 0);
    EXPECT_EQ(t.g.minor, 2'520);
    EXPECT_EQ(t.g.games, 2);
    const i32 bankAfterGame = t.g.bank;
    EXPECT_EQ(bankAfterGame, 1000);

    waitFor(t.face, [&] { return t.g.jackpotprize > 0 && !t.face.timerEnabled("tmrshowjackpot"); });
    EXPECT_EQ(t.g.bank, bankAfterGame + 250);
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(bankAfterGame + 250));
    EXPECT_TRUE(t.face.visible("panfreespin"));
    EXPECT_FALSE(t.face.visible("spinsleft"));
    EXPECT_TRUE(t.face.enabled("btnoptions"));
    EXPECT_EQ(m.freespins, 0);

    // And a base-game win after both rolls up as usual.
    spin(kWin22);
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("LABWIN"), "1");
    waitFor(t.face, [&] { return !t.face.timerEnabled("Timerwincounter"); });
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(bankAfterGame + 250 - 25 + 22));
}

TEST_F(Interplay, TheOptionsWindowLeavesTheTimersRunning) {
    spin(kWin500);
    t.face.advance(300);
    const i16 idle = m.idleticks;
    t.face.click("btnoptions");
    ASSERT_NE(t.face.state(Ctl{layout::kOptionsWindow}), nullptr);
    EXPECT_FALSE(t.face.enabled("velmora"));
    EXPECT_FALSE(t.face.enabled("btndouble")); // the offered gamble is withdrawn

    waitFor(t.face, [&] { return !t.face.timerEnabled("Timerwincounter"); });
    EXPECT_EQ(t.face.caption("LABWIN"), "500");
    EXPECT_EQ(t.face.caption("PANELBANK"), "1475");
    EXPECT_TRUE(t.face.timerEnabled("Tmrtick"));
    EXPECT_GT(m.idleticks, idle + 30);
    // The main window takes no game meanwhile.
    t.face.mouseDown("btnspin");
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 1);

    t.face.click("btnokplayer");
    EXPECT_TRUE(t.face.enabled("velmora"));
    EXPECT_FALSE(t.face.enabled("btndouble"));
    spin(kNoWin);
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.g.bank, 1450);
}

// Three bells with a win of 20. GAMBLE, clicked from the first pending-events
// point after the reels to the end of the jackpot feature, opens nothing: the
// feature hides the tray from its start. The win and the prize are booked
// once, and the win can be gambled when the tray comes back.
TEST_F(Interplay, AGambleOpenedAsTheJackpotFeatureStartsKeepsTheMoneyRight) {
    openLedger(m);
    t.face.setVisible("jackpotframe", false);
    scriptGame(t, {3, 16, 12, 2, 1}, /*gate=*/1);
    t.random.push({16, 2}); // the ball stops on 10 × stake
    {
        DuringReels during(t, [](fake::FakeFace& f) { f.queueClick("btndouble"); });
        t.face.mouseDown("btnspin");
    }
    t.face.mouseUp("btnspin");
    ASSERT_EQ(m.spinwin, 20);
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_TRUE(t.face.enabled("btndouble")); // offered, behind the hidden tray
    EXPECT_EQ(t.g.bank, 1000 - 25 + 20);

    auto over = [&] { return t.g.jackpotprize > 0 && !t.face.timerEnabled("tmrshowjackpot"); };
    int clicks = 0;
    auto gamble = [&] {
        if (over()) return;
        t.face.click("btndouble");
        ++clicks;
        EXPECT_FALSE(t.face.visible("pandouble")) << "click " << clicks;
        EXPECT_EQ(m.atrisk, 0) << "click " << clicks;
        EXPECT_TRUE(moneyBalances(m)) << "click " << clicks;
    };
    gamble(); // as the game returns, before the first bell tick
    runUntil(t.face, over, gamble);
    EXPECT_GT(clicks, 100);
    EXPECT_EQ(t.g.bank, 1000 - 25 + 20 + 250);
    EXPECT_EQ(t.g.total, 20);
    EXPECT_TRUE(t.face.visible("panfreespin"));

    // The tray is back: the game's win goes on the panel and comes back.
    t.face.click("btndouble");
    EXPECT_TRUE(t.face.visible("pandouble"));
    EXPECT_EQ(m.atrisk, 20);
    EXPECT_EQ(t.g.bank, 1000 - 25 + 250);
    EXPECT_TRUE(moneyBalances(m));
    t.face.click("cancelbet");
    EXPECT_FALSE(t.face.visible("pandouble"));
    EXPECT_EQ(t.g.bank, 1000 - 25 + 20 + 250);
    EXPECT_EQ(t.g.total, 20);
    EXPECT_TRUE(moneyBalances(m));
}

TEST_F(Interplay, UnderAutoplayAFreeGameFeatureAJackpotFeatureAndAWinFollowOneAnother) {
    t.face.setVisible("jackpotframe", false);
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kChain3);
    for (int game = 2; game <= 11; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push({16, 2}); // the ball stops on 10 × stake
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");

    waitFor(
        t.face, [&] { return t.g.games == 2; }, 200'000);
    EXPECT_EQ(t.g.bank, 1025 - 25);
    EXPECT_EQ(m.lastfreespin, 0);
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    waitFor(t.face, [&] { return t.g.jackpotprize > 0 && !t.face.timerEnabled("tmrshowjackpot"); });
    EXPECT_EQ(t.g.bank, 1000 + 250);
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));

    scriptGame(t, kWin22);
    waitFor(
        t.face, [&] { return t.g.games == 3; }, 20'000);
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("LABWIN"), "22");
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(1250 - 25 + 22));
    EXPECT_EQ(t.random.remaining(), 0u);
}

struct InGamePress {
    const char* control;
    bool mouse; // a mouse-down rather than a click
    i32 credit; // what the press adds to the bank
    // What the win box shows once the press has run after the game: a bet
    // change starts the next game's captions.
    const char* labwin = "22";
    bool playsOn = false; // the press switches autoplay on: games follow
};

class PressWhileTheReelsSpin : public testing::TestWithParam<InGamePress> {};

// Whatever the player presses while the reels of a winning game spin, the
// game settles once as it was staked, and the press runs after it.
TEST_P(PressWhileTheReelsSpin, TheGameSettlesOnceAndShowsItsWin) {
    const InGamePress p = GetParam();
    Table t;
    t.g.winroll = 1;
    openLedger(t.m);
    scriptGame(t, kWin22);
    if (p.playsOn) scriptGame(t, kWin22);
    {
        DuringReels during(t, [&](fake::FakeFace& f) {
            if (p.mouse)
                f.queueMouseDown(p.control);
            else
                f.queueClick(p.control);
        });
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
    }
    t.face.advance(100); // the heartbeat shows a pressed button again
    waitFor(
        t.face, [&] { return !t.face.timerEnabled("Timerwincounter"); }, 10'000);
    EXPECT_EQ(t.random.remaining(), 0u);
    if (p.playsOn) {
        EXPECT_EQ(t.g.games, 2);
        EXPECT_EQ(t.g.bank, 1000 - 25 + 22 - 25 + 22);
        EXPECT_EQ(t.m.autoplay, 10);
        return;
    }
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.bank, 1000 - 25 + 22 + p.credit);
    EXPECT_EQ(t.face.caption("LABWIN"), p.labwin);
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(t.g.bank));
    EXPECT_TRUE(moneyBalances(t.m));
}

INSTANTIATE_TEST_SUITE_P(Controls, PressWhileTheReelsSpin,
                         testing::Values(InGamePress{"btnbet", true, 0, "Good Luck"},
                                         InGamePress{"btnlines", true, 0},
                                         InGamePress{"btncredit", true, 5000},
                                         InGamePress{"btndouble", false, 0},
                                         InGamePress{"btnoptions", false, 0},
                                         InGamePress{"autoplayon", true, 0, "22", true}),
                         [](const auto& info) { return std::string(info.param.control); });

} // namespace
} // namespace velmora

namespace velmora {
namespace {

using namespace testing_support;

// The options window's close box, pressed while a main-window tick processes
// pending events, waits for the tick; then the window really closes and
// gives the main window back.
TEST(HeldClose, ASecondaryWindowsCloseBoxClosesItAfterTheRunningTick) {
    Table t;
    t.face.setTimerEnabled("Tmrtick", true);
    t.face.click("btnoptions");
    ASSERT_NE(t.face.state(Ctl{layout::kOptionsWindow}), nullptr);
    bool queued = false;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (queued) return;
        queued = true;
        f.queueCloseBox(layout::kOptionsWindow);
    });
    t.face.advance(100); // the heartbeat's tick ends at a pending-events point
    EXPECT_TRUE(queued);
    EXPECT_EQ(t.face.state(Ctl{layout::kOptionsWindow}), nullptr);
    EXPECT_TRUE(t.face.enabled("velmora"));
}

} // namespace
} // namespace velmora
