/*
 * Drives the bet, ways and credit buttons of a freshly started machine through the fake rig, and
 * checks the model fields, captions, hatching, timers and sounds that each press leaves. Each test
 * builds a Started rig, whose constructor writes a stored record and loads the window, then
 * presses buttons through press or the face's mouse calls. Stake captions are checked against
 * stakeCaption(bet, lines), so the stake is the bet times the lines field in cents. Further cases
 * cover presses queued at pending-events points, autoplay, free games, an overflowing credit and a
 * restart that keeps the credit but not the stake.
 */
#include "common/layout.hpp"
#include "platform/fake/rig.hpp"
#include "shell/stake.hpp"
#include "shell/startup.hpp"

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

using fake::Rig;

// The machine just after start-up, with credit and sound on.
struct Started : Rig {
    // The notice flag keeps the first-start hint away and soundonoff -1 turns sound on, so every
    // click is journalled; the journal is cleared after loading so each test sees only its own
    // presses.
    explicit Started(i32 credit = 100000) {
        store.set("velmora", "notice", "firststart", "-1");
        store.set("velmora", "player1", "bank", std::to_string(credit));
        store.set("velmora", "player1", "soundonoff", "-1");
        face.loadWindow("velmora");
        journal.clear();
    }
    // A press and release, as a player gives it.
    void press(const char* button) {
        face.mouseDown(button);
        face.mouseUp(button);
    }
    // Reports which of the eight hatching shapes are visible: all eight at 1 line, none at 25.
    std::set<int> hatched() {
        std::set<int> shown;
        for (int s : {4, 6, 7, 9, 10, 12, 13, 15})
            if (face.visible(Ctl{"Shape", s})) shown.insert(s);
        return shown;
    }
};

TEST(BetButton, CyclesFromStartUpWithItsCaptions) {
    Started r;
    // Start-up leaves the bet at 1, so the first press gives 2 and the cycle wraps from 20 back to
    // 1.
    const i16 bets[] = {2, 5, 10, 20, 1, 2, 5};
    for (i16 bet : bets) {
        r.press("btnbet");
        EXPECT_EQ(r.m.bet, bet);
        EXPECT_EQ(r.face.caption("lblbet"), std::to_string(bet));
        // At the start-up lines value of 25 the stake is bet × 25 cents; a bet of 5, for example,
        // gives 125.
        EXPECT_EQ(r.face.caption("lbllast"), stakeCaption(bet, 25));
        EXPECT_TRUE(r.face.visible("btnbet"));
    }
    r.press("btnbet"); // 10
    r.press("btnbet"); // 20
    // 20 × 25 = 500 cents, shown as $5.
    EXPECT_EQ(r.face.caption("lbllast"), "500    $5");
}

TEST(WaysButton, CyclesWithPriceFactorsCaptionsAndHatching) {
    Started r;
    struct Step {
        i16 lines;
        const char* caption;
        std::set<int> hatched;
    };
    // Each press steps the lines value 25 → 1 → 3 → 7 → 15 → 25 while the caption shows powers of
    // three; fewer lines leave more shapes hatched.
    const Step steps[] = {
        {1, "3", {4, 6, 7, 9, 10, 12, 13, 15}},
        {3, "9", {7, 9, 10, 12, 13, 15}},
        {7, "27", {10, 12, 13, 15}},
        {15, "81", {13, 15}},
        {25, "243", {}},
        {1, "3", {4, 6, 7, 9, 10, 12, 13, 15}},
    };
    for (const Step& s : steps) {
        r.press("btnlines");
        EXPECT_EQ(r.m.lines, s.lines);
        EXPECT_EQ(r.face.caption("lbllines"), s.caption);
        EXPECT_EQ(r.hatched(), s.hatched) << s.caption;
        // The bet stays 1, so the stake equals the lines value, ending at 1 cent.
        EXPECT_EQ(r.face.caption("lbllast"), stakeCaption(1, s.lines));
        EXPECT_TRUE(r.face.visible("btnlines"));
    }
    EXPECT_EQ(r.face.caption("lbllast"), "1    $0.01");
    // Six presses with sound on give one click each.
    EXPECT_EQ(r.sound.calls().size(), 6u);
}

TEST(WaysButton, HidesTheOverlaysButLeavesTheFlashRunning) {
    Started r;
    for (int c = 1; c <= 15; ++c) r.face.setVisible(Ctl{"flasher", c}, true);
    r.face.setTimerEnabled("Timerflash", true);
    r.face.mouseDown("btnlines");
    EXPECT_FALSE(r.face.visible("btnlines")); // the pressed look
    for (int c = 1; c <= 15; ++c) EXPECT_FALSE(r.face.visible(Ctl{"flasher", c}));
    // Only the overlays go; a ways press does not stop the flash timer.
    EXPECT_TRUE(r.face.timerEnabled("Timerflash"));
    r.face.mouseUp("btnlines");
    EXPECT_TRUE(r.face.visible("btnlines"));
}

TEST(BetButton, ABetPressClearsTheLastGamesPresentation) {
    Started r;
    r.press("btnlines");                       // 3 ways: everything hatched
    r.face.setVisible(Ctl{"Shape", 4}, false); // as if something had uncovered it
    r.journal.clear();
    r.m.idleticks = 40;
    r.m.coinframe = EmptyOr(i64{5});
    r.m.multframe = 12;
    r.m.fsgamble = 300;
    r.m.atrisk = 20;
    r.m.fswin = 300;
    r.m.countup = 10;
    r.m.countstep = 1;
    r.m.spinwin = 300;
    r.m.bridgecell = {0, 1, 5, 8, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    r.face.setCaption("LABWIN", "300");
    r.face.setCaption("lblwin", "$ 3");
    r.face.setVisible("btndouble", false);
    r.face.setEnabled("btndouble", true);
    for (auto t : {"Timerflash", "timerballflash", "Timerwincounter", "Timerscatter"})
        r.face.setTimerEnabled(t, true);

    r.press("btnbet");

    EXPECT_EQ(r.m.idleticks, 0);
    EXPECT_EQ(r.m.coinframe.number(), 0);
    EXPECT_EQ(r.m.multframe, 0);
    EXPECT_EQ(r.m.fsgamble, 0);
    EXPECT_EQ(r.m.atrisk, 0);
    EXPECT_EQ(r.m.fswin, 0);
    EXPECT_EQ(r.m.countup, 0);
    EXPECT_EQ(r.m.countstep, 0);
    EXPECT_EQ(r.m.spinwin, 300); // left as it was
    for (int reel = 1; reel <= 5; ++reel) EXPECT_EQ(r.m.bridgecell[reel], 0);
    EXPECT_EQ(r.face.caption("LABWIN"), "Good Luck");
    EXPECT_EQ(r.face.caption("lblwin"), " ");
    // The bank of 100000 cents shows as 100000 on the panel and $ 1000 on the credit label.
    EXPECT_EQ(r.face.caption("PANELBANK"), "100000");
    EXPECT_EQ(r.face.caption("Lblcredit"), "$ 1000");
    // Bet 2 on the single line left by the ways press: a stake of 2 cents.
    EXPECT_EQ(r.face.caption("lbllast"), "2    $0.02");
    EXPECT_TRUE(r.face.visible("btndouble"));
    EXPECT_TRUE(r.face.enabled("btndouble"));
    EXPECT_FALSE(r.face.timerEnabled("Timerflash"));
    EXPECT_FALSE(r.face.timerEnabled("timerballflash"));
    EXPECT_FALSE(r.face.timerEnabled("Timerwincounter"));
    // The scatter timer is the only one of the four that the bet press leaves running.
    EXPECT_TRUE(r.face.timerEnabled("Timerscatter"));
    // Hatching is redrawn from the lines value, so the shape hidden by hand is shown again.
    EXPECT_EQ(r.hatched(), (std::set<int>{4, 6, 7, 9, 10, 12, 13, 15}));
    EXPECT_FALSE(r.face.visible("pannomoney"));
    EXPECT_TRUE(r.face.enabled("btnlines"));
    EXPECT_TRUE(r.face.enabled("btncredit"));
    EXPECT_EQ(r.sound.calls(), std::vector<std::string>{"sound play sndclick"});
}

TEST(BetButton, QueuedPressesFindWaysAndCreditDisabled) {
    Started r;
    // Both presses are handled at a pending-events point inside the bet handling, where ways and
    // credit are disabled, so neither takes effect.
    r.face.queueMouseDown("btnlines");
    r.face.queueMouseDown("btncredit");
    r.face.mouseDown("btnbet");
    EXPECT_EQ(r.m.lines, 25); // the queued ways press was dropped
    EXPECT_EQ(r.g.bank, 100000);
}

TEST(BetButton, UnderAutoplayWaysAndCreditStayDisabled) {
    Started r;
    r.m.autoplay = 10;
    r.press("btnbet");
    EXPECT_FALSE(r.face.enabled("btnlines"));
    EXPECT_FALSE(r.face.enabled("btncredit"));
}

TEST(BetButton, ABetAboveTheCreditStaysChosenWithTheNoCreditPanel) {
    // 100 cents of credit covers stakes up to 100.
    Started r(100);
    r.press("btnbet");   // 2: stake 50
    r.press("btnlines"); // 3 ways: everything hatched
    r.press("btnlines");
    r.press("btnlines");
    r.press("btnlines");
    r.press("btnlines"); // back to 243 ways, stake 50
    r.face.setEnabled("btncredit", false);
    r.m.autoplay = 10;
    r.face.setCaption("LABWIN", "40");
    r.face.setTimerEnabled("Timerflash", true);
    r.face.setVisible(Ctl{"Shape", 4}, true);
    r.journal.clear();
    const int pendingPoints = r.face.processEventsCalls();

    r.press("btnbet"); // 5: stake 125 > 100

    EXPECT_EQ(r.m.bet, 5);
    EXPECT_EQ(r.face.caption("lblbet"), "5");
    EXPECT_TRUE(r.face.visible("pannomoney"));
    EXPECT_EQ(r.sound.calls(),
              (std::vector<std::string>{"sound play sndclick", "sound play sndlose"}));
    // A refused stake stops autoplay and disables its button, yet enables credit so the player can
    // pay in.
    EXPECT_EQ(r.m.autoplay, 0);
    EXPECT_FALSE(r.face.enabled("autoplayon"));
    EXPECT_TRUE(r.face.enabled("btncredit"));
    // Hatching, win displays and timers untouched.
    EXPECT_TRUE(r.face.visible(Ctl{"Shape", 4}));
    EXPECT_EQ(r.face.caption("LABWIN"), "40");
    EXPECT_TRUE(r.face.timerEnabled("Timerflash"));
    // The stake caption still shows the last affordable stake, 2 × 25.
    EXPECT_EQ(r.face.caption("lbllast"), "50    $0.5");
    // The refusal passes through exactly one pending-events point.
    EXPECT_EQ(r.face.processEventsCalls(), pendingPoints + 1);

    // Credit lets the player go on.
    r.press("btncredit");
    // 5000 cents join the 100 in the bank, which now covers the stake of 125, so spin is enabled
    // again.
    EXPECT_EQ(r.g.bank, 5100);
    EXPECT_EQ(r.g.amountinvested, 5000);
    EXPECT_FALSE(r.face.visible("pannomoney"));
    EXPECT_TRUE(r.face.enabled("btnspin"));
    EXPECT_TRUE(r.face.enabled("autoplayon"));
    EXPECT_EQ(r.face.caption("PANELBANK"), "5100");
    EXPECT_EQ(r.face.caption("Lblcredit"), "$ 51");
}

TEST(CreditButton, InsertsFiftyDollars) {
    Started r(0);
    r.face.setEnabled("btnspin", false);
    r.face.setEnabled("autoplayon", false);
    r.face.setKeyPreview(false);
    // The press acts on mouse-down; the button stays hidden until its mouse-up.
    r.face.mouseDown("btncredit");
    EXPECT_FALSE(r.face.visible("btncredit"));
    EXPECT_EQ(r.g.bank, 5000);
    EXPECT_EQ(r.g.amountinvested, 5000);
    EXPECT_TRUE(r.face.keyPreview());
    EXPECT_TRUE(r.face.enabled("btnspin"));
    EXPECT_TRUE(r.face.enabled("autoplayon"));
    // The running clip is stopped before the credit sound plays.
    EXPECT_EQ(r.sound.calls(), (std::vector<std::string>{"sound stop", "sound play sndcredit"}));
    r.face.mouseUp("btncredit");
    EXPECT_TRUE(r.face.visible("btncredit"));
}

TEST(CreditButton, WithSoundOffStillStopsTheClip) {
    Started r(0);
    r.g.soundonoff = kFalse;
    r.press("btncredit");
    EXPECT_EQ(r.sound.calls(), std::vector<std::string>{"sound stop"});
    EXPECT_EQ(r.g.bank, 5000);
}

TEST(CreditButton, AFullBankIsLeftAsItIs) {
    // 2147483647 is the i32 maximum, so adding 5000 would pass it by one.
    Started r(2147483647 - 4999);
    r.g.amountinvested = 10;
    r.press("btncredit");
    EXPECT_EQ(r.g.bank, 2147483647 - 4999); // the add would overflow: skipped
    EXPECT_EQ(r.g.amountinvested, 10);      // and nothing counts as inserted
    EXPECT_EQ(r.face.caption("PANELBANK"), std::to_string(2147483647 - 4999));
}

TEST(CreditButton, DoesNothingDuringAFeature) {
    Started r(0);
    // A nonzero free-games count marks a running feature.
    r.m.freespins = 8;
    r.face.mouseDown("btncredit");
    EXPECT_TRUE(r.face.visible("btncredit"));
    EXPECT_EQ(r.g.bank, 0);
    EXPECT_TRUE(r.journal.entries().empty());
}

TEST(BetButton, DuringFreeGamesOnlyTheClosingStepsRun) {
    Started r;
    r.m.freespins = 5;
    r.m.fswin = 200;
    r.face.setCaption("LABWIN", "200");
    r.face.setTimerEnabled("Timerflash", true);
    // In free games the bet is not stepped and no click sounds; only the flash timer stops and
    // ways is enabled.
    r.press("btnbet");
    EXPECT_EQ(r.m.bet, 1);
    EXPECT_EQ(r.m.fswin, 200);
    EXPECT_EQ(r.face.caption("LABWIN"), "200");
    EXPECT_FALSE(r.face.timerEnabled("Timerflash"));
    EXPECT_TRUE(r.sound.calls().empty());
    EXPECT_TRUE(r.face.enabled("btnlines"));
}

TEST(StakeButtons, CreditThenBetAndWaysSurviveARestart) {
    Started r(0);
    r.press("btncredit");
    r.press("btnbet");
    r.press("btnlines");
    // Unloading ends the program by throwing ProgramEnded, which is caught so that the store can
    // be read afterwards.
    try {
        r.face.unloadWindow("velmora");
    } catch (const fake::ProgramEnded&) {}
    Rig next;
    // The copied store is all that carries over to the next start.
    next.store = r.store;
    next.face.loadWindow("velmora");
    EXPECT_EQ(next.g.bank, 5000);
    EXPECT_EQ(next.g.amountinvested, 5000);
    EXPECT_EQ(next.face.caption("PANELBANK"), "5000");
    EXPECT_EQ(next.m.bet, 1); // the stake is not part of the record
    EXPECT_EQ(next.m.lines, 25);
}

} // namespace
} // namespace velmora
