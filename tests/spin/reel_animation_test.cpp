/*
 * Checks reel animation and several checkwin steps on the fake rig. Animated sets the reel speed
 * and each reel's final Top. Tests then read back, from the journal, the per-frame moves, the
 * sleeps, and (through atFrames) each sound paired with the number of frames before it. Each
 * hand-over, win band, logo picture and jackpot-start case runs one step on a fresh Table and
 * checks timers, delays, clips, pictures and machine fields.
 */
#include "spin/checkwin_steps.hpp"
#include "spin/reel_animation.hpp"

#include "../scenarios/play.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using testing_support::atFrames;
using testing_support::Table;

// A machine whose drawn stops are set, ready for the animation alone.
struct Animated : Table {
    // reeltop is indexed 1 to 5. Each reel's final Top is its stop times -1875, and the journal is
    // cleared so only the animation's entries remain.
    explicit Animated(i16 speed, std::array<int, 5> stops = {3, 9, 14, 20, 22}) {
        g.reelspeed = speed;
        for (int r = 1; r <= 5; ++r) m.reeltop[r] = -1875 * stops[r - 1];
        journal.clear();
    }
    // One sleep entry per animation frame.
    std::vector<std::string> sleeps() const { return journal.withPrefix("sleep "); }
    // Tops given to one reel, in order.
    std::vector<int> tops(int reel) const {
        std::vector<int> out;
        const std::string prefix = "move reel" + std::to_string(reel) + "=0,";
        for (const auto& e : journal.withPrefix(prefix))
            out.push_back(std::stoi(e.substr(prefix.size())));
        return out;
    }
};

struct SpeedCase {
    i16 reelspeed;
    int frames;
    int sleepMs;
    // Ascending, one per reel. The last entry marks reel 5's stop, 31 frames before the end.
    std::vector<int> stopFrames; // frames before each reel's stop click
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "reelspeed " << c.reelspeed;
}

class AnimationSpeeds : public testing::TestWithParam<SpeedCase> {};

TEST_P(AnimationSpeeds, FramesSleepsAndStopClicks) {
    const SpeedCase& c = GetParam();
    Animated t(c.reelspeed);
    animateReels(t.m);

    const auto sleeps = t.sleeps();
    // One sleep per frame, so the count equals the frame count. In total the face sleeps frames
    // times ms, e.g. 169 * 2 = 338 at speed 1.
    ASSERT_EQ(static_cast<int>(sleeps.size()), c.frames);
    for (const auto& s : sleeps) EXPECT_EQ(s, "sleep " + std::to_string(c.sleepMs));
    EXPECT_EQ(t.face.sleptMs(), c.frames * c.sleepMs);

    std::vector<int> clicks;
    // atFrames tags each clip with the number of frames that preceded it. The tag is compared with
    // the stop frames of the case.
    for (const auto& [clip, frame] : atFrames(t.journal, "sound play ")) {
        EXPECT_EQ(clip, "sndreelstop");
        clicks.push_back(frame);
    }
    EXPECT_EQ(clicks, c.stopFrames);
    // Reel 5 settles alone over the last 31 frames.
    EXPECT_EQ(c.frames - c.stopFrames.back(), 31);
    // Every strip ends on its drawn stop; nothing processes events meanwhile.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(t.face.top(Ctl{"reel" + std::to_string(r)}), t.m.reeltop[r]);
    // The animation never hands control to the face's event processing.
    EXPECT_EQ(t.face.processEventsCalls(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Speeds, AnimationSpeeds, testing::Values(
    SpeedCase{1, 169, 2, {18, 48, 78, 108, 138}},
    SpeedCase{2, 181, 4, {30, 60, 90, 120, 150}},
    SpeedCase{4, 211, 7, {36, 72, 108, 144, 180}},
    SpeedCase{8, 269, 12, {42, 91, 140, 189, 238}},
    SpeedCase{10, 229, 15, {66, 99, 132, 165, 198}},
    // Speeds that no option offers run as speed 1.
    SpeedCase{0, 169, 2, {18, 48, 78, 108, 138}},
    SpeedCase{3, 169, 2, {18, 48, 78, 108, 138}},
    SpeedCase{-7, 169, 2, {18, 48, 78, 108, 138}},
    SpeedCase{32767, 169, 2, {18, 48, 78, 108, 138}}));
// clang-format on

TEST(ReelAnimation, SpinningReelsShareTheirTopThenEachSettlesIn30Frames) {
    // At speed 10, reel 1 spins 66 frames before its stop, as in the speed table.
    Animated t(10);
    animateReels(t.m);
    const int r1 = t.m.reeltop[1];
    // Six passes over reel 1's range, all five reels together.
    for (int reel = 1; reel <= 5; ++reel) {
        const auto tops = t.tops(reel);
        ASSERT_GE(tops.size(), 66u);
        // Each pass lasts 11 frames and climbs 400 a frame from r1 - 4050. Its last frame is r1 -
        // 4050 + 10 * 400 = r1 - 50.
        for (int f = 0; f < 66; ++f)
            EXPECT_EQ(tops[f], r1 - 4050 + (f % 11) * 400) << reel << " " << f;
    }
    EXPECT_EQ(t.tops(1)[10], r1 - 50); // a pass ends short of the final Top
    // Reels 1 to 4 come back from 580 below their final Top, 20 a frame, then stay.
    for (int reel = 1; reel <= 4; ++reel) {
        const auto tops = t.tops(reel);
        // Reel n spins 66 + 33 * (n - 1) frames: 66, 99, 132, 165. It then settles from Top + 580
        // down to Top + 580 - 20 * 29 = Top.
        const std::size_t spinning = 66 + 33 * (reel - 1);
        ASSERT_EQ(tops.size(), spinning + 30) << reel;
        for (int f = 0; f < 30; ++f)
            EXPECT_EQ(tops[spinning + f], t.m.reeltop[reel] + 580 - 20 * f);
    }
    // Reel 5 settles over 31 frames from 600 below.
    const auto five = t.tops(5);
    // 66 + 132 + 31 = 229, the speed-10 frame count. Frame 198 is reel 5's first settle frame.
    ASSERT_EQ(five.size(), 66u + 4 * 33 + 31);
    EXPECT_EQ(five[198], t.m.reeltop[5] + 600);
    EXPECT_EQ(five.back(), t.m.reeltop[5]);
    // While reel 2 settles, reels 3 to 5 run over reel 3's range.
    EXPECT_EQ(t.tops(3)[99], t.m.reeltop[3] - 4050);
}

TEST(ReelAnimation, LandingSoundsFollowTheClicksOfTheChainReels) {
    Animated t(1);
    // landsound is indexed by reel. Reels 1 to 3 are flagged, so each one's bridge clip follows
    // its stop click in the same frame, while reels 4 and 5 only click.
    t.m.landsound = {0, 1, 1, 1, 0, 0};
    animateReels(t.m);
    const auto sounds = atFrames(t.journal, "sound play ");
    const std::vector<std::pair<std::string, int>> want{
        {"sndreelstop", 18}, {"sndbridge1", 18}, {"sndreelstop", 48},  {"sndbridge2", 48},
        {"sndreelstop", 78}, {"sndbridge3", 78}, {"sndreelstop", 108}, {"sndreelstop", 138}};
    EXPECT_EQ(sounds, want);
}

TEST(ReelAnimation, FreeGamesPlayNoClicks) {
    Animated t(1);
    // Played 3 of 8 puts the machine in a feature. Stop clicks go silent, but every flagged reel
    // still plays its bridge clip.
    t.m.freespins = 8;
    t.m.freespinsplayed = 3;
    t.m.landsound = {0, 1, 1, 1, 1, 1};
    animateReels(t.m);
    const auto sounds = atFrames(t.journal, "sound play ");
    const std::vector<std::pair<std::string, int>> want{{"sndbridge1", 18},
                                                        {"sndbridge2", 48},
                                                        {"sndbridge3", 78},
                                                        {"sndbridge4", 108},
                                                        {"sndbridge5", 138}};
    EXPECT_EQ(sounds, want);

    // The same feature with no landsound flags plays no sound at all.
    Animated shortChain(1);
    shortChain.m.freespins = 8;
    animateReels(shortChain.m);
    EXPECT_TRUE(shortChain.journal.withPrefix("sound ").empty());
}

TEST(ReelAnimation, SilentUnlessTheSoundSwitchIsTrue) {
    // Neither kFalse nor 1 counts as on. Both stay silent, and the speed-2 frame count of 181 is
    // unchanged.
    for (Flag sw : {kFalse, Flag{1}}) {
        Animated t(2);
        t.g.soundonoff = sw;
        t.m.landsound = {0, 1, 1, 1, 1, 1};
        animateReels(t.m);
        EXPECT_TRUE(t.journal.withPrefix("sound ").empty()) << sw;
        EXPECT_EQ(t.sleeps().size(), 181u);
    }
}

// --- hand-over

struct HandOverCase {
    const char* what;
    // Marks wildcell at this index. Cells 4 and 12 both start the ball flash on their own.
    int coinCell; // 0: none
    i32 bridgewin, spinwin;
    i16 autoplay;
    bool ballflash, scatter, flash, counter;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.what;
}

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, StartsTheTimersTheResultNeeds) {
    const HandOverCase& c = GetParam();
    Table t;
    t.face.setEnabled("btnoptions", false);
    if (c.coinCell) t.m.wildcell[c.coinCell] = 1;
    t.m.bridgewin = c.bridgewin;
    t.m.spinwin = c.spinwin;
    t.m.autoplay = c.autoplay;
    // Whatever the result, the step enables Tmrtick and btnoptions. It turns on flash and counter
    // for a win, scatter for a bridge pay, and the ball flash for a marked cell.
    handOver(t.m);
    EXPECT_TRUE(t.face.timerEnabled("Tmrtick"));
    EXPECT_TRUE(t.face.enabled("btnoptions"));
    EXPECT_EQ(t.face.timerEnabled("timerballflash"), c.ballflash);
    EXPECT_EQ(t.face.timerEnabled("Timerscatter"), c.scatter);
    EXPECT_EQ(t.face.timerEnabled("Timerflash"), c.flash);
    EXPECT_EQ(t.face.timerEnabled("Timerwincounter"), c.counter);
    // The gamble is offered by the end step, once the win is in the bank.
    EXPECT_FALSE(t.face.enabled("btndouble"));
    // countstep starts at 1 only when there is a win to roll up.
    EXPECT_EQ(t.m.countstep, c.spinwin > 0 ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Results, HandOver, testing::Values(
    HandOverCase{"nothing", 0, 0, 0, 0, false, false, false, false},
    HandOverCase{"a coin in cell 4 only", 4, 0, 0, 0, true, false, false, false},
    HandOverCase{"a coin in cell 12", 12, 0, 0, 0, true, false, false, false},
    HandOverCase{"a win", 0, 0, 30, 0, false, false, true, true},
    HandOverCase{"a win under autoplay", 0, 0, 30, 10, false, false, true, true},
    HandOverCase{"a bridge pay", 0, 50, 50, 0, false, true, true, true}));
// clang-format on

// --- win bands

struct BandCase {
    i32 spinwin;
    i16 autodelay;
    const char* clip; // nullptr: none
};

class WinBands : public testing::TestWithParam<BandCase> {};

TEST_P(WinBands, SetTheAutoplayDelayAndPlayTheClip) {
    const BandCase& c = GetParam();
    Table t;
    t.m.autodelay = 77;
    t.m.spinwin = c.spinwin;
    t.journal.clear();
    winBandStep(t.m);
    EXPECT_EQ(t.m.autodelay, c.autodelay) << c.spinwin;
    const auto sounds = t.journal.withPrefix("sound play ");
    if (c.clip) {
        EXPECT_EQ(sounds, std::vector<std::string>{std::string("sound play ") + c.clip});
    } else {
        EXPECT_TRUE(sounds.empty());
    }
    EXPECT_EQ(t.m.countstep, c.spinwin == 1001 ? 10 : 0);
    // With sound on, the band step processes events once. With sound off it does not (see
    // SoundOffWaitsSixSecondsWhateverTheWin).
    EXPECT_EQ(t.face.processEventsCalls(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bands, WinBands, testing::Values(
    BandCase{0, 10, nullptr}, BandCase{1, 10, "sndwin1"}, BandCase{10, 10, "sndwin1"},
    BandCase{11, 10, "sndwin11"}, BandCase{21, 10, "sndwin11"}, BandCase{22, 15, "sndwin22"},
    BandCase{30, 15, "sndwin22"}, BandCase{31, 15, "sndwin31"}, BandCase{41, 15, "sndwin41"},
    BandCase{50, 15, "sndwin41"}, BandCase{51, 15, "sndwin22"}, BandCase{100, 15, "sndwin22"},
    BandCase{101, 20, "sndwin101"}, BandCase{121, 20, "sndwin121"}, BandCase{151, 20, "sndwin151"},
    BandCase{200, 20, "sndwin151"}, BandCase{201, 20, "sndwin22"}, BandCase{300, 20, "sndwin22"},
    BandCase{301, 30, "sndwin301"}, BandCase{450, 30, "sndwin301"}, BandCase{451, 10, "sndwin301"},
    BandCase{600, 10, "sndwin301"}, BandCase{601, 35, "sndwin601"}, BandCase{751, 35, "sndwin751"},
    BandCase{1000, 35, "sndwin751"}, BandCase{1001, 77, nullptr}, BandCase{1002, 60, "sndbigwin"},
    BandCase{250000, 60, "sndbigwin"}));
// clang-format on

TEST(WinBand, SoundOffWaitsSixSecondsWhateverTheWin) {
    // Each win, including 0 and the 1001 band, gets delay 60, countstep 0 and no sound.
    for (i32 win : {0, 25, 600, 1001, 5000}) {
        Table t;
        t.g.soundonoff = kFalse;
        t.m.spinwin = win;
        winBandStep(t.m);
        EXPECT_EQ(t.m.autodelay, 60) << win;
        EXPECT_EQ(t.m.countstep, 0) << win;
        EXPECT_TRUE(t.journal.withPrefix("sound ").empty());
        EXPECT_EQ(t.face.processEventsCalls(), 0);
    }
}

TEST(WinBand, AStoredSwitchOfOneSetsTheDelaysSilently) {
    Table t;
    t.g.soundonoff = 1;
    // 450 gets the 30 delay its band sets, but a stored 1 plays no clip.
    t.m.spinwin = 450;
    winBandStep(t.m);
    EXPECT_EQ(t.m.autodelay, 30);
    EXPECT_TRUE(t.journal.withPrefix("sound ").empty());
}

// --- logo and jackpot start

TEST(LogoPicture, CoversTheLogoCellWithTheBellOfTheGate) {
    struct Case {
        i16 cell, kind;
        int picture;
    };
    // The cell comes from bellcell[3]. Kind 1 shows picture 1 and kind 2 picture 8, whatever the
    // cell.
    for (Case c : {Case{7, 1, 1}, Case{8, 2, 8}, Case{9, 2, 8}, Case{9, 1, 1}}) {
        Table t;
        t.m.lines = 1; // the ways do not matter
        t.m.bellcell[3] = c.cell;
        t.m.bellkind = c.kind;
        logoPictureStep(t.m);
        const auto* s = t.face.state(Ctl{"flasher", c.cell});
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->visible);
        EXPECT_EQ(s->pictureList, "morphing");
        EXPECT_EQ(s->picture, c.picture);
        EXPECT_EQ(t.face.processEventsCalls(), 1);
    }
    // With no bell cell set, the step writes nothing.
    Table none;
    logoPictureStep(none.m);
    EXPECT_TRUE(none.journal.entries().empty());
}

TEST(JackpotStart, ThreeBellsStartTheFeature) {
    Table t;
    t.m.bellcount = 3;
    t.m.bellticks = 17;
    t.m.ballx = 5;
    t.m.bally = 6;
    t.m.balltarget = 7;
    t.m.balldecided = 1;
    t.m.balllaps = 2;
    t.m.ballinterval = 300;
    t.g.jackpotprize = 999;
    t.face.setTimerEnabled("tmrautospin", true);
    t.face.setTimerEnabled("tmrshowjackpot", true);
    // The fake returns 16 for the one draw over 16. That value becomes ballpos, and the other ball
    // fields and the prize are reset to 0.
    t.random.push(16);
    jackpotStartStep(t.m);
    EXPECT_EQ(t.m.bellcount, 0);
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    EXPECT_FALSE(t.face.timerEnabled("tmrshowjackpot"));
    EXPECT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_FALSE(t.face.enabled("btnopenmenu"));
    EXPECT_FALSE(t.face.enabled("btnoptions"));
    // The step sleeps 200 ms on the fake face once the bell timer is on.
    EXPECT_EQ(t.face.sleptMs(), 200);
    EXPECT_EQ(t.m.bellticks, 0);
    EXPECT_EQ(t.m.ballpos, 16);
    EXPECT_EQ(t.random.drawnRanges(), std::vector<int>{16});
    for (i16 v :
         {t.m.ballx, t.m.bally, t.m.balltarget, t.m.balldecided, t.m.balllaps, t.m.ballinterval})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(t.g.jackpotprize, 0);
    for (const char* ball : {"jackpotball11", "jackpotball21", "jackpotball31"})
        EXPECT_FALSE(t.face.visible(ball)) << ball;
}

TEST(JackpotStart, TwoBellsDoNothing) {
    Table t;
    t.m.bellcount = 2;
    // Below three bells the step draws nothing, writes nothing and leaves the count as it was.
    jackpotStartStep(t.m);
    EXPECT_EQ(t.m.bellcount, 2);
    EXPECT_TRUE(t.journal.entries().empty());
    EXPECT_TRUE(t.random.drawnRanges().empty());
}

} // namespace
} // namespace velmora
