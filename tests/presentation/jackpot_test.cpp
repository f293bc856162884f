/*
 * Checks the jackpot feature's three timers through the fake face, at 100 ms per tick. The bell
 * timer swings bell overlays on the flasher cells, slides the board in and then hands over to the
 * decide timer. The decide timer runs the ball round a 16-tile track, draws a target, slows down
 * onto it and fixes the prize. The show timer then sparkles the balls, cycles the pool banner and
 * books the prize on its 60th tick. Each test sets fields on r.m and r.g, enables one timer,
 * advances the clock, and reads visibility, captions, the journal and sound calls.
 */
#include "common/controls.hpp"
#include "presentation/jackpot.hpp"
#include "tests/presentation/presentation_rig.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace velmora {
namespace {

using test::PresentationRig;

// The board and its controls as they stand when the feature starts.
struct JackpotRig : PresentationRig {
    JackpotRig() {
        face.setVisible("jackpotframe", false);
        face.setVisible("jackpotball11", false);
        face.setVisible("jackpotball21", false);
        face.setVisible("jackpotball31", false);
        face.setVisible("jackpotpicture", true);
        face.setVisible("lbljackpotwon", true);
        face.setEnabled("btnopenmenu", false);
        face.setEnabled("btnoptions", false);
        face.setVisible("panfreespin", false);
        // Clearing the journal after the setup calls keeps them out of the counts and orderings
        // the tests read from it, such as the three bell plays.
        journal.clear();
    }
    // Board position of one ball control as {left, top}. The default is the ball that runs the
    // track; the other two are checked only in the prize show.
    std::pair<int, int> ball(const char* name = "jackpotball11") const {
        return {face.left(name), face.top(name)};
    }
};

// The track as the board shows it, clockwise from the top-left corner.
enum class Kind { X10, X20, X30, Grand, Major, Minor };
struct Tile {
    int left, top;
    Kind kind;
};
// Expected left/top and prize kind for each track position. Tests index it with a position p from
// 1 to 16, so kTrack[p] is where one tick onto p must put the ball and which prize a stop there
// gives: X20 on 1 pays 20 times the stake, Grand on 4 pays the grand pool. Entry 0 is never used
// as a position below.
const Tile kTrack[17] = {
    {0, 0, Kind::X10},         {-50, -120, Kind::X20},    {1700, -120, Kind::X10},
    {3300, -120, Kind::X20},   {5050, -120, Kind::Grand}, {6700, -120, Kind::X10},
    {8350, -120, Kind::Minor}, {8350, 1300, Kind::X10},   {8350, 2650, Kind::X30},
    {8350, 4050, Kind::X20},   {6700, 4050, Kind::X10},   {5050, 4050, Kind::Minor},
    {3300, 4050, Kind::X10},   {1700, 4050, Kind::Major}, {-50, 4050, Kind::X10},
    {-50, 2650, Kind::X20},    {-50, 1300, Kind::X30},
};

// ---- bell phase ----

TEST(JackpotBells, BellsSwingAndRingOnTheFirstAndEverySixthTick) {
    // Only the non-zero entries name cells. Cells 3, 4 and 8 must light and show the same frame as
    // each other on every tick.
    JackpotRig r;
    r.m.bellcell = {0, 3, 4, 8, 0, 0};
    r.face.setTimerEnabled(timers::tmrbell, true);
    std::vector<int> frames;
    // 13 ticks cover two full frame cycles plus the start of a third.
    for (int i = 0; i < 13; ++i) {
        r.face.advance(100);
        frames.push_back(r.face.state(Ctl{"flasher", 4})->picture);
        EXPECT_EQ(r.face.state(Ctl{"flasher", 3})->picture, frames.back());
        EXPECT_EQ(r.face.state(Ctl{"flasher", 8})->picture, frames.back());
    }
    // Frames run 2 to 7 and wrap, so ticks 1, 7 and 13 show frame 2. Those are the ticks on which
    // the bell plays, giving the three plays checked below.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2}));
    EXPECT_EQ(r.litCells(), (std::set<int>{3, 4, 8}));
    EXPECT_EQ(r.face.state(Ctl{"flasher", 4})->pictureList, "morphing");
    EXPECT_EQ(r.journal.count("sound play sndbell"), 3);
    // The bell phase must not bring back the free-spin panel that the rig hid.
    EXPECT_FALSE(r.face.visible("panfreespin"));
}

TEST(JackpotBells, ABellCellOffItsReelShowsNoBell) {
    JackpotRig r;
    r.m.bellcell = {0, 4, 3, 10, 0, 0}; // each one belongs to another reel
    r.face.setTimerEnabled(timers::tmrbell, true);
    // Five ticks, so the overlays had several chances to be set.
    r.face.advance(500);
    EXPECT_TRUE(r.litCells().empty());
}

TEST(JackpotBells, SoundOffRingsNoBell) {
    JackpotRig r;
    r.g.soundonoff = kFalse;
    r.face.setTimerEnabled(timers::tmrbell, true);
    r.face.advance(2000);
    // Not even a stop is sent: with sound off, 20 bell ticks make no sound call at all.
    EXPECT_TRUE(r.sound.calls().empty());
}

TEST(JackpotBells, BoardSlidesInFromThirtyAndHandsOverAtFifty) {
    struct Case {
        i16 bellticks;
        bool shown;
        int top;
        bool handOver;
    };
    // bellticks is the count before the one tick run here. From 30 the board is shown at left 945,
    // and its top moves 123 per tick from -1810: 49 gives -1810 + 19 * 123 = 527, and 50 gives
    // 650. From 50 on, the bell timer stops, the decide timer starts with a 100 ms interval and
    // bellticks goes back to 0. The case for 53 shows the top still follows the formula past 50.
    const Case cases[] = {
        {29, false, 0, false},
        {30, true, -1810, false},
        {31, true, -1687, false},
        {49, true, 527, false},
        {50, true, 650, true},
        {53, true, 1019, true}, // the heartbeat got ahead: the board jumps
    };
    for (const Case& c : cases) {
        JackpotRig r;
        // A stale interval, so that the check below proves the hand-over sets 100 rather than
        // keeping what was there.
        r.face.setTimerInterval(timers::tmrdecidejackpot, 1600); // left by the last run
        r.m.bellticks = c.bellticks;
        r.face.setTimerEnabled(timers::tmrbell, true);
        r.face.advance(100);
        EXPECT_EQ(r.face.visible("jackpotframe"), c.shown) << c.bellticks;
        if (c.shown) {
            EXPECT_EQ(r.face.left("jackpotframe"), 945);
            EXPECT_EQ(r.face.top("jackpotframe"), c.top) << c.bellticks;
        }
        EXPECT_EQ(r.face.timerEnabled(timers::tmrbell), !c.handOver) << c.bellticks;
        EXPECT_EQ(r.face.timerEnabled(timers::tmrdecidejackpot), c.handOver) << c.bellticks;
        if (c.handOver) {
            EXPECT_EQ(r.m.bellticks, 0);
            EXPECT_EQ(r.face.timerInterval(timers::tmrdecidejackpot), 100);
        }
    }
}

// ---- ball run ----

TEST(JackpotBallRun, EachTrackPositionPlacesTheBallOnItsTile) {
    // Each position in turn, from a fresh rig. Starting one short, a single tick must advance
    // ballpos to p, move the ball control onto kTrack[p], mirror that in ballx/bally, show the
    // ball and hide the jackpot picture.
    for (int p = 1; p <= 16; ++p) {
        JackpotRig r;
        r.m.ballpos = static_cast<i16>(p - 1);
        r.face.setTimerEnabled(timers::tmrdecidejackpot, true);
        r.face.advance(100);
        EXPECT_EQ(r.m.ballpos, p);
        EXPECT_EQ(r.ball(), std::make_pair(kTrack[p].left, kTrack[p].top)) << p;
        EXPECT_EQ((std::pair<int, int>(r.m.ballx, r.m.bally)), r.ball()) << p;
        EXPECT_TRUE(r.face.visible("jackpotball11"));
        EXPECT_FALSE(r.face.visible("jackpotpicture"));
    }
}

// A stop on target must give prize and raise exactly the listed pool-won flag.
struct PrizeCase {
    int target;
    i32 prize;
    int grandwon, majorwon, minorwon;
};

class JackpotDecision : public testing::TestWithParam<PrizeCase> {};

TEST_P(JackpotDecision, TheTargetTileDecidesThePrize) {
    const PrizeCase& c = GetParam();
    JackpotRig r;
    r.m.bet = 5;
    r.m.lines = 7; // stake 35
    // Distinct pool amounts, so a pool prize can be told apart from a multiple and from the other
    // pools.
    r.g.grand = 2'345'678;
    r.g.major = 234'567;
    r.g.minor = 3'456;
    // The ball is one step short of its target in the slow phase.
    r.m.balldecided = 1;
    r.m.balltarget = static_cast<i16>(c.target);
    r.m.ballpos = static_cast<i16>(c.target - 1);
    // The slow phase waits 100 ms per tile number, so this is the interval while the ball stands
    // on target - 1. The one tick then lands on target and decides.
    r.m.ballinterval = static_cast<i16>(100 * (c.target - 1));
    r.face.setVisible("lbljackpotwon", true);
    r.face.setTimerEnabled(timers::tmrdecidejackpot, true);
    r.face.advance(100);

    EXPECT_EQ(r.g.jackpotprize, c.prize);
    EXPECT_EQ(r.g.grandwon, c.grandwon);
    EXPECT_EQ(r.g.majorwon, c.majorwon);
    EXPECT_EQ(r.g.minorwon, c.minorwon);
    // The multiples of the 35 stake are stored whatever the tile: 10, 20 and 30 times give 350,
    // 700 and 1050.
    EXPECT_EQ(r.m.betx10.number(), 350);
    EXPECT_EQ(r.m.betx20.number(), 700);
    EXPECT_EQ(r.m.betx30, 1050);
    // Neither paid nor reset yet.
    EXPECT_EQ(r.g.grand, 2'345'678);
    EXPECT_EQ(r.g.minor, 3'456);
    EXPECT_EQ(r.g.bank, 0);
    EXPECT_FALSE(r.face.visible("lbljackpotwon"));
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrdecidejackpot));
    EXPECT_TRUE(r.face.timerEnabled(timers::tmrshowjackpot));
    EXPECT_EQ(r.ball(), std::make_pair(kTrack[c.target].left, kTrack[c.target].top));
    // One start of the run clip for the step, a stop, then the jackpot sound.
    EXPECT_EQ(r.sound.calls(), (std::vector<std::string>{"sound loop sndwin601", "sound stop",
                                                         "sound play sndjackpot"}));
}

// Each prize follows kTrack's kind for the tile: X10 gives 350, X20 gives 700 and X30 gives 1050.
// The pool tiles (4 for grand, 6 and 11 for minor, 13 for major) give that pool's amount with its
// flag set.
INSTANTIATE_TEST_SUITE_P(Track, JackpotDecision,
                         testing::Values(PrizeCase{1, 700, 0, 0, 0}, PrizeCase{2, 350, 0, 0, 0},
                                         PrizeCase{3, 700, 0, 0, 0},
                                         PrizeCase{4, 2'345'678, 1, 0, 0},
                                         PrizeCase{5, 350, 0, 0, 0}, PrizeCase{6, 3'456, 0, 0, 1},
                                         PrizeCase{7, 350, 0, 0, 0}, PrizeCase{8, 1050, 0, 0, 0},
                                         PrizeCase{9, 700, 0, 0, 0}, PrizeCase{10, 350, 0, 0, 0},
                                         PrizeCase{11, 3'456, 0, 0, 1}, PrizeCase{12, 350, 0, 0, 0},
                                         PrizeCase{13, 234'567, 0, 1, 0},
                                         PrizeCase{14, 350, 0, 0, 0}, PrizeCase{15, 700, 0, 0, 0},
                                         PrizeCase{16, 1050, 0, 0, 0}));

// Stakes of 20 * 25 = 500 and 1 * 1 = 1 give multiples of 5000/10000/15000 and 10/20/30. Tile 8 is
// X30, so the prize equals the 30-times value.
TEST(JackpotDecision, MultiplesAtTheSmallestAndLargestStake) {
    struct Case {
        i16 bet, lines;
        i64 x10, x20;
        i16 x30;
    };
    const Case cases[] = {{20, 25, 5000, 10000, 15000}, {1, 1, 10, 20, 30}};
    for (const Case& c : cases) {
        JackpotRig r;
        r.m.bet = c.bet;
        r.m.lines = c.lines;
        r.m.balldecided = 1;
        r.m.balltarget = 8;
        r.m.ballpos = 7;
        r.face.setTimerEnabled(timers::tmrdecidejackpot, true);
        r.face.advance(100);
        EXPECT_EQ(r.m.betx10.number(), c.x10);
        EXPECT_EQ(r.m.betx20.number(), c.x20);
        EXPECT_EQ(r.m.betx30, c.x30);
        EXPECT_EQ(r.g.jackpotprize, c.x30);
    }
}

// Start position, drawn target and the fast-phase length, which is (16 - start) + 16 + 1. For
// example, start 9 gives 7 + 16 + 1 = 24.
struct RunCase {
    int start, target;
    int fastTicks; // ticks up to and including the first slow step
};
// Names the case in test output by its start and target.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << "start " << c.start << " target " << c.target;
}

class JackpotRun : public testing::TestWithParam<RunCase> {};

TEST_P(JackpotRun, RunsToTheEndThenALapThenSlowsDownOntoTheTarget) {
    const RunCase& c = GetParam();
    JackpotRig r;
    r.g.soundonoff = kFalse;
    r.m.bet = 1;
    r.m.lines = 1;
    r.m.ballpos = static_cast<i16>(c.start);
    // Queues the value that the feature's one random draw returns, so the target is fixed.
    r.random.push(c.target);
    r.face.setTimerEnabled(timers::tmrdecidejackpot, true);

    // Sample the ball every 100 ms until the decision.
    std::vector<int> visited; // track position per 100 ms
    // Track position the ball control stands on, or 0 if it is on no tile.
    const auto positionOf = [&] {
        for (int p = 1; p <= 16; ++p)
            if (r.ball() == std::make_pair(kTrack[p].left, kTrack[p].top)) return p;
        return 0;
    };
    // Stops at the decision, which enables the show timer; the 60 s limit bounds a run that never
    // decides.
    while (!r.face.timerEnabled(timers::tmrshowjackpot) && r.face.now() < 60'000) {
        r.face.advance(100);
        visited.push_back(positionOf());
    }
    ASSERT_TRUE(r.face.timerEnabled(timers::tmrshowjackpot));
    // Exactly one draw, over a range of 16.
    EXPECT_EQ(r.random.drawnRanges(), std::vector<int>{16});

    // Fast phase: start+1 .. 16, then 1 .. 16, then the first slow step on 1.
    std::vector<int> fast;
    for (int p = c.start + 1; p <= 16; ++p) fast.push_back(p);
    for (int p = 1; p <= 16; ++p) fast.push_back(p);
    fast.push_back(1);
    ASSERT_EQ(static_cast<int>(fast.size()), c.fastTicks);
    // Slow phase: the ball arrives on k and rests k - 1 more samples there.
    std::vector<int> expected = fast;
    for (int k = 1; k < c.target; ++k) {
        for (int i = 1; i < k; ++i) expected.push_back(k); // rest after arriving
        expected.push_back(k + 1);                         // next step
    }
    EXPECT_EQ(visited, expected);
    // Fast ticks cost 100 ms each. On tile k the slow phase waits 100 * k ms, so the steps onto
    // tiles 2 to target add 100 * (1 + ... + (target - 1)) = 50 * target * (target - 1). For start
    // 9 and target 4 this gives 2400 + 600 = 3000 ms.
    EXPECT_EQ(r.face.now(), 100 * c.fastTicks + 50 * c.target * (c.target - 1));
    // The interval set last is the one for the target tile.
    EXPECT_EQ(r.face.timerInterval(timers::tmrdecidejackpot), 100 * c.target);
    EXPECT_EQ(r.m.balltarget, c.target);
    EXPECT_EQ(r.m.balllaps, 1);
}

// Starts at both ends and in the middle, with targets on the first tile, the last tile and one in
// between. Start 16 makes the fast phase a single lap.
INSTANTIATE_TEST_SUITE_P(Starts, JackpotRun,
                         testing::Values(RunCase{16, 1, 17}, RunCase{1, 1, 32}, RunCase{1, 16, 32},
                                         RunCase{9, 4, 24}, RunCase{16, 16, 17}));

TEST(JackpotRun, RunClipRestartsEveryTickAndStopsEvenWithSoundOff) {
    JackpotRig r;
    r.m.ballpos = 14;
    r.random.push(2);
    r.face.setTimerEnabled(timers::tmrdecidejackpot, true);
    r.face.advance(2200); // 19 fast ticks, then a 100-ms rest on 1, then 2
    EXPECT_TRUE(r.face.timerEnabled(timers::tmrshowjackpot));
    // One clip start per ball step: 19 fast steps and the slow step onto 2.
    EXPECT_EQ(r.journal.count("sound loop sndwin601"), 20);

    JackpotRig quiet;
    quiet.g.soundonoff = kFalse;
    quiet.m.ballpos = 14;
    quiet.random.push(2);
    quiet.face.setTimerEnabled(timers::tmrdecidejackpot, true);
    quiet.face.advance(2200);
    // With sound off the stop is still sent, and it is the only sound call.
    EXPECT_EQ(quiet.sound.calls(), std::vector<std::string>{"sound stop"});
}

// ---- prize show and booking ----

class JackpotShow : public testing::Test {
  protected:
    JackpotRig r;
    // The state the decision leaves, for a given tile.
    void decided(int target, i32 prize) {
        // Sets the ball coordinates from kTrack for the target, the prize and the control states
        // that a decision leaves, then enables the show timer.
        r.m.balltarget = static_cast<i16>(target);
        r.m.ballx = static_cast<i16>(kTrack[target].left);
        r.m.bally = static_cast<i16>(kTrack[target].top);
        r.g.jackpotprize = prize;
        r.m.prizeunbooked = true; // as the ball's decision leaves it
        r.face.setVisible("jackpotframe", true);
        r.face.setVisible("jackpotball11", true);
        r.face.setVisible("jackpotpicture", false);
        r.face.setVisible("lbljackpotwon", false);
        r.face.setTimerEnabled(timers::tmrshowjackpot, true);
    }
};

TEST_F(JackpotShow, BallsSparkleInTurnOnTheWinningTile) {
    // Tile 7 is X10, so the caption reads the 10-times value set here.
    r.m.betx10 = EmptyOr(250);
    decided(7, 250);
    std::vector<std::string> order;
    // Exactly one of the three balls is visible per tick, always at the tile's position.
    for (int i = 0; i < 8; ++i) {
        r.face.advance(100);
        int shown = 0;
        std::string which;
        for (const char* b : {"jackpotball11", "jackpotball21", "jackpotball31"}) {
            if (!r.face.visible(b)) continue;
            ++shown;
            which = b;
            EXPECT_EQ(r.ball(b), std::make_pair(8350, 1300));
        }
        EXPECT_EQ(shown, 1);
        order.push_back(which);
    }
    // A four-tick cycle of 11, 21, 31, 11, so the first ball holds for two ticks at each wrap.
    EXPECT_EQ(order, (std::vector<std::string>{"jackpotball11", "jackpotball21", "jackpotball31",
                                               "jackpotball11", "jackpotball11", "jackpotball21",
                                               "jackpotball31", "jackpotball11"}));
    EXPECT_EQ(r.face.caption("lbljackpotwon"), "BET X 10  = 250");
    EXPECT_TRUE(r.face.visible("lbljackpotwon"));
    EXPECT_EQ(r.face.caption("LABWIN"), "250");
    // lblwin gives the amount as dollars of 100 units, with trailing zeros dropped: 250 reads $
    // 2.5.
    EXPECT_EQ(r.face.caption("lblwin"), "$ 2.5");
}

TEST_F(JackpotShow, PoolBannersCycleTheirThreeFramesFromWhereverTheyStood) {
    struct Case {
        int target;
        i16 prizeframe;
        std::vector<int> frames;
    };
    // Minor tiles 6 and 11 cycle frames 1 to 3, major tile 13 cycles frames 4 to 6, and grand tile
    // 4 cycles frames 7 to 9. Each tick shows the frame after prizeframe within the tile's group,
    // wrapping from the last frame to the first: major from 5 gives 6, 4, 5.
    const Case cases[] = {
        {6, 0, {1, 2, 3, 1, 2}},  {11, 2, {3, 1, 2, 3, 1}}, {13, 3, {4, 5, 6, 4, 5}},
        {13, 5, {6, 4, 5, 6, 4}}, {4, 9, {7, 8, 9, 7, 8}},  {4, 7, {8, 9, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        // A fresh rig per case, so frames do not carry over between cases.
        JackpotRig rr;
        rr.m.prizeframe = c.prizeframe;
        rr.m.balltarget = static_cast<i16>(c.target);
        rr.g.jackpotprize = 1;
        rr.face.setTimerEnabled(timers::tmrshowjackpot, true);
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            rr.face.advance(100);
            const auto* s = rr.face.state("jackpotpicture");
            EXPECT_EQ(s->pictureList, "jackpotwin");
            EXPECT_TRUE(s->visible);
            frames.push_back(s->picture);
        }
        EXPECT_EQ(frames, c.frames) << "tile " << c.target;
    }
}

// Stake and pools before the show, then, after booking, the bank, jackpotbank, the three pools and
// the captions to check.
struct BookingCase {
    const char* what;
    int target;
    i16 bet, lines;
    i32 grand, major, minor;
    // after
    i32 bank, jackpotbank, grandAfter, majorAfter, minorAfter;
    std::string caption; // lbljackpotwon, empty for a pool
    std::string poolLabel, poolCaption;
};
void PrintTo(const BookingCase& c, std::ostream* os) {
    *os << c.what;
}

class JackpotBooking : public testing::TestWithParam<BookingCase> {};

TEST_P(JackpotBooking, SixtyTicksThenBookAndResetTheWonPool) {
    const BookingCase& c = GetParam();
    JackpotRig r;
    // Bank 1000 and jackpotbank 50 make the booking visible: a pool win adds the prize to both,
    // while a multiple adds it to bank only.
    r.g.bank = 1000;
    r.g.jackpotbank = 50;
    r.g.grand = c.grand;
    r.g.major = c.major;
    r.g.minor = c.minor;
    r.m.bet = c.bet;
    r.m.lines = c.lines;
    // Three bells counted, which the booking must clear.
    r.m.bellcount = 3;
    // Run the decision for real so that prize and multiples come from the board.
    r.m.balldecided = 1;
    r.m.balltarget = static_cast<i16>(c.target);
    r.m.ballpos = static_cast<i16>(c.target - 1);
    r.face.setVisible("jackpotframe", true);
    r.face.setTimerEnabled(timers::tmrdecidejackpot, true);
    r.face.advance(100);
    const i32 prize = r.g.jackpotprize;

    // Up to the 59th show tick nothing is booked and the feature stays on screen.
    r.face.advance(5900); // 59 show ticks
    EXPECT_TRUE(r.face.timerEnabled(timers::tmrshowjackpot));
    EXPECT_TRUE(r.face.visible("jackpotframe"));
    EXPECT_EQ(r.g.bank, 1000);
    if (!c.caption.empty()) { EXPECT_EQ(r.face.caption("lbljackpotwon"), c.caption); }

    r.face.advance(100); // the 60th
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrshowjackpot));
    EXPECT_EQ(r.g.bank, c.bank);
    EXPECT_EQ(r.g.jackpotbank, c.jackpotbank);
    EXPECT_EQ(r.g.grand, c.grandAfter);
    EXPECT_EQ(r.g.major, c.majorAfter);
    EXPECT_EQ(r.g.minor, c.minorAfter);
    if (!c.poolLabel.empty()) { EXPECT_EQ(r.face.caption(Ctl{c.poolLabel}), c.poolCaption); }
    EXPECT_EQ(r.face.caption("PANELBANK"), std::to_string(c.bank));
    EXPECT_EQ(r.face.caption("LABWIN"), std::to_string(prize));
    // The booking hides every feature control and brings back the free-spin panel and the two
    // buttons the rig disabled.
    for (const char* hidden : {"jackpotball11", "jackpotball21", "jackpotball31", "jackpotframe",
                               "jackpotpicture", "lbljackpotwon"})
        EXPECT_FALSE(r.face.visible(hidden)) << hidden;
    EXPECT_TRUE(r.face.visible("panfreespin"));
    EXPECT_TRUE(r.face.enabled("btnopenmenu"));
    EXPECT_TRUE(r.face.enabled("btnoptions"));
    EXPECT_EQ(r.m.bellcount, 0);
    EXPECT_EQ(r.m.showticks, 0);
}

// Pools reset to a floor after a win: grand to 2,000,000, major to 200,000 and minor to 2,000,
// shown as $ 20000, $ 2000 and $ 20. A grand of 2,123,456 books 1000 + 2,123,456 = 2,124,456.
// Multiples leave the pools alone: a stake of 20 * 15 = 300 on X10 tile 2 pays 3000, even though
// the minor pool also holds 3000.
INSTANTIATE_TEST_SUITE_P(
    Prizes, JackpotBooking,
    testing::Values(
        BookingCase{"grand at the floor", 4, 1, 25, 2'000'000, 300'000, 5'000, 2'001'000, 2'000'050,
                    2'000'000, 300'000, 5'000, "", "lblgrand", "$ 20000"},
        BookingCase{"grand above the floor", 4, 1, 25, 2'123'456, 300'000, 5'000, 2'124'456,
                    2'123'506, 2'000'000, 300'000, 5'000, "", "lblgrand", "$ 20000"},
        BookingCase{"major", 13, 1, 25, 2'100'000, 250'050, 5'000, 251'050, 250'100, 2'100'000,
                    200'000, 5'000, "", "lblmajor", "$ 2000"},
        BookingCase{"minor at the floor", 6, 1, 25, 2'100'000, 250'000, 2'000, 3'000, 2'050,
                    2'100'000, 250'000, 2'000, "", "lblminor", "$ 20"},
        BookingCase{"second minor tile", 11, 1, 25, 2'100'000, 250'000, 2'345, 3'345, 2'395,
                    2'100'000, 250'000, 2'000, "", "lblminor", "$ 20"},
        // A multiple equal to a pool's amount is still a multiple.
        BookingCase{"10 x stake equal to the minor pool", 2, 20, 15, 2'100'000, 250'000, 3'000,
                    4'000, 50, 2'100'000, 250'000, 3'000, "BET X 10  = 3000", "", ""},
        BookingCase{"20 x stake", 15, 2, 3, 2'100'000, 250'000, 3'000, 1'120, 50, 2'100'000,
                    250'000, 3'000, "BET X 20  = 120", "", ""},
        BookingCase{"30 x stake", 16, 20, 25, 2'100'000, 250'000, 3'000, 16'000, 50, 2'100'000,
                    250'000, 3'000, "BET X 30  = 15000", "", ""}));

// Sixty show ticks. The autospin timer must come on for autoplay 10 and stay off for 0.
TEST_F(JackpotShow, AutoplayTimerRestartsOnlyWhenAutoplayIsOn) {
    for (i16 autoplay : {i16{0}, i16{10}}) {
        JackpotRig rr;
        rr.m.autoplay = autoplay;
        rr.m.balltarget = 2;
        rr.m.betx10 = EmptyOr(10);
        rr.g.jackpotprize = 10;
        rr.face.setTimerEnabled(timers::tmrshowjackpot, true);
        rr.face.advance(6000);
        EXPECT_EQ(rr.face.timerEnabled(timers::tmrautospin), autoplay == 10);
    }
}

// INT32_MAX - 5 + 2000 does not fit in 32 bits, so bank is left as it was. jackpotbank still takes
// 7 + 2000, and the feature still ends.
TEST_F(JackpotShow, ABankAdditionThatWouldOverflowIsSkipped) {
    r.g.bank = INT32_MAX - 5;
    r.g.jackpotbank = 7;
    decided(6, 2'000);
    r.g.minor = 2'000;
    r.face.advance(6000);
    EXPECT_EQ(r.g.bank, INT32_MAX - 5);
    EXPECT_EQ(r.g.jackpotbank, 2'007);
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrshowjackpot));
    EXPECT_TRUE(r.face.visible("panfreespin"));
}

// Two pending-events points run within the 60th tick. The journal order shows the buttons enabled
// first, then the bank caption with the 200,000 major booked onto a bank of 0, then the free-spin
// panel, and the reset major label last.
TEST_F(JackpotShow, PlatesAreEnabledBeforeTheBookingWithAPendingEventsPoint) {
    decided(13, 200'000);
    r.g.major = 200'000;
    r.face.advance(5900);
    const int before = r.face.processEventsCalls();
    r.face.advance(100);
    EXPECT_EQ(r.face.processEventsCalls() - before, 2);
    const auto& e = r.journal.entries();
    // Journal index of an entry, used only to compare order.
    const auto at = [&](const std::string& s) {
        return std::find(e.begin(), e.end(), s) - e.begin();
    };
    EXPECT_LT(at("enable btnoptions"), at("caption PANELBANK=200000"));
    EXPECT_LT(at("caption PANELBANK=200000"), at("show panfreespin"));
    EXPECT_LT(at("show panfreespin"), at("caption lblmajor=$ 2000"));
}

} // namespace
} // namespace velmora
