#include "../scenarios/play.hpp"
#include "common/layout.hpp"
#include "platform/fake/rig.hpp"
#include "shell/player_record.hpp"
#include "shell/startup.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

using fake::Rig;

const std::string kTune = "/opt/velmora/rididir.midi";

// A rig whose program carries a tune and the start-up clip.
struct StartRig : Rig {
    StartRig() {
        resources.resources[{"MIDI", "1"}] = {'M', 'T', 'h', 'd'};
        resources.resources[{"WAVE", "RESOURCE_ID_105"}] = {'R', 'I', 'F', 'F'};
    }
    void seenBefore() { store.set("velmora", "notice", "firststart", "-1"); }
    void start() {
        try {
            face.loadWindow("velmora");
        } catch (const fake::ProgramEnded&) {}
    }
    // The window's close box.
    void closeBox() {
        try {
            face.unloadWindow("velmora");
        } catch (const fake::ProgramEnded&) {}
    }
    std::string cap(Ctl c) { return face.caption(c); }
    bool journalHas(std::string_view entry) { return face.journal().count(entry) > 0; }
    std::size_t indexOf(std::string_view entry) {
        const auto& e = face.journal().entries();
        return static_cast<std::size_t>(std::find(e.begin(), e.end(), entry) - e.begin());
    }
};

TEST(Startup, AnEmptyStoreShowsZerosAndTheFirstCaptions) {
    StartRig r;
    r.start();
    EXPECT_EQ(r.cap("velmora"), "Current Player       ");
    EXPECT_EQ(r.cap("PANELBANK"), "0");
    EXPECT_EQ(r.cap("Lblcredit"), "$ 0");
    EXPECT_EQ(r.cap("lblgrand"), "$ 0");
    EXPECT_EQ(r.cap("lblmajor"), "$ 0");
    EXPECT_EQ(r.cap("lblminor"), "$ 0");
    EXPECT_EQ(r.cap("lblbet"), "1");
    EXPECT_EQ(r.cap("lbllines"), "243");
    EXPECT_EQ(r.cap("lbllast"), "25    $0.25");
    EXPECT_TRUE(r.display.calls.empty());
    EXPECT_EQ(r.m.bet, 1);
    EXPECT_EQ(r.m.lines, 25);
    EXPECT_EQ(r.g.playerno, "1");
    EXPECT_EQ(r.g.machinepay, 3);
    EXPECT_EQ(r.g.reelspeed, 1);
    EXPECT_EQ(r.g.bank, 0);
    EXPECT_EQ(r.g.soundonoff, kFalse);
    for (int s : {4, 6, 7, 9, 10, 12, 13, 15}) EXPECT_FALSE(r.face.visible(Ctl{"Shape", s}));
    // The window is placed and shown, the tune written, and nothing ticks.
    EXPECT_EQ(r.face.left("velmora"), 0);
    EXPECT_EQ(r.face.top("velmora"), 0);
    EXPECT_TRUE(r.face.visible("velmora"));
    EXPECT_EQ(r.resources.files.count(kTune), 1u);
    EXPECT_FALSE(r.face.hourglass());
    EXPECT_TRUE(r.face.keyPreview());
    EXPECT_TRUE(r.sound.calls().empty()); // sound is off
    for (const auto& t : layout::mainTimers()) EXPECT_FALSE(r.face.timerEnabled(t.name));
}

TEST(Startup, ReadsPlaceOneAndLiftsPayoutAndSpeed) {
    StartRig r;
    r.seenBefore();
    Module stored;
    stored.bank = 12345;
    stored.grand = 500050;
    stored.major = 25000;
    stored.minor = 2501;
    stored.currentplayer = EmptyOr("Dee Dee");
    stored.soundonoff = kTrue;
    stored.machinepay = 0;
    stored.reelspeed = -4;
    stored.games = 9;
    storePlayerRecord(stored, r.store, "player1");
    Module other = stored;
    other.bank = 1;
    storePlayerRecord(other, r.store, "player3");
    r.start();
    EXPECT_EQ(r.g.bank, 12345);
    EXPECT_EQ(r.g.games, 9);
    EXPECT_EQ(r.cap("velmora"), "Current Player       Dee Dee");
    EXPECT_EQ(r.cap("PANELBANK"), "12345");
    EXPECT_EQ(r.cap("Lblcredit"), "$ 123.45");
    EXPECT_EQ(r.cap("lblgrand"), "$ 5000.5");
    EXPECT_EQ(r.cap("lblmajor"), "$ 250");
    EXPECT_EQ(r.cap("lblminor"), "$ 25.01");
    EXPECT_EQ(r.g.machinepay, 3);
    EXPECT_EQ(r.g.reelspeed, 1);
    // Sound on: the start-up ends with its clip.
    EXPECT_EQ(r.sound.calls(), std::vector<std::string>{"sound play sndwin1"});
    EXPECT_TRUE(r.face.messageBoxes().empty());
}

TEST(Startup, AStoredPayoutAndSpeedAreKept) {
    StartRig r;
    r.seenBefore();
    r.store.set("velmora", "player1", "machinepay", "1");
    r.store.set("velmora", "player1", "reelspeed", "10");
    r.start();
    EXPECT_EQ(r.g.machinepay, 1);
    EXPECT_EQ(r.g.reelspeed, 10);
}

struct SizeCase {
    const char* stored;
    std::vector<std::string> calls;
};

class StartupScreenSize : public testing::TestWithParam<SizeCase> {};

TEST_P(StartupScreenSize, SwitchesTheDisplayByTheStoredSize) {
    StartRig r;
    r.seenBefore();
    r.store.set("velmora", "player1", "sizescreen", GetParam().stored);
    r.start();
    EXPECT_EQ(r.display.calls, GetParam().calls);
    EXPECT_EQ(r.g.sizescreen.text(), GetParam().stored);
    // The switch comes before the window is shown the second time.
    if (!GetParam().calls.empty()) {
        const auto& shows = r.face.journal().withPrefix("showwindow velmora");
        EXPECT_EQ(shows.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartupScreenSize,
                         testing::Values(SizeCase{"800", {"change 800x600"}},
                                         SizeCase{"600", {"restore"}}, SizeCase{"", {}},
                                         SizeCase{"1024", {}}, SizeCase{"big", {}}));

TEST(Startup, TheFirstStartHintShowsOncePerUser) {
    StartRig first;
    first.start();
    ASSERT_EQ(first.face.messageBoxes().size(), 1u);
    const auto& box = first.face.messageBoxes()[0];
    EXPECT_EQ(box.title, "Didov_velmora");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.text, " You may play this game in FULL SCREEN mode\r"
                        " by clicking the button marked OPTIONS \r"
                        " then selecting the button marked 'LARGE SIZE' ");
    // The hint comes before the window is shown.
    EXPECT_LT(first.indexOf("msgbox Didov_velmora: " + box.text),
              first.indexOf("showwindow velmora"));

    StartRig second;
    second.store = first.store; // the same user
    second.start();
    EXPECT_TRUE(second.face.messageBoxes().empty());
}

TEST(Startup, ALargeFontScreenIsRefusedWithoutTouchingAnything) {
    StartRig r;
    r.display.dpi = 120;
    r.start();
    ASSERT_EQ(r.face.messageBoxes().size(), 1u);
    const auto& box = r.face.messageBoxes()[0];
    EXPECT_EQ(box.title, "               LARGE FONTS BEING USED !!!");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    const std::string lines[] = {
        "You are still using Large Fonts!!,This Game Will Not Run Correctly.",
        "There is no facility in this software to change them.",
        "To Change Manually :-",
        "Right Click On DeskTop",
        "Select Properties",
        "Select Settings",
        "Click Advanced Button",
        "Select SMALL Fonts (or 96 DPI)",
        "A Re-Boot Is Then Required",
        "",
        "To Change Back After Do The Reverse :-"};
    std::string text;
    for (const auto& l : lines) text += l + "\r";
    EXPECT_EQ(box.text, text);
    EXPECT_TRUE(r.face.ended());
    EXPECT_EQ(r.g.dpi, 120);
    EXPECT_FALSE(r.journalHas("showwindow velmora"));
    EXPECT_TRUE(r.store.values().empty());
    EXPECT_EQ(r.store.flushes(), 0);
    EXPECT_TRUE(r.resources.files.empty());
    EXPECT_TRUE(r.display.calls.empty());
    EXPECT_TRUE(r.sound.calls().empty());
    EXPECT_TRUE(r.m.bank.sndclick.name.empty()); // no clip loaded
}

// Plays a little at a place, then leaves.
struct Played : StartRig {
    Played() {
        seenBefore();
        store.set("velmora", "player1", "bank", "100");
        start();
        journal.clear();
        g.playerno = "3";
        g.bank = 4321;
        g.grand = 600000;
        g.currentplayer = EmptyOr("Flo");
        g.soundonoff = kTrue;
    }
};

TEST(Shutdown, TheCloseBoxStoresUnderTheCurrentPlaceAndEnds) {
    Played r;
    r.closeBox();
    EXPECT_TRUE(r.face.ended());
    EXPECT_EQ(r.store.get("velmora", "player3", "bank"), "4321");
    EXPECT_EQ(r.store.get("velmora", "player3", "currentplayer"), "Flo");
    EXPECT_EQ(r.store.get("kelvray", "player3", "grand"), "600000");
    EXPECT_EQ(r.store.get("velmora", "player1", "bank"), "100"); // place 1 untouched
    EXPECT_EQ(r.resources.files.count(kTune), 0u);
    EXPECT_EQ(r.display.calls, std::vector<std::string>{"restore"});
    EXPECT_EQ(r.sound.calls(),
              (std::vector<std::string>{"sound seq close rididir", "sound play sndclick"}));
    EXPECT_GE(r.store.flushes(), 1);

    // The next start reads place 1 again.
    StartRig next;
    next.store = r.store;
    next.start();
    EXPECT_EQ(next.g.bank, 100);
    EXPECT_EQ(next.g.playerno, "1");
}

TEST(Shutdown, AnUnknownPlaceStoresUnderPlayerAlone) {
    Played r;
    r.g.playerno = "9";
    r.closeBox();
    EXPECT_EQ(r.store.get("velmora", "player", "bank"), "4321");
    EXPECT_EQ(r.store.get("kelvray", "player", "grand"), "600000");
}

TEST(Shutdown, ExitDeletesFirstThenRunsTheWholeShutDownAgain) {
    Played r;
    r.face.setVisible("menupic", true);
    r.face.click("xit");
    EXPECT_TRUE(r.face.ended());
    EXPECT_EQ(r.store.get("velmora", "player3", "bank"), "4321");
    EXPECT_EQ(r.display.calls, (std::vector<std::string>{"restore", "restore"}));
    EXPECT_EQ(r.sound.calls(),
              (std::vector<std::string>{"sound seq close rididir", "sound play sndclick",
                                        "sound seq close rididir", "sound play sndclick"}));
    EXPECT_EQ(r.resources.files.count(kTune), 0u);
}

// Leaving with money on its way to the bank: it is paid in and stored.
TEST(Shutdown, AnOpenGambleIsCollectedBeforeStoring) {
    for (bool byExit : {false, true}) {
        Played r;
        r.g.total = 1000;
        r.m.spinwin = 100;
        r.face.setEnabled("btndouble", true);
        r.face.click("btndouble"); // 100 at risk: the bank is 4221
        r.random.push(3);
        r.face.click("betred"); // won: 200 at risk
        ASSERT_EQ(r.m.atrisk, 200);
        if (byExit) {
            r.face.setVisible("menupic", true);
            r.face.click("xit");
        } else {
            r.closeBox();
        }
        EXPECT_EQ(r.store.get("velmora", "player3", "bank"), "4421") << byExit;
        EXPECT_EQ(r.store.get("velmora", "player3", "total"), "1100") << byExit;
    }
}

// Ended after the fourth of ten free games: the six still to come are drawn
// and booked at once, the total is banked, and the whole feature counts as
// one game with one stake.
TEST(Shutdown, AFeatureCutShortIsPlayedOutAndBookedAsOneGame) {
    using namespace testing_support;
    Played r;
    r.m.freespins = 10;
    r.m.freespinsplayed = 4;
    r.m.fswin = 750;
    for (int game = 5; game <= 9; ++game) scriptFreeGame(r, kNoWin, kTimes2);
    scriptFreeGame(r, kWin22, kTimes3); // 22 × 3
    r.closeBox();
    EXPECT_EQ(r.random.remaining(), 0u);
    EXPECT_EQ(r.store.get("velmora", "player3", "bank"), std::to_string(4321 + 750 + 66 - 25));
    EXPECT_EQ(r.store.get("velmora", "player3", "wager"), "25");
    EXPECT_EQ(r.store.get("velmora", "player3", "games"), "1");
    EXPECT_EQ(r.store.get("velmora", "player3", "total"), "66");
}

// A free-game total that waits for its take-win is banked.
TEST(Shutdown, AFreeGameTotalNotYetTakenIsBankedBeforeStoring) {
    Played r;
    r.m.freespins = 11;
    r.m.freespinsplayed = 11;
    r.m.fswin = 750;
    r.closeBox();
    EXPECT_EQ(r.store.get("velmora", "player3", "bank"), "5071");
}

TEST(Shutdown, AJackpotPrizeBeingShownIsBookedBeforeStoring) {
    Played r;
    r.g.grand = 2'500'000;
    r.g.jackpotprize = 2'500'000;
    r.m.balltarget = 4; // the grand tile
    r.m.prizeunbooked = true;
    r.face.setTimerEnabled("tmrshowjackpot", true);
    r.closeBox();
    EXPECT_EQ(r.store.get("velmora", "player3", "bank"), "2504321");
    EXPECT_EQ(r.store.get("velmora", "player3", "jackpotbank"), "2500000");
    EXPECT_EQ(r.store.get("kelvray", "player3", "grand"), "2000000");
}

TEST(Shutdown, NothingRunsAfterTheProgramEnds) {
    Played r;
    r.closeBox();
    r.journal.clear();
    r.face.mouseDown("btncredit");
    r.face.advance(1000);
    EXPECT_TRUE(r.journal.entries().empty());
    EXPECT_EQ(r.g.bank, 4321);
}

} // namespace
} // namespace velmora
