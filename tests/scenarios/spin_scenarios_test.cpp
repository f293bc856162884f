// Whole games through the SPIN button with scripted draws.
#include "play.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace testing_support;

TEST(SpinScenario, ThreeBellsStartTheJackpotFeatureAfterTheReelsStop) {
    Table t;
    t.face.setTimerEnabled("tmrautospin", true);
    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push(11); // the ball's start
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");

    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(t.m.ballpos, 11);
    EXPECT_GE(t.m.ballpos, 1);
    EXPECT_LE(t.m.ballpos, 16);
    EXPECT_EQ(t.m.bellcount, 0);
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_FALSE(t.face.enabled("btnopenmenu"));
    EXPECT_FALSE(t.face.enabled("btnoptions"));
    // The clean bell covers the logo in cell 9.
    EXPECT_TRUE(t.face.visible(Ctl{"flasher", 9}));
    EXPECT_EQ(t.face.state(Ctl{"flasher", 9})->picture, 1);
    // The game itself is booked as usual.
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.bank, 1000 - 25 + t.m.spinwin);

    // In checkwin's order: animation, hand-over, win band, logo, jackpot start, end step.
    const auto& j = t.journal;
    const auto lastFrame = indexOf(j, "move reel5=0,-1875");
    const auto heartbeat = indexOf(j, "timer Tmrtick on");
    const auto logo = indexOf(j, "picture flasher(9)=morphing:1");
    const auto bell = indexOf(j, "timer tmrbell on");
    const auto pause = indexOf(j, "sleep 200");
    EXPECT_LT(lastFrame, heartbeat);
    EXPECT_LT(heartbeat, logo);
    EXPECT_LT(logo, bell);
    EXPECT_LT(bell, pause);
    EXPECT_LT(pause, j.entries().size());
    EXPECT_EQ(t.face.sleptMs(), 169 * 2 + 200);
}

TEST(SpinScenario, TwoBellsAndAStarredLogoStartNothing) {
    Table t;
    scriptGame(t, kThreeBells, /*gate=*/2);
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(t.m.bellcount, 2);
    EXPECT_FALSE(t.face.timerEnabled("tmrbell"));
    EXPECT_TRUE(t.face.enabled("btnoptions"));
    EXPECT_EQ(t.face.state(Ctl{"flasher", 9})->picture, 8);
}

// A chain from reel 1 lands with a sound on each of its reels, and awards.
TEST(SpinScenario, ABridgeChainLandsWithItsSoundsAndAwardsFreeGames) {
    Table t;
    scriptGame(t, {1, 1, 7, 1, 1});
    t.face.mouseDown("btnspin");
    ASSERT_EQ(t.m.spinwin, 50); // a three-reel chain: twice the stake
    const std::vector<std::pair<std::string, int>> want{
        {"sndclick", 0},      {"sndreelstop", 18},  {"sndbridge1", 18}, {"sndreelstop", 48},
        {"sndbridge2", 48},   {"sndreelstop", 78},  {"sndbridge3", 78}, {"sndreelstop", 108},
        {"sndreelstop", 138}, {"sndfreespins", 169}};
    EXPECT_EQ(atFrames(t.journal, "sound play "), want);
    EXPECT_TRUE(t.face.timerEnabled("Timerscatter"));
    EXPECT_TRUE(t.face.timerEnabled("Timerflash"));
    EXPECT_TRUE(t.face.timerEnabled("Tmrtick"));
    // The award, not a win band, sets the delay.
    EXPECT_EQ(t.m.autodelay, 100);
    EXPECT_EQ(t.m.freespins, 11);
}

TEST(SpinScenario, TheReelsStopOnTheDrawnStopsAtEverySpeed) {
    for (i16 speed : {1, 2, 4, 8, 10}) {
        Table t;
        t.g.reelspeed = speed;
        scriptGame(t, {22, 1, 13, 7, 19});
        t.face.mouseDown("btnspin");
        const int stops[] = {22, 1, 13, 7, 19};
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(t.face.top(Ctl{"reel" + std::to_string(r)}), -1875 * stops[r - 1]) << speed;
    }
}

// A win of 22 cents at stake 25: the bank ends at 997.
TEST(SpinScenario, AGambleClickDuringTheReelsCannotTakeTheWinTwice) {
    Table t;
    scriptGame(t, kWin22);
    {
        DuringReels during(t, [](fake::FakeFace& f) { f.queueClick("btndouble"); });
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
    }
    ASSERT_EQ(t.m.spinwin, 22);
    // The gamble is offered once the win is in the bank, and taken once.
    EXPECT_EQ(t.g.bank, 997);
    t.face.advance(300);
    t.face.click("btndouble");
    t.face.advance(300);
    t.face.click("btndouble");
    t.face.click("cancelbet");
    EXPECT_EQ(t.g.bank, 997);
    EXPECT_EQ(t.face.caption("PANELBANK"), "997");
}

TEST(SpinScenario, ABetPressDuringTheReelsWaitsForTheGameAndEndsTheCount) {
    Table t;
    t.g.winroll = 1;
    scriptGame(t, kWin22);
    {
        DuringReels during(t, [](fake::FakeFace& f) { f.queueMouseDown("btnbet"); });
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
    }
    // The game was booked with the stake it checked; then the press ran.
    EXPECT_EQ(t.g.wager, 25);
    EXPECT_EQ(t.g.bank, 997);
    EXPECT_EQ(t.m.bet, 2);
    t.face.advance(5000);
    EXPECT_FALSE(t.face.timerEnabled("Timerwincounter"));
    EXPECT_EQ(t.face.caption("LABWIN"), "Good Luck");
    EXPECT_EQ(t.face.caption("PANELBANK"), "997");
}

TEST(SpinScenario, NoGameStartsUnderAJackpotFeatureBeforeItsFirstBell) {
    Table t;
    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push(11); // the ball's start
    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    // A press that waited out the jackpot start's pause, before any bell tick.
    t.face.mouseDown("btnspin");
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.random.remaining(), 7u);
    EXPECT_FALSE(t.face.visible("panfreespin"));
}

} // namespace
} // namespace velmora
