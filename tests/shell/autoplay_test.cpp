#include "shell/autoplay.hpp"

#include "../scenarios/play.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

using namespace testing_support;

const std::vector<const char*> kLocked{"btnspin",    "btnbet",    "btnlines",   "btndouble",
                                       "btnoptions", "btncredit", "btnopenmenu"};
// The hand-over of every game enables the options plate again.
const std::vector<const char*> kLockedAfterAGame{"btnspin",   "btnbet",    "btnlines",
                                                 "btndouble", "btncredit", "btnopenmenu"};

// A click on the autoplay button: mouse-down, then mouse-up.
void toggleAutoplay(Table& t) {
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");
}

TEST(Autoplay, FirstSwitchOnShowsTheNoticeOnceAndPlaysAtOnce) {
    Table t;
    scriptGame(t, kNoWin);
    t.face.mouseDown("autoplayon");
    ASSERT_EQ(t.face.messageBoxes().size(), 1u);
    const auto& box = t.face.messageBoxes()[0];
    EXPECT_EQ(box.text, " ..............PLEASE READ.................\r"
                        " When you use this function all other Functions are\r"
                        "   unavailable to you until you turn the Autoplay OFF \r"
                        " To turn Autoplay OFF Click on the Auto On/Off button.\r"
                        "  \r"
                        "  This message will not appear again");
    EXPECT_EQ(box.title, "Didov_velmora");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(t.store.get("velmora", "notice", "autoplay"), "-1");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.m.autoplay, 10);
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));
    for (const auto& b : kLockedAfterAGame) EXPECT_FALSE(t.face.enabled(b)) << b;
    EXPECT_EQ(t.journal.count("disable btnoptions"), 1);
    EXPECT_FALSE(t.face.visible("autoplayon"));
    t.face.mouseUp("autoplayon");
    EXPECT_TRUE(t.face.visible("autoplayon"));

    // Off, then on again: no notice, a game at once.
    toggleAutoplay(t);
    scriptGame(t, kNoWin);
    toggleAutoplay(t);
    EXPECT_EQ(t.face.messageBoxes().size(), 1u);
    EXPECT_EQ(t.g.games, 2);
}

TEST(Autoplay, AStoredNoticeIsNotShownAgain) {
    Table t;
    t.store.set("velmora", "notice", "autoplay", "-1");
    scriptGame(t, kNoWin);
    t.face.mouseDown("autoplayon");
    EXPECT_TRUE(t.face.messageBoxes().empty());
    EXPECT_EQ(t.g.games, 1);
}

TEST(Autoplay, AnUnreadableNoticeSettingShowsTheNotice) {
    Table t;
    t.store.set("velmora", "notice", "autoplay", "yes");
    scriptGame(t, kNoWin);
    t.face.mouseDown("autoplayon");
    EXPECT_EQ(t.face.messageBoxes().size(), 1u);
    EXPECT_EQ(t.store.get("velmora", "notice", "autoplay"), "-1");
}

TEST(Autoplay, SwitchingOffEnablesTheSevenButtonsAndStopsTheTimer) {
    Table t;
    scriptGame(t, kNoWin);
    toggleAutoplay(t);
    t.face.setKeyPreview(false);
    toggleAutoplay(t);
    EXPECT_EQ(t.m.autoplay, 0);
    EXPECT_EQ(t.m.autotoggle, 0);
    for (const auto& b : kLocked) EXPECT_TRUE(t.face.enabled(b)) << b;
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.keyPreview());
}

// Plays with the clock until `games` games have been played; returns the ms it took.
std::int64_t playUntil(Table& t, int games) {
    const std::int64_t start = t.face.now();
    for (int i = 0; i < 2000 && t.g.games < games; ++i) t.face.advance(100);
    return t.face.now() - start;
}

TEST(Autoplay, GamesFollowEachOtherAfterTheDelayOfTheLastWin) {
    Table t;
    // At speed 4 a game takes 1477 ms, and the heartbeat, started as the reels
    // stop, ticks less than 100 ms before each autoplay tick: a game that
    // waits for n heartbeat ticks starts less than 100 ms after the n-th, one
    // that waited for a tick more would start 500 ms later.
    t.g.reelspeed = 4;
    constexpr std::int64_t kGameMs = 1477;
    scriptGame(t, kWin22); // 15 ticks
    scriptGame(t, kNoWin); // idle 80, delay 10: the next tick
    scriptGame(t, kWin2);  // 10 ticks
    scriptGame(t, kNoWin);
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");
    ASSERT_EQ(t.g.games, 1);
    EXPECT_EQ(t.m.autodelay, 15);

    // From the reels' stop to the next game's start.
    std::int64_t wait = playUntil(t, 2) - kGameMs;
    EXPECT_GE(wait, 1500);
    EXPECT_LT(wait, 1600);
    EXPECT_EQ(t.m.autodelay, 10);
    EXPECT_EQ(t.m.idleticks, 80);

    // 80 idle ticks are already counted, but the autoplay tick that comes
    // before the heartbeat's first presses nothing: the tray shows first, and
    // the next tick starts the game.
    wait = playUntil(t, 3) - kGameMs;
    EXPECT_GE(wait, 500);
    EXPECT_LT(wait, 600);
    EXPECT_EQ(t.m.autodelay, 10);

    wait = playUntil(t, 4) - kGameMs;
    EXPECT_GE(wait, 1000);
    EXPECT_LT(wait, 1100);
    EXPECT_EQ(t.random.remaining(), 0u);
    // Under autoplay the gamble is never offered and the roll-up option goes off.
    EXPECT_EQ(t.journal.count("enable btndouble"), 0);
    EXPECT_EQ(t.g.winroll, 0);
}

TEST(Autoplay, RunningOutOfCreditEndsItWithTheButtonsLocked) {
    Table t;
    t.g.bank = 50;
    scriptGame(t, kNoWin);
    scriptGame(t, kNoWin);
    toggleAutoplay(t);
    playUntil(t, 2);
    EXPECT_EQ(t.g.bank, 0);
    t.face.advance(3000);
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.m.autoplay, 0);
    EXPECT_EQ(t.m.autotoggle, 1);
    EXPECT_TRUE(t.face.visible("pannomoney"));
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));
    for (const auto& b : kLockedAfterAGame) EXPECT_FALSE(t.face.enabled(b)) << b;

    toggleAutoplay(t);
    for (const auto& b : kLocked) EXPECT_TRUE(t.face.enabled(b)) << b;
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.messageBoxes().size() == 1u);
}

// The first game runs before any delay has been set (autodelay 0), so an
// autoplay tick at one of its pending-events points would pass the idle test.
// It presses nothing there, nor when the game has ended: a game ran while it
// waited. The timer's next tick starts the next game, after the heartbeat.
TEST(Autoplay, ATickInsideTheFirstGameStartsNothing) {
    Table t;
    t.m.autoplay = 10;
    t.face.setTimerEnabled("tmrautospin", true);
    t.face.sleep(600); // the tick is due; it comes at the reset's pending-events point
    scriptGame(t, kNoWin);
    scriptGame(t, kWin22); // a win sets the idle count back: no third game
    t.face.press("btnstartall");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.journal.count("press btnstartall"), 1);
    t.face.advance(600);
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.random.remaining(), 0u);
}

TEST(Autoplay, APressQueuedInsideAGameSwitchesOnAndPlaysAfterIt) {
    Table t;
    t.store.set("velmora", "notice", "autoplay", "-1");
    scriptGame(t, kNoWin);
    scriptGame(t, kWin22);
    t.face.queueMouseDown("autoplayon");
    t.face.mouseDown("btnspin");
    // The press waited for the game's end, switched autoplay on and played.
    EXPECT_EQ(t.m.autoplay, 10);
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.random.remaining(), 0u);
}

// --- the heartbeat

TEST(Heartbeat, ShowsTheTrayButtonsCountsAndShowsThePools) {
    Table t;
    t.g.grand = 2000050;
    t.g.major = 200030;
    t.g.minor = 2000;
    for (const char* b : {"btnlines", "btncredit", "btnbet", "btndouble", "autoplayon", "btnspin"})
        t.face.setVisible(b, false);
    t.face.setKeyPreview(false);
    t.face.setTimerEnabled("Tmrtick", true);
    t.face.advance(100);
    for (const char* b : {"btnlines", "btncredit", "btnbet", "btndouble", "autoplayon", "btnspin"})
        EXPECT_TRUE(t.face.visible(b)) << b;
    EXPECT_TRUE(t.face.keyPreview());
    EXPECT_EQ(t.m.idleticks, 1);
    EXPECT_EQ(t.face.caption("lblgrand"), "$ 20000.5");
    EXPECT_EQ(t.face.caption("lblmajor"), "$ 2000.3");
    EXPECT_EQ(t.face.caption("lblminor"), "$ 20");
}

TEST(Heartbeat, BellTicksCycleOneToFifty) {
    Table t;
    t.face.setTimerEnabled("Tmrtick", true);
    std::vector<int> seen;
    for (int i = 0; i < 52; ++i) {
        t.face.advance(100);
        seen.push_back(t.m.bellticks);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[49], 50);
    EXPECT_EQ(seen[50], 1);
    EXPECT_EQ(seen[51], 2);
}

TEST(Heartbeat, IdleTicksStopAtTheTop) {
    Table t;
    t.m.idleticks = 32766;
    t.face.setTimerEnabled("Tmrtick", true);
    t.face.advance(300);
    EXPECT_EQ(t.m.idleticks, 32767);
}

// Each heartbeat tick ends by processing pending events: the ticks of the
// presentation timers that came due with it run inside it, after its own
// steps.
TEST(Heartbeat, EndsByLettingTheTicksThatWaitRun) {
    struct Nesting : EventSink {
        Table& t;
        bool inHeartbeat = false;
        std::vector<std::string> inside; // timers that ticked within a heartbeat tick
        bool afterThePools = false;      // the first of them came after the pool captions
        explicit Nesting(Table& table) : t(table) { t.face.setEventSink(this); }
        ~Nesting() override { t.face.setEventSink(&t.m); }
        void onEvent(Event& e) override {
            if (e.kind == EventKind::Timer && e.name == "Tmrtick") {
                inHeartbeat = true;
                t.m.onEvent(e);
                inHeartbeat = false;
                return;
            }
            if (inHeartbeat && e.kind == EventKind::Timer) {
                const auto& j = t.journal.entries();
                if (inside.empty())
                    afterThePools = !j.empty() && j.back().starts_with("caption lblminor=");
                inside.push_back(e.name);
            }
            t.m.onEvent(e);
        }
    };
    Table t;
    t.g.winroll = 1;
    // A win with a coin: the heartbeat, the flashing, the coin and the roll-up
    // start together.
    scriptGame(t, kWin22);
    t.face.mouseDown("btnspin");
    Nesting nesting(t);
    t.face.advance(100);
    EXPECT_EQ(nesting.inside,
              (std::vector<std::string>{"Timerflash", "timerballflash", "Timerwincounter"}));
    EXPECT_TRUE(nesting.afterThePools);
    EXPECT_EQ(t.face.caption("LABWIN"), "1"); // the roll-up's first step
}

TEST(Heartbeat, ShowsSpinAgainAfterAGameWithoutAMouseUp) {
    Table t;
    scriptGame(t, kNoWin);
    t.face.press("btnstartall");
    EXPECT_FALSE(t.face.visible("btnspin"));
    t.face.advance(100);
    EXPECT_TRUE(t.face.visible("btnspin"));
}

} // namespace
} // namespace velmora
