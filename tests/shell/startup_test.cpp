#include "../scenarios/play.hpp"
#include "common/layout.hpp"
#include "common/layout_windows.hpp"
#include "platform/fake/rig.hpp"
#include "shell/money_invariant.hpp"
#include "shell/player_record.hpp"
#include "shell/startup.hpp"
#include "tests/gamble/gamble_rig.hpp"
#include "tests/scenarios/play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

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

// The boxes saying that nothing will be kept.
std::vector<fake::MessageBoxCall> nothingKeptBoxes(const StartRig& r) {
    std::vector<fake::MessageBoxCall> found;
    for (const auto& box : r.face.messageBoxes())
        if (box.text.find("cannot be kept") != std::string::npos) found.push_back(box);
    return found;
}

// A store whose folder cannot be written keeps nothing: the player is told
// once, at start, why and where, and plays on; storing again, as the options
// window and the desktop session do, says nothing more, and neither does
// leaving, which still ends.
TEST(Startup, AStoreThatKeepsNothingIsToldOnceAndPlayGoesOn) {
    StartRig r;
    r.seenBefore();
    r.store.failing = true;
    r.start();
    const auto told = nothingKeptBoxes(r);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(r.face.messageBoxes().size(), 1u);
    EXPECT_EQ(told[0].title, "Didov_velmora");
    EXPECT_EQ(told[0].buttons, MsgButtons::Ok);
    EXPECT_NE(told[0].text.find("the folder " + r.store.location() + " cannot be written"),
              std::string::npos)
        << told[0].text;
    // Told before the window shows.
    EXPECT_LT(r.indexOf("msgbox Didov_velmora: " + told[0].text), r.indexOf("showwindow velmora"));
    EXPECT_FALSE(r.face.ended());
    EXPECT_TRUE(r.face.visible("velmora"));

    r.face.mouseDown("btncredit");
    r.face.mouseUp("btncredit");
    EXPECT_EQ(r.g.bank, 5000);
    r.face.click("btnoptions");
    r.face.closeBox(layout::kOptionsWindow);
    EXPECT_TRUE(r.face.enabled("velmora"));
    r.face.save(); // the desktop session's
    EXPECT_EQ(nothingKeptBoxes(r).size(), 1u);

    r.closeBox();
    EXPECT_TRUE(r.face.ended());
    EXPECT_EQ(nothingKeptBoxes(r).size(), 1u);
}

// On a first start the hint follows the word that nothing will be kept.
TEST(Startup, AFirstStartWithAStoreThatKeepsNothingShowsBothOnce) {
    StartRig r;
    r.store.failing = true;
    r.start();
    ASSERT_EQ(r.face.messageBoxes().size(), 2u);
    EXPECT_EQ(nothingKeptBoxes(r).size(), 1u);
    EXPECT_EQ(r.face.messageBoxes()[1].text.rfind(" You may play this game", 0), 0u);
}

// Leaving never waits on a box: a store that fails at the end says nothing.
TEST(Shutdown, AStoreThatFailsOnLeavingSaysNothingAndEnds) {
    for (const bool byExit : {false, true}) {
        StartRig r;
        r.seenBefore();
        r.start();
        r.store.failing = true;
        if (byExit) {
            r.face.setVisible("menupic", true);
            r.face.click("xit");
        } else {
            r.face.save();
            r.closeBox();
        }
        EXPECT_TRUE(r.face.ended());
        EXPECT_TRUE(r.face.messageBoxes().empty());
    }
}

// A store that fails only later (the folder removed or the disk full while
// playing) is told at the first store that fails, once.
TEST(Startup, AStoreThatFailsWhilePlayingIsToldAtTheFirstFailedStore) {
    StartRig r;
    r.seenBefore();
    r.start();
    EXPECT_TRUE(r.face.messageBoxes().empty());
    r.face.click("btnoptions"); // stores the live record
    EXPECT_TRUE(nothingKeptBoxes(r).empty());
    r.face.closeBox(layout::kOptionsWindow);

    r.store.failing = true;
    r.face.click("btnoptions");
    EXPECT_EQ(nothingKeptBoxes(r).size(), 1u);
    r.face.closeBox(layout::kOptionsWindow);
    r.face.click("btnoptions");
    r.face.closeBox(layout::kOptionsWindow);
    EXPECT_EQ(nothingKeptBoxes(r).size(), 1u);
    EXPECT_FALSE(r.face.ended());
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

// --- endings that arrive inside a running game, card bet or feature

using testing_support::DuringReels;
using testing_support::kWin22;
using testing_support::scriptFreeGame;
using testing_support::scriptGame;

enum class Ending { CloseBox, Exit };
constexpr Ending kEndings[] = {Ending::CloseBox, Ending::Exit};

std::string nameOf(Ending e) {
    return e == Ending::CloseBox ? "close box" : "EXIT";
}

// A started machine with a stored record at place 1: 1000 cents, sound and
// roll-up on, every game kept by the payout control.
struct Playing : StartRig {
    explicit Playing(Ending e) : ending(e) {
        seenBefore();
        for (const auto& [key, value] :
             {std::pair{"bank", "1000"}, std::pair{"machinepay", "1"}, std::pair{"reelspeed", "1"},
              std::pair{"soundonoff", "-1"}, std::pair{"winroll", "1"}})
            store.set("velmora", "player1", key, value);
        start();
        // EXIT is on the menu, opened before play.
        if (ending == Ending::Exit) face.mouseMove("btnopenmenu");
    }
    // The ending, waiting for the next pending-events point. (A signal reaches
    // the machine as the close box does.)
    void queueEnding() {
        if (ending == Ending::CloseBox)
            face.queueCloseBox("velmora");
        else
            face.queueClick("xit");
    }
    std::string stored(std::string_view key) const {
        return store.get("velmora", "player1", key).value_or("(none)");
    }
    // The program has ended with nothing left unsettled, and the stored
    // record is the one the books agree with.
    void expectSettled() {
        EXPECT_TRUE(face.ended());
        EXPECT_EQ(pendingMoney(m), 0);
        EXPECT_TRUE(moneyBalances(m));
        EXPECT_EQ(stored("bank"), std::to_string(g.bank));
        EXPECT_EQ(stored("total"), std::to_string(g.total));
        EXPECT_EQ(stored("wager"), std::to_string(g.wager));
    }
    Ending ending;
};

// Runs `act` before the machine sees the first tick of `timer` for which
// `when` holds.
struct AtTick : EventSink {
    AtTick(fake::Rig& rig, std::string timer, std::function<bool()> when, std::function<void()> act)
        : rig_(rig), timer_(std::move(timer)), when_(std::move(when)), act_(std::move(act)) {
        rig_.face.setEventSink(this);
    }
    ~AtTick() override { rig_.face.setEventSink(&rig_.m); }
    void onEvent(Event& e) override {
        if (!done && e.kind == EventKind::Timer && e.name == timer_ && when_()) {
            done = true;
            act_();
        }
        rig_.m.onEvent(e);
    }
    bool done = false;

  private:
    fake::Rig& rig_;
    std::string timer_;
    std::function<bool()> when_;
    std::function<void()> act_;
};

// The ending waits for the game: its stake and its win are both booked.
TEST(EndingInsideAGame, TheWinIsPaidAndStored) {
    for (Ending e : kEndings) {
        SCOPED_TRACE(nameOf(e));
        Playing r(e);
        scriptGame(r, kWin22);
        {
            DuringReels during(r, [&](fake::FakeFace&) { r.queueEnding(); });
            r.face.mouseDown("btnspin");
        }
        r.expectSettled();
        EXPECT_EQ(r.stored("bank"), "997");
        EXPECT_EQ(r.stored("wager"), "25");
        EXPECT_EQ(r.stored("total"), "22");
        EXPECT_EQ(r.stored("games"), "1");
        EXPECT_EQ(r.random.remaining(), 0u);
    }
}

struct CardCase {
    const char* what;
    int suit;
    int atPoint; // 1: the first peel frame; 17: just before the loss pause
    const char* bank;
    const char* total;
};

// The card decides the bet when it is drawn; an ending during its reveal or
// the loss pause settles that result, never the amount before the bet.
TEST(EndingInsideACardBet, TheDrawnCardIsSettled) {
    const CardCase cases[] = {
        {"red on a heart, won", 1, 1, "1019", "44"},
        {"red on a spade, lost", 4, 1, "975", "22"},
        {"red on a spade, lost, ended before the pause", 4, 17, "975", "22"},
    };
    for (Ending e : kEndings) {
        for (const CardCase& c : cases) {
            SCOPED_TRACE(nameOf(e) + ": " + c.what);
            Playing r(e);
            scriptGame(r, kWin22);
            r.face.mouseDown("btnspin");
            r.face.mouseUp("btnspin");
            r.face.click("btndouble");
            ASSERT_EQ(r.m.atrisk, 22);
            ASSERT_EQ(r.g.bank, 975);
            r.random.push(c.suit);
            // A 10-ms probe timer ticks at each pending-events point after the
            // first (a peel frame lasts 50 ms).
            test::Probe probe(r);
            probe.onTick = [&] {
                if (probe.ticks == c.atPoint - 2) r.queueEnding();
            };
            if (c.atPoint == 1) r.queueEnding();
            probe.start();
            r.face.click("betred");
            r.expectSettled();
            EXPECT_EQ(r.stored("bank"), c.bank);
            EXPECT_EQ(r.stored("total"), c.total);
            EXPECT_EQ(r.stored("wager"), "25");
        }
    }
}

struct JackpotCase {
    const char* what;
    const char* timer; // the ending is queued at this timer's tick, "" inside the game
    int showtick;      // tmrshowjackpot: the tick before which it is queued
};

// A jackpot feature cut short is decided and its prize booked before the
// record is stored: 10 × the stake of 25 here.
TEST(EndingInsideTheJackpotFeature, ThePrizeIsDecidedAndBooked) {
    const JackpotCase cases[] = {
        {"inside the game that starts it", "", 0},
        {"at the first bell", "tmrbell", 0},
        {"at the show's last tick, before the booking", "tmrshowjackpot", 60},
    };
    for (Ending e : kEndings) {
        for (const JackpotCase& c : cases) {
            SCOPED_TRACE(nameOf(e) + ": " + c.what);
            Playing r(e);
            scriptGame(r, {3, 16, 12, 2, 1}, /*gate=*/1); // three bells and a win of 20
            r.random.push({16, 2}); // the ball starts on 16 and stops on 10 × stake
            if (*c.timer == 0) {
                DuringReels during(r, [&](fake::FakeFace&) { r.queueEnding(); });
                r.face.mouseDown("btnspin");
            } else {
                r.face.mouseDown("btnspin");
                r.face.mouseUp("btnspin");
                ASSERT_TRUE(r.face.timerEnabled("tmrbell"));
                AtTick at(
                    r, c.timer, [&] { return r.m.showticks + 1 >= c.showtick; },
                    [&] { r.queueEnding(); });
                testing_support::waitFor(
                    r.face, [&] { return r.face.ended(); }, 30'000);
                EXPECT_TRUE(at.done);
            }
            r.expectSettled();
            EXPECT_EQ(r.stored("bank"), "1245");
            EXPECT_EQ(r.stored("total"), "20");
            EXPECT_EQ(r.stored("wager"), "25");
            EXPECT_EQ(r.stored("games"), "1");
            EXPECT_EQ(r.stored("jackpotbank"), "0");
            EXPECT_EQ(r.random.remaining(), 0u);
        }
    }
}

// A free-game feature cut short is played out: its remaining games are drawn
// and the whole feature is booked as one game with one stake.
TEST(EndingInsideAFreeGameFeature, TheFeatureIsPlayedOutAsOneGame) {
    for (Ending e : kEndings) {
        SCOPED_TRACE(nameOf(e));
        Playing r(e);
        scriptGame(r, testing_support::kChain3);             // 11 free games, 50
        scriptFreeGame(r, kWin22, testing_support::kTimes2); // 44
        for (int game = 3; game <= 11; ++game)
            scriptFreeGame(r, testing_support::kNoWin, testing_support::kTimes2);
        r.face.mouseDown("btnspin");
        r.face.mouseUp("btnspin");
        ASSERT_EQ(r.m.freespins, 11);
        {
            // Queued as the respin timer starts the third game of the feature.
            int presses = 0;
            struct AtPress : EventSink {
                Playing& r;
                int& presses;
                AtPress(Playing& rig, int& n) : r(rig), presses(n) { r.face.setEventSink(this); }
                ~AtPress() override { r.face.setEventSink(&r.m); }
                void onEvent(Event& ev) override {
                    if (ev.kind == EventKind::Click && ev.name == "btnstartall" && ++presses == 2)
                        r.queueEnding();
                    r.m.onEvent(ev);
                }
            } at(r, presses);
            testing_support::waitFor(
                r.face, [&] { return r.face.ended(); }, 60'000);
            EXPECT_EQ(presses, 2);
        }
        r.expectSettled();
        EXPECT_EQ(r.stored("bank"), std::to_string(1000 - 25 + 50 + 44));
        EXPECT_EQ(r.stored("total"), "94");
        EXPECT_EQ(r.stored("wager"), "25");
        EXPECT_EQ(r.stored("games"), "1");
        EXPECT_EQ(r.stored("howmanyspins"), "1");
        EXPECT_EQ(r.random.remaining(), 0u);
    }
}

} // namespace
} // namespace velmora
