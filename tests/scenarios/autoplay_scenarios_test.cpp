// Base games under autoplay on the real heartbeat and autoplay timer: the
// wait after each win band, its sound, the roll-up and the money.
#include "play.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace testing_support;

// The reel animation of one game at speed 4: 211 frames of 7 ms. The
// heartbeat, started as the reels stop, then ticks less than 100 ms before
// each autoplay tick, so a game that waits for n heartbeat ticks starts less
// than 100 ms after the n-th; one that waited for a tick more would come an
// autoplay tick (500 ms) later.
constexpr std::int64_t kGameMs = 211 * 7;

struct Band {
    std::array<int, 5> stops;
    i32 win;
    i16 autodelay;
    const char* clip; // "" when silent
};

// One game of every band we can draw, in the order autoplay plays them. An
// autoplay tick that falls due during a game presses nothing: each game is
// started by a tick of its own once the wait has passed.
const std::vector<Band> kBands{
    {kWin2, 2, 10, "sndwin1"},
    {kNoWin, 0, 10, ""},
    {{7, 5, 14, 17, 14}, 15, 10, "sndwin11"},
    {kWin22, 22, 15, "sndwin22"},
    {{3, 20, 10, 14, 14}, 40, 15, "sndwin31"},
    {{2, 16, 22, 4, 13}, 50, 15, "sndwin41"},
    {{20, 5, 5, 19, 1}, 100, 15, "sndwin22"},
    {{20, 4, 15, 2, 21}, 120, 20, "sndwin101"},
    {{11, 13, 4, 19, 5}, 150, 20, "sndwin121"},
    {{20, 5, 9, 14, 15}, 200, 20, "sndwin151"},
    {{9, 21, 4, 21, 17}, 500, 10, "sndwin301"},
    {{19, 15, 3, 19, 12}, 800, 35, "sndwin751"},
    {{17, 17, 9, 2, 4}, 1250, 60, "sndbigwin"},
};

class AutoplayRun : public testing::Test {
  protected:
    Table t;
    Velmora& m = t.m;

    AutoplayRun() { t.g.winroll = 1; }

    void switchAutoplay() {
        t.face.mouseDown("autoplayon");
        t.face.mouseUp("autoplayon");
    }
    std::vector<std::string> winSounds(std::size_t from) const {
        std::vector<std::string> out;
        const auto& e = t.journal.entries();
        for (std::size_t i = from; i < e.size(); ++i)
            if (e[i].rfind("sound play sndwin", 0) == 0 || e[i] == "sound play sndbigwin")
                out.push_back(e[i].substr(11));
        return out;
    }
};

TEST_F(AutoplayRun, EachWinBandSetsItsWaitAndSoundAndTheWinShowsAtOnce) {
    t.g.reelspeed = 4;
    t.face.answerNextMessageBox(MsgResult::Ok);
    for (const Band& b : kBands) scriptGame(t, b.stops);

    std::size_t mark = t.journal.entries().size();
    switchAutoplay();
    i32 bank = 1000;
    for (std::size_t k = 0; k < kBands.size(); ++k) {
        const Band& b = kBands[k];
        SCOPED_TRACE(b.win);
        ASSERT_EQ(t.g.games, static_cast<i32>(k + 1));
        bank += b.win - 25;
        EXPECT_EQ(m.spinwin, b.win);
        EXPECT_EQ(t.g.bank, bank);
        EXPECT_EQ(m.autodelay, b.autodelay);
        EXPECT_EQ(winSounds(mark),
                  *b.clip ? std::vector<std::string>{b.clip} : std::vector<std::string>{});
        EXPECT_EQ(m.g.winroll, 0); // autoplay switches the roll-up off
        EXPECT_FALSE(t.face.enabled("btndouble"));

        // Roll-up off: the win and the credit show on the first tick. (After
        // a game without a win the next one starts before that tick.)
        if (b.win > 0) t.face.advance(100);
        EXPECT_EQ(t.face.caption("LABWIN"), b.win > 0 ? std::to_string(b.win) : "No Win");
        EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(bank));
        EXPECT_FALSE(t.face.timerEnabled("Timerwincounter"));
        if (k + 1 == kBands.size()) break;

        // The next game starts at the first autoplay tick at which the wait
        // has passed (no win: 80 idle ticks are already counted, but the tick
        // before the heartbeat's first presses nothing, so the next one starts it).
        const std::int64_t stopped = t.face.now() - (b.win > 0 ? 100 : 0);
        mark = t.journal.entries().size();
        const std::int64_t next = waitFor(t.face, [&] { return t.g.games == i32(k + 2); });
        const std::int64_t wait = next - stopped - kGameMs;
        const std::int64_t least = b.win == 0 ? 500 : b.autodelay * 100;
        EXPECT_GE(wait, least);
        EXPECT_LT(wait, least + 100);
    }
    EXPECT_EQ(t.random.remaining(), 0u);

    // Switched off mid-run: no further game, the buttons come back, the
    // roll-up option stays off.
    switchAutoplay();
    EXPECT_EQ(m.autoplay, 0);
    for (const char* b :
         {"btnopenmenu", "btnspin", "btnbet", "btnlines", "btndouble", "btnoptions", "btncredit"})
        EXPECT_TRUE(t.face.enabled(b)) << b;
    t.face.advance(20'000);
    EXPECT_EQ(t.g.games, static_cast<i32>(kBands.size()));
    EXPECT_EQ(m.g.winroll, 0);

    scriptGame(t, kWin22);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    EXPECT_TRUE(t.face.enabled("btndouble"));
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("LABWIN"), "22");
}

TEST_F(AutoplayRun, SwitchedOffDuringTheWaitStartsNoFurtherGame) {
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kWin22);
    switchAutoplay();
    ASSERT_EQ(t.g.games, 1);
    t.face.advance(700);
    switchAutoplay();
    t.face.advance(5'000);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_TRUE(t.face.timerEnabled("Tmrtick"));
    // On again: a game at once, without the notice.
    scriptGame(t, kNoWin);
    switchAutoplay();
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.face.messageBoxes().size(), 1u);
}

TEST_F(AutoplayRun, SoundOffWaitsSixSecondsAfterEveryGameInSilence) {
    t.g.reelspeed = 4;
    t.g.soundonoff = kFalse;
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kWin2);
    scriptGame(t, kNoWin);
    switchAutoplay();
    EXPECT_EQ(m.autodelay, 60);
    const std::int64_t stopped = t.face.now();
    const std::int64_t next = waitFor(t.face, [&] { return t.g.games == 2; });
    EXPECT_GE(next - stopped - kGameMs, 6000);
    EXPECT_LT(next - stopped - kGameMs, 6100);
    EXPECT_EQ(t.journal.withPrefix("sound play").size(), 0u);
}

TEST_F(AutoplayRun, RunningOutOfCreditEndsAutoplayUntilTheButtonIsPressed) {
    t.g.bank = 30;
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kNoWin);
    switchAutoplay();
    ASSERT_EQ(t.g.bank, 5);
    t.face.advance(1'000); // the next autoplay tick is refused
    EXPECT_EQ(m.autoplay, 0);
    EXPECT_EQ(t.journal.count("sound play sndnomoney"), 1);
    EXPECT_TRUE(t.face.visible("pannomoney"));
    EXPECT_EQ(t.g.games, 1);
    for (const char* b : {"btnspin", "btnbet", "btncredit"}) EXPECT_FALSE(t.face.enabled(b)) << b;
    t.face.advance(5'000);
    EXPECT_EQ(t.journal.count("sound play sndnomoney"), 1);

    switchAutoplay(); // off: the buttons come back
    EXPECT_TRUE(t.face.enabled("btncredit"));
    t.face.advance(100);
    t.face.mouseDown("btncredit");
    t.face.mouseUp("btncredit");
    EXPECT_EQ(t.g.bank, 5'005);
    EXPECT_FALSE(t.face.visible("pannomoney"));
    scriptGame(t, kNoWin);
    switchAutoplay(); // on again, without the notice
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.face.messageBoxes().size(), 1u);
}

} // namespace
} // namespace velmora
