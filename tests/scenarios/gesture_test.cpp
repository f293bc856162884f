// A press and its release are one gesture: a button that hides itself on its
// mouse-down shows again on its mouse-up, however fast the two come. Taps,
// Auto On/Off during a game, Space at the heartbeat's own pending-events
// point and a held autoplay tick, with the money checked after every event.
#include "play.hpp"
#include "shell/money_invariant.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace testing_support;

// Tells a pending-events hook whether the heartbeat's tick is running.
struct HeartbeatWatch : EventSink {
    explicit HeartbeatWatch(fake::Rig& rig) : rig_(rig) { rig_.face.setEventSink(this); }
    ~HeartbeatWatch() override { rig_.face.setEventSink(&rig_.m); }
    void onEvent(Event& e) override {
        const bool tick = e.kind == EventKind::Timer && e.name == "Tmrtick";
        if (tick) ++inHeartbeat;
        rig_.m.onEvent(e);
        if (tick) --inHeartbeat;
    }
    void onPendingPoint() override { rig_.m.onPendingPoint(); }
    int inHeartbeat = 0;

  private:
    fake::Rig& rig_;
};

struct Gesture : testing::Test {
    Table t;
    Velmora& m = t.m;

    Gesture() {
        t.store.set("velmora", "notice", "autoplay", "-1");
        openLedger(m);
    }
    // Advances in heartbeat steps until `done`, the money balanced after each.
    void playUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        runUntil(
            t.face, done, [&] { EXPECT_TRUE(moneyBalances(m)) << "at " << t.face.now(); }, limitMs);
    }
};

// --- taps: press and release arrive together

struct StepCase {
    const char* button;
    const char* caption;
    std::vector<std::string> steps;
};

class TapStepsOnce : public Gesture, public testing::WithParamInterface<StepCase> {};

TEST_P(TapStepsOnce, OneTapAtATimeStepsOnceAndLeavesTheButtonShowing) {
    const StepCase& c = GetParam();
    for (const std::string& want : c.steps) {
        t.face.tap(c.button);
        EXPECT_EQ(t.face.caption(c.caption), want);
        EXPECT_TRUE(t.face.visible(c.button));
        EXPECT_TRUE(moneyBalances(m));
    }
}

// Four taps made while the first one still runs: the later ones wait for it
// and each steps once.
TEST_P(TapStepsOnce, FourTapsArrivingTogetherStepFourTimes) {
    const StepCase& c = GetParam();
    for (int i = 0; i < 4; ++i) t.face.queueTap(c.button);
    t.face.advance(0);
    EXPECT_EQ(t.face.caption(c.caption), c.steps[3]);
    EXPECT_TRUE(t.face.visible(c.button));
    EXPECT_TRUE(moneyBalances(m));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TapStepsOnce,
    testing::Values(StepCase{"btnbet", "lblbet", {"2", "5", "10", "20", "1"}},
                    StepCase{"btnlines", "lbllines", {"3", "9", "27", "81", "243"}}),
    [](const auto& info) { return std::string(info.param.button); });

// Taps that keep coming while a held tap's press runs (each arrives at the
// bet press's pending-events point before it): the held release came first,
// so each later press finds its button showing and every tap steps once.
TEST_F(Gesture, BetTapsArrivingInsideEachHeldPressStepOnceEach) {
    int queued = 1;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (queued < 4) {
            f.queueTap("btnbet");
            ++queued;
        }
    });
    t.face.tap("btnbet");
    t.face.setPendingHook(nullptr);
    t.face.advance(0);
    EXPECT_EQ(queued, 4);
    EXPECT_EQ(t.face.caption("lblbet"), "20");
    EXPECT_TRUE(t.face.visible("btnbet"));
    EXPECT_TRUE(moneyBalances(m));
}

TEST_F(Gesture, EachCreditTapAddsFiftyDollarsOnce) {
    for (i32 bank : {6000, 11000}) {
        t.face.tap("btncredit");
        EXPECT_EQ(t.g.bank, bank);
        EXPECT_TRUE(t.face.visible("btncredit"));
        EXPECT_TRUE(moneyBalances(m));
    }
}

// Before the first game no heartbeat runs: only SPIN's own mouse-up shows it.
TEST_F(Gesture, SpinTappedWithTooLittleCreditShowsAgainAndPlaysOnceCreditIsIn) {
    t.g.bank = 10;
    openLedger(m);
    t.face.tap("btnspin");
    EXPECT_TRUE(t.face.visible("pannomoney"));
    EXPECT_EQ(t.journal.count("sound play sndnomoney"), 1);
    EXPECT_EQ(t.g.games, 0);
    EXPECT_TRUE(t.face.visible("btnspin"));
    EXPECT_TRUE(moneyBalances(m));

    t.face.tap("btncredit");
    EXPECT_EQ(t.g.bank, 5010);
    scriptGame(t, kNoWin);
    t.face.tap("btnspin");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.bank, 4985);
    EXPECT_TRUE(t.face.visible("btnspin"));
    EXPECT_TRUE(moneyBalances(m));
}

TEST_F(Gesture, AutoOnOffTappedTwiceSwitchesOnPlaysOnceAndSwitchesOff) {
    scriptGame(t, kWin22);
    t.face.tap("autoplayon");
    EXPECT_EQ(m.autoplay, 10);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_TRUE(t.face.visible("autoplayon"));
    EXPECT_TRUE(moneyBalances(m));
    t.face.tap("autoplayon");
    EXPECT_EQ(m.autoplay, 0);
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.visible("autoplayon"));
    t.face.advance(10'000);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_TRUE(moneyBalances(m));
}

// GAMBLE acts on its click, which Qt sends after the mouse-up: the panel
// opens once, the button ends hidden and the heartbeat shows it again.
TEST_F(Gesture, AGambleTapOpensThePanelOnce) {
    scriptGame(t, kWin22);
    t.face.tap("btnspin");
    t.face.advance(100);
    ASSERT_TRUE(t.face.enabled("btndouble"));
    t.face.tap("btndouble");
    EXPECT_TRUE(t.face.visible("pandouble"));
    EXPECT_EQ(m.atrisk, 22);
    EXPECT_EQ(t.g.bank, 1000 - 25);
    EXPECT_EQ(t.journal.count("sound play sndclick"), 2); // SPIN and GAMBLE
    EXPECT_TRUE(moneyBalances(m));
    t.face.advance(100);
    EXPECT_TRUE(t.face.visible("btndouble"));
    EXPECT_FALSE(t.face.enabled("btndouble"));
    t.face.click("cancelbet");
    EXPECT_EQ(t.g.bank, 1000 - 25 + 22);
    EXPECT_TRUE(moneyBalances(m));
}

TEST_F(Gesture, ATapOnTheMenuPlateClosesTheMenuItsPointerOpened) {
    t.face.mouseMove("btnopenmenu");
    ASSERT_TRUE(t.face.visible("menupic"));
    t.face.tap("btnopenmenu");
    EXPECT_FALSE(t.face.visible("menupic"));
    EXPECT_TRUE(t.face.visible("btnopenmenu"));
}

// A tray button pressed while a game runs waits for the game; its release,
// made during the game too, follows it and shows it again.
TEST_F(Gesture, ATapDuringAGameRunsAfterItAndLeavesTheButtonShowing) {
    for (const char* button : {"btnbet", "btnlines", "btncredit"}) {
        SCOPED_TRACE(button);
        Table table;
        table.store.set("velmora", "notice", "autoplay", "-1");
        openLedger(table.m);
        scriptGame(table, kNoWin);
        {
            DuringReels during(table, [&](fake::FakeFace& f) { f.queueTap(button); });
            table.face.tap("btnspin");
        }
        EXPECT_EQ(table.g.games, 1);
        EXPECT_TRUE(table.face.visible(button));
        EXPECT_TRUE(table.face.visible("btnspin"));
        EXPECT_TRUE(moneyBalances(table.m));
        EXPECT_EQ(table.g.bank, 1000 - 25 + (std::string(button) == "btncredit" ? 5000 : 0));
    }
}

// --- Auto On/Off pressed during a game of an autoplay run

struct OffCase {
    int game;      // the game during which Auto On/Off is pressed
    bool wins;     // that game wins (the earlier ones lose)
    bool atTheEnd; // pressed as its reels stop, else as they start
};

class AutoOffDuringAGame : public Gesture, public testing::WithParamInterface<OffCase> {};

TEST_P(AutoOffDuringAGame, StopsAutoplayAfterThatGame) {
    const OffCase c = GetParam();
    t.g.reelspeed = 1;
    for (int game = 1; game < c.game; ++game) scriptGame(t, kNoWin);
    scriptGame(t, c.wins ? kWin22 : kNoWin);
    scriptGame(t, kNoWin); // drawn only if autoplay goes on

    int started = 0;
    bool running = false;
    bool pressed = false;
    bool shownInGame = false;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (m.gamerunning && !running) ++started;
        running = m.gamerunning;
        if (pressed || !running || started != c.game) return;
        if (c.atTheEnd && !f.timerEnabled("Tmrtick")) return;
        shownInGame = f.visible("autoplayon") && f.enabled("autoplayon");
        f.queueTap("autoplayon");
        pressed = true;
    });
    t.face.tap("autoplayon");
    EXPECT_TRUE(moneyBalances(m));
    playUntil([&] { return m.autoplay == 0 && !m.gamerunning; }, 30'000);
    t.face.setPendingHook(nullptr);
    t.face.advance(10'000);

    EXPECT_TRUE(pressed);
    EXPECT_TRUE(shownInGame); // the slot was there to be clicked
    EXPECT_EQ(t.g.games, c.game);
    EXPECT_EQ(t.random.remaining(), 7u);
    EXPECT_EQ(m.autoplay, 0);
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.visible("autoplayon"));
    EXPECT_EQ(t.g.bank, 1000 - 25 * c.game + (c.wins ? 22 : 0));
    EXPECT_TRUE(moneyBalances(m));
}

INSTANTIATE_TEST_SUITE_P(Games, AutoOffDuringAGame,
                         testing::Values(OffCase{1, false, false}, OffCase{1, false, true},
                                         OffCase{1, true, false}, OffCase{1, true, true},
                                         OffCase{3, false, true}, OffCase{3, true, true}),
                         [](const auto& info) {
                             const OffCase& c = info.param;
                             return "Game" + std::to_string(c.game) + (c.wins ? "Won" : "Lost") +
                                    (c.atTheEnd ? "AsItsReelsStop" : "AsItsReelsStart");
                         });

// After a game without a win the idle count already passes the wait: the
// autoplay tick that fell due during the game presses nothing, and the next
// game waits for a tick of its own.
TEST_F(Gesture, AnAutoplayGameAfterALosingOneWaitsForATickOfItsOwn) {
    t.g.reelspeed = 10; // autoplay ticks fall due during the game
    scriptGame(t, kNoWin);
    scriptGame(t, kNoWin);
    t.face.tap("autoplayon");
    EXPECT_EQ(t.g.games, 1); // not a second game within the switch-on
    EXPECT_TRUE(t.face.visible("autoplayon"));
    EXPECT_TRUE(moneyBalances(m));
    playUntil([&] { return t.g.games == 2; }, 10'000);
    EXPECT_TRUE(moneyBalances(m));
}

// At reel speed 10 an autoplay tick falls due while the reels turn and comes
// straight after the game returns, outside any pending-events point. It still
// presses nothing before the heartbeat has shown the tray: every game of a
// losing run is preceded by a tray the player can reach.
TEST_F(Gesture, EachAutoplayGameOfALosingRunFollowsAShownTray) {
    t.g.reelspeed = 10;
    for (int game = 0; game < 4; ++game) scriptGame(t, kNoWin);
    int lastGames = 0;
    bool shownSince = true;
    std::vector<int> unseen;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (t.g.games != lastGames) {
            if (!shownSince) unseen.push_back(static_cast<int>(t.g.games));
            lastGames = static_cast<int>(t.g.games);
            shownSince = false;
        }
        if (!m.gamerunning && f.visible("btnspin") && f.visible("autoplayon")) shownSince = true;
    });
    t.face.tap("autoplayon");
    playUntil([&] { return t.g.games == 4; }, 20'000);
    t.face.setPendingHook(nullptr);
    EXPECT_TRUE(unseen.empty()) << "game " << unseen.front() << " began with the tray hidden";
    EXPECT_TRUE(moneyBalances(m));
}

// Qt delivers the autoplay tick that fell due during the heartbeat's busy
// spell before the Auto On/Off press made in it. The press still runs first:
// autoplay stops and the tick starts nothing.
TEST_F(Gesture, AHeldAutoplayTickDoesNotJumpAheadOfAHeldAutoOff) {
    scriptGame(t, kWin2);  // waits 10 heartbeat ticks
    scriptGame(t, kNoWin); // drawn only if the tick jumps ahead
    HeartbeatWatch watch(t);
    bool pressed = false;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (pressed || !watch.inHeartbeat || m.idleticks < m.autodelay) return;
        f.sleep(600); // busy: the autoplay tick falls due
        f.queueTap("autoplayon");
        pressed = true;
    });
    t.face.tap("autoplayon");
    ASSERT_EQ(t.g.games, 1);
    playUntil([&] { return pressed; }, 5'000);
    t.face.advance(5'000);
    EXPECT_EQ(m.autoplay, 0);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.random.remaining(), 7u);
    EXPECT_TRUE(moneyBalances(m));
}

// --- Space between games

// A Space that arrives at the heartbeat's own pending-events point starts a
// game, every time.
TEST_F(Gesture, SpaceAtTheHeartbeatsPointStartsAGameEveryTime) {
    scriptGame(t, kNoWin);
    t.face.tap("btnspin");
    HeartbeatWatch watch(t);
    bool wanted = false;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (!wanted || !watch.inHeartbeat) return;
        f.queueKey(' ');
        wanted = false;
    });
    for (i32 game = 2; game <= 21; ++game) {
        scriptGame(t, kNoWin);
        wanted = true;
        playUntil([&] { return t.g.games == game; }, 1'000);
        EXPECT_FALSE(wanted);
        EXPECT_EQ(t.g.bank, 1000 - 25 * game);
    }
    EXPECT_EQ(t.random.remaining(), 0u);
}

// Keys that arrive together between games (mashed, or queued while the
// heartbeat's tick ran) build no backlog: the first waits, the rest are
// dropped, so at most one game follows and none after the player stopped. A
// letter first keeps the Space from starting a game, as typed one by one.
struct MashCase {
    const char* what;
    std::vector<int> keys;
    i32 games; // after the first
};
void PrintTo(const MashCase& c, std::ostream* os) {
    *os << c.what;
}
class KeysBetweenGames : public Gesture, public testing::WithParamInterface<MashCase> {};

TEST_P(KeysBetweenGames, AtMostOneKeyWaitsAndStartsAtMostOneGame) {
    const MashCase& c = GetParam();
    scriptGame(t, kNoWin);
    t.face.tap("btnspin");
    ASSERT_EQ(t.g.games, 1);
    for (int k = 0; k < 4; ++k) scriptGame(t, kNoWin);
    HeartbeatWatch watch(t);
    bool wanted = true;
    t.face.setPendingHook([&](fake::FakeFace& f, std::int64_t, fake::PendingPoint) {
        if (!wanted || !watch.inHeartbeat) return;
        for (int key : c.keys) f.queueKey(key);
        wanted = false;
    });
    playUntil([&] { return !wanted; }, 5'000);
    t.face.advance(20'000);
    EXPECT_EQ(t.g.games, 1 + c.games);
    EXPECT_EQ(t.g.bank, 1000 - 25 * (1 + c.games));
    EXPECT_EQ(t.random.remaining(), 7u * static_cast<unsigned>(4 - c.games));
}

INSTANTIATE_TEST_SUITE_P(Gesture, KeysBetweenGames,
                         testing::Values(MashCase{"one Space", {' '}, 1},
                                         MashCase{"four Spaces", {' ', ' ', ' ', ' '}, 1},
                                         MashCase{"a Space, then a letter", {' ', 'a'}, 1},
                                         MashCase{"a letter, then Spaces", {'a', ' ', ' '}, 0}));

} // namespace
} // namespace velmora
