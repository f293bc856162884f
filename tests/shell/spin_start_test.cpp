#include "shell/spin_start.hpp"

#include "../scenarios/play.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace testing_support;

TEST(SpinStart, TooLittleCreditRefusesTheGame) {
    Table t;
    t.g.bank = 10;
    t.m.autoplay = 10;
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.journal.withPrefix("sound play "),
              (std::vector<std::string>{"sound play sndclick", "sound play sndnomoney"}));
    EXPECT_TRUE(t.face.visible("pannomoney"));
    EXPECT_FALSE(t.face.visible("btnspin"));
    EXPECT_EQ(t.m.autoplay, 0);
    EXPECT_EQ(t.g.bank, 10);
    EXPECT_EQ(t.g.games, 0);
    EXPECT_EQ(t.g.wager, 0);
    EXPECT_TRUE(t.random.drawnRanges().empty());
    EXPECT_EQ(t.face.processEventsCalls(), 1);
    // Only the button's own mouse-up shows it again.
    t.face.mouseUp("btnspin");
    EXPECT_TRUE(t.face.visible("btnspin"));
}

TEST(SpinStart, AStakeEqualToTheCreditIsPlayed) {
    Table t;
    t.g.bank = 25;
    t.face.setVisible("pannomoney", true);
    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.bank, 0);
    EXPECT_FALSE(t.face.visible("pannomoney"));
    EXPECT_EQ(t.random.remaining(), 0u);
}

TEST(SpinStart, ShowsTheStartCaptionsBeforeTheReelsMove) {
    Table t;
    t.m.idleticks = 44;
    t.m.bellticks = 12;
    t.m.bellframe = 3;
    t.m.fsgamble = 70;
    t.m.atrisk = 80;
    t.m.fswin = 90;
    t.m.countup = 15;
    t.m.bridgecell[2] = 5;
    t.face.setTimerEnabled("Timerwincounter", true);
    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin");
    for (const char* e :
         {"caption LABWIN=Good Luck", "caption lblwin= ", "caption lbllast=25    $0.25",
          "caption PANELBANK=1000", "caption Lblcredit=$ 10", "timer Timerwincounter off"})
        EXPECT_LT(indexOf(t.journal, e), indexOf(t.journal, "move reel1=0,-7800")) << e;
    ASSERT_LT(indexOf(t.journal, "move reel1=0,-7800"), t.journal.entries().size());
    EXPECT_EQ(t.journal.withPrefix("sound play ").front(), "sound play sndclick");
    EXPECT_EQ(t.m.fsgamble, 0);
    EXPECT_EQ(t.m.atrisk, 0);
    EXPECT_EQ(t.m.fswin, 0);
    EXPECT_EQ(t.m.countup, 0);
    EXPECT_EQ(t.m.bellframe, 0);
    EXPECT_EQ(t.m.bellticks, 0);
    EXPECT_EQ(t.m.idleticks, 80); // the game had no win
    EXPECT_EQ(t.face.caption("PANELBANK"), "975");
    EXPECT_EQ(t.face.caption("LABWIN"), "No Win");
}

TEST(SpinStart, AFreeGameSkipsTheChecksAndTheCaptions) {
    Table t;
    t.g.bank = 0; // not checked in free games
    t.m.freespins = 10;
    t.m.freespinsplayed = 4;
    t.m.idleticks = 90;
    t.m.bellticks = 33;
    t.m.fswin = 120;
    t.m.bridgecell[1] = 1;
    // five stops and the gate, the multiplier, the payout draw
    t.random.push({2, 4, 2, 1, 1, 1, 20, 1});
    t.face.press("btnstartall");
    EXPECT_EQ(t.random.remaining(), 0u);
    // Nothing is captioned before the reels move (the feature shows its total
    // after them).
    const auto& e = t.journal.entries();
    for (const auto& entry : e) {
        if (entry.starts_with("move reel")) break;
        EXPECT_FALSE(entry.starts_with("caption ")) << entry;
    }
    EXPECT_EQ(t.journal.count("sound play sndclick"), 0);
    EXPECT_EQ(t.journal.count("sound play sndnomoney"), 0);
    EXPECT_EQ(t.m.bellticks, 33);
    EXPECT_EQ(t.m.fswin, 120);
    EXPECT_EQ(t.m.bridgecell[1], 0);
    EXPECT_FALSE(t.face.visible("btnspin"));
}

TEST(SpinStart, TheHiddenButtonDoesWhatSpinDoes) {
    Table a, b;
    scriptGame(a, kWin22);
    scriptGame(b, kWin22);
    a.face.mouseDown("btnspin");
    b.face.press("btnstartall");
    auto withoutPress = [](std::vector<std::string> v) {
        std::erase(v, "press btnstartall");
        return v;
    };
    EXPECT_EQ(withoutPress(a.journal.entries()), withoutPress(b.journal.entries()));
    EXPECT_FALSE(b.face.visible("btnspin"));
    EXPECT_EQ(b.g.games, 1);
}

TEST(SpinStart, EnablesSpinAfterTheGameOnlyWithAutoplayOff) {
    Table off;
    off.face.setEnabled("btnspin", false);
    scriptGame(off, kNoWin);
    off.face.press("btnstartall");
    EXPECT_TRUE(off.face.enabled("btnspin"));

    Table on;
    on.m.autoplay = 10;
    on.face.setEnabled("btnspin", false);
    scriptGame(on, kNoWin);
    on.face.press("btnstartall");
    EXPECT_FALSE(on.face.enabled("btnspin"));
    EXPECT_EQ(on.g.games, 1);
}

// --- the keyboard

TEST(Keyboard, SpaceStartsAGame) {
    Table t;
    t.face.setEnabled("autoplayon", false);
    scriptGame(t, kNoWin);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.m.keyguard, 0);
    EXPECT_TRUE(t.face.enabled("autoplayon"));
}

TEST(Keyboard, SpaceWhileTheGambleIsOpenStartsNothing) {
    Table t;
    t.g.bank = 0; // the win at risk has left the bank
    t.m.atrisk = 80;
    t.face.setVisible("pandouble", true);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 0);
    EXPECT_EQ(t.m.atrisk, 80);
    EXPECT_FALSE(t.face.visible("pannomoney"));
    EXPECT_TRUE(t.journal.withPrefix("sound play ").empty());
}

TEST(Keyboard, AnyKeyWithTooLittleCreditIsRefused) {
    Table t;
    t.g.bank = 10;
    t.m.autoplay = 10;
    t.m.keyguard = 1;
    t.face.key('q');
    EXPECT_EQ(t.journal.withPrefix("sound play "),
              std::vector<std::string>{"sound play sndnomoney"});
    EXPECT_TRUE(t.face.visible("pannomoney"));
    EXPECT_EQ(t.journal.count("refresh"), 1);
    EXPECT_EQ(t.m.keyguard, 1);
    EXPECT_EQ(t.m.autoplay, 10);
}

TEST(Keyboard, ALetterThenSpaceStartsNothingUntilAnotherStart) {
    Table t;
    t.face.key('a');
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 0);
    EXPECT_EQ(t.m.keyguard, 2);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 0);
    EXPECT_EQ(t.m.keyguard, 3);

    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin"); // clears the guard
    EXPECT_EQ(t.m.keyguard, 0);
    scriptGame(t, kNoWin);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 2);
}

TEST(Keyboard, SpaceUnderAutoplayOrWithTheTrayHiddenStartsNothing) {
    for (bool trayHidden : {false, true}) {
        Table t;
        if (trayHidden)
            t.face.setVisible("panfreespin", false);
        else
            t.m.autoplay = 10;
        t.face.setEnabled("autoplayon", false);
        t.face.key(' ');
        EXPECT_EQ(t.g.games, 0);
        EXPECT_EQ(t.m.keyguard, 1);
        EXPECT_TRUE(t.face.enabled("autoplayon"));
    }
}

TEST(Keyboard, NoKeysInFreeGames) {
    Table t;
    t.g.bank = 0;
    t.m.freespins = 5;
    t.face.key(' ');
    EXPECT_TRUE(t.journal.entries().empty());
    EXPECT_EQ(t.m.keyguard, 0);
}

TEST(Keyboard, SpacesQueuedDuringASpaceGameStartNothing) {
    Table t;
    scriptGame(t, kNoWin);
    t.face.queueKey(' ');
    t.face.queueKey(' ');
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.m.keyguard, 0);
    EXPECT_EQ(t.random.remaining(), 0u);
}

// A start from a pending-events point inside a running game is ignored: a
// Space pressed while a SPIN game runs would otherwise play a second game
// inside the first.
TEST(NestedStart, SpaceDuringASpinGameIsIgnored) {
    Table t;
    scriptGame(t, kWin22);
    t.face.queueKey(' ');
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(t.journal.count("press btnstartall"), 0);
    EXPECT_EQ(t.journal.count("sound play sndclick"), 1);
    EXPECT_EQ(t.m.keyguard, 0);
    // The next Space plays as usual.
    scriptGame(t, kNoWin);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 2);
}

TEST(NestedStart, AHiddenSpinButtonStaysPressedThroughTheGame) {
    Table t;
    scriptGame(t, kNoWin);
    t.face.queueMouseDown("btnspin"); // dropped: the button is hidden by then
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.g.games, 1);
}

// A bet or ways press handled at a pending-events point of a running game
// would change the stake after the credit check and before its booking: it
// waits for the game's end.
TEST(NestedStart, TheStakeCannotChangeWhileItsGameRuns) {
    for (const char* button : {"btnbet", "btnlines"}) {
        Table t;
        t.g.bank = 25;
        scriptGame(t, kNoWin);
        t.face.queueMouseDown(button);
        t.face.mouseDown("btnspin");
        EXPECT_EQ(t.g.games, 1) << button;
        EXPECT_EQ(t.g.bank, 0) << button;
        EXPECT_EQ(t.g.wager, 25) << button;
        // After the game the press has run.
        EXPECT_NE(static_cast<int>(t.m.bet) * t.m.lines, 25) << button;
    }
}

} // namespace
} // namespace velmora
