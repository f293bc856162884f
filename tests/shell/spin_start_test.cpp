#include "shell/spin_start.hpp"

#include "../scenarios/play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// Entries of the journal from `from` up to the first move of a reel.
std::vector<std::string> beforeTheReels(const fake::Journal& j, std::size_t from) {
    std::vector<std::string> out;
    const auto& e = j.entries();
    for (std::size_t i = from; i < e.size() && !e[i].starts_with("move reel"); ++i)
        out.push_back(e[i]);
    return out;
}

// A free game as the respin timer starts it: no click, no credit check, no
// start captions, and the heartbeat's counts are left as they were.
TEST(SpinStart, AFreeGameSkipsTheChecksAndTheCaptions) {
    // Sees the respin timer's press before the machine does.
    struct AtThePress : EventSink {
        Table& t;
        i16 bellticks = -1;
        std::size_t mark = 0;
        explicit AtThePress(Table& table) : t(table) { t.face.setEventSink(this); }
        ~AtThePress() override { t.face.setEventSink(&t.m); }
        void onEvent(Event& e) override {
            if (e.kind == EventKind::Click && e.name == "btnstartall" && bellticks < 0) {
                bellticks = t.m.bellticks;
                mark = t.journal.entries().size();
            }
            t.m.onEvent(e);
        }
    };
    Table t;
    scriptGame(t, kChain3); // awards 11 free games and shows their total, 50
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_EQ(t.m.freespins, 11);
    scriptFreeGame(t, kWin22, kTimes2);
    AtThePress press(t);
    waitFor(t.face, [&] { return t.m.freespinsplayed == 2; });
    ASSERT_GT(press.bellticks, 0); // the heartbeat ran through the wait
    EXPECT_EQ(t.m.bellticks, press.bellticks);
    for (const std::string& entry : beforeTheReels(t.journal, press.mark)) {
        EXPECT_FALSE(entry.starts_with("caption ")) << entry;
        EXPECT_FALSE(entry.starts_with("sound play ")) << entry;
        EXPECT_NE(entry, "show pannomoney");
    }
    EXPECT_EQ(t.face.caption("LABWIN"), "94"); // the total: 50 and 22 × 2
    EXPECT_EQ(t.random.remaining(), 0u);

    // The idle count and the credit, which the respin timer's own reset and
    // the refunded stakes keep out of reach, on a press from code: a free
    // game that wins, so that the evaluation leaves the idle count alone.
    Table f;
    f.g.bank = 0;
    f.m.freespins = 10;
    f.m.freespinsplayed = 4;
    f.m.idleticks = 90;
    f.m.bellticks = 33;
    f.m.fswin = 120;
    f.m.bridgecell[1] = 1;
    scriptFreeGame(f, kWin22, kTimes2);
    f.face.press("btnstartall");
    EXPECT_EQ(f.random.remaining(), 0u);
    EXPECT_EQ(f.m.freespinsplayed, 5);
    EXPECT_EQ(f.m.spinwin, 44);
    EXPECT_EQ(f.m.idleticks, 90);
    EXPECT_EQ(f.m.bellticks, 33);
    EXPECT_EQ(f.m.bridgecell[1], 0);
    EXPECT_FALSE(f.face.visible("pannomoney"));
    EXPECT_EQ(f.journal.count("sound play sndclick"), 0);
    EXPECT_EQ(f.journal.count("sound play sndnomoney"), 0);
    for (const std::string& entry : beforeTheReels(f.journal, 0))
        EXPECT_FALSE(entry.starts_with("caption ")) << entry;
    EXPECT_FALSE(f.face.visible("btnspin"));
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

// One run of key presses starts one game: Spaces typed while the game that a
// Space started runs neither start another game inside it nor one after it.
TEST(Keyboard, SpacesQueuedDuringASpaceGameStartNothing) {
    Table t;
    scriptGame(t, kNoWin);
    scriptGame(t, kNoWin); // drawn only if a second game starts
    t.face.queueKey(' ');
    t.face.queueKey(' ');
    t.face.key(' ');
    t.face.advance(3'000);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.bank, 975);
    EXPECT_EQ(t.random.remaining(), 7u);
    // The start button was pressed once, by the first Space.
    EXPECT_EQ(t.journal.count("press btnstartall"), 1);
    EXPECT_EQ(t.m.keyguard, 0);
    // The run is over: the next Space plays.
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 2);
}

// A held key is one run of key presses: what the window system repeats while
// it is down starts no game, inside the game, between games or after it, and
// nothing starts once it is let go. Held briefly (no repeat yet), for 2 s and
// for 12 s, the sound on and off, over a game with a win and its roll-up.
TEST(Keyboard, AHeldSpacePlaysOneGameAndNothingAfterItIsLetGo) {
    for (const int holdMs : {300, 2'000, 12'000}) {
        for (const Flag sound : {kFalse, kTrue}) {
            SCOPED_TRACE("held " + std::to_string(holdMs) + " ms, sound " +
                         (sound == kTrue ? "on" : "off"));
            Table t;
            t.g.soundonoff = sound;
            scriptGame(t, kWin22);
            for (int k = 0; k < 8; ++k) scriptGame(t, kNoWin); // drawn only by further games
            t.face.holdKey(' ');
            ASSERT_EQ(t.g.games, 1);
            t.face.advance(std::max<std::int64_t>(holdMs - t.face.now(), 0));
            t.face.releaseKey();
            t.face.advance(20'000);
            EXPECT_EQ(t.g.games, 1);
            EXPECT_EQ(t.g.wager, 25);
            EXPECT_EQ(t.journal.count("press btnstartall"), 1);
            EXPECT_EQ(t.random.remaining(), 8u * 7u);
            // The run is over: the next press plays.
            t.face.key(' ');
            EXPECT_EQ(t.g.games, 2);
        }
    }
}

// A repeat is no press at all: with too little credit a held key is refused
// once, and under autoplay it raises the key guard once.
TEST(Keyboard, AHeldKeysRepeatsReachNoKeyHandling) {
    Table poor;
    poor.g.bank = 10;
    poor.face.holdKey('q');
    poor.face.advance(3'000);
    poor.face.releaseKey();
    EXPECT_EQ(poor.journal.count("sound play sndnomoney"), 1);

    Table busy;
    busy.m.autoplay = 10;
    busy.face.holdKey(' ');
    busy.face.advance(3'000);
    busy.face.releaseKey();
    EXPECT_EQ(busy.m.keyguard, 1);
    EXPECT_EQ(busy.g.games, 0);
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
