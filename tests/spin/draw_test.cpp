#include "common/reels.hpp"
#include "platform/fake/rig.hpp"
#include "spin/draw.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using fake::Rig;

// One draw of a single reel into a cleared state.
GameState drawOne(int reel, int stop, i16 lines, i16 freespins = 0, i16 bellkind = 0) {
    GameState s;
    s.lines = lines;
    s.freespins = freespins;
    s.bellkind = bellkind;
    recordReel(s, reel, stop);
    return s;
}

struct CellCase {
    const char* what;
    int reel, stop;
    i16 lines, freespins, bellkind;
    // expectations
    const SymTable GameState::*table; // nullptr: none
    int entry;
    Fixed value;
    int wildcellIndex;
    i16 wildcellValue;
    i16 bridgecell; // of the reel
    i16 chain;
    i16 bellcell; // of the reel (reels 1..3)
    i16 bellcount;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.what;
}

class RecordCells : public testing::TestWithParam<CellCase> {};

TEST_P(RecordCells, RecordsTheVisibleCells) {
    const CellCase& c = GetParam();
    GameState s = drawOne(c.reel, c.stop, c.lines, c.freespins, c.bellkind);
    if (c.table) { EXPECT_EQ((s.*c.table)[c.entry], c.value); }
    if (c.wildcellIndex) { EXPECT_EQ(s.wildcell[c.wildcellIndex], c.wildcellValue); }
    EXPECT_EQ(s.bridgecell[c.reel], c.bridgecell);
    EXPECT_EQ(s.bridgechain, c.chain);
    if (c.reel <= 3) { EXPECT_EQ(s.bellcell[c.reel], c.bellcell); }
    EXPECT_EQ(s.bellcount, c.bellcount);
    EXPECT_EQ(s.reeltop[c.reel], -1875 * c.stop);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Strips, RecordCells,
    testing::Values(
        CellCase{"reel1 stop1 bridge top", 1, 1, 1, 0, 0, &GameState::symbridge, 1, 10000, 0, 0, 1, 8, 0, 0},
        CellCase{"reel1 stop1 J middle", 1, 1, 1, 0, 0, &GameState::symj, 2, 80000, 0, 0, 1, 8, 0, 0},
        CellCase{"reel1 stop1 K bottom", 1, 1, 25, 0, 0, &GameState::symk, 3, 80000, 0, 0, 1, 8, 0, 0},
        CellCase{"reel2 coin top at 3 ways", 2, 2, 1, 0, 0, &GameState::symmailbox, 6, 115000, 6, 0, 0, 0, 0, 0},
        CellCase{"reel2 coin top at 9 ways", 2, 2, 3, 0, 0, &GameState::symq, 6, 115000, 6, 1, 0, 7, 0, 0},
        CellCase{"reel2 coin middle", 2, 1, 1, 0, 0, &GameState::symcap, 5, 115000, 5, 1, 0, 7, 0, 0},
        CellCase{"reel4 coin middle 3 ways", 4, 10, 1, 0, 0, &GameState::symj, 11, 229000, 11, 1, 0, 10, 0, 0},
        CellCase{"reel4 coin middle 243 ways", 4, 10, 25, 0, 0, &GameState::symk, 11, 229000, 11, 1, 0, 10, 0, 0},
        CellCase{"reel3 bridge middle", 3, 18, 1, 0, 0, &GameState::symbridge, 8, 10000, 0, 0, 8, 6, 0, 0},
        CellCase{"reel3 bridge bottom, not counted", 3, 17, 3, 0, 0, &GameState::symbridge, 9, 10000, 0, 0, 0, 0, 0, 0},
        CellCase{"reel3 bridge bottom, counted", 3, 17, 7, 0, 0, &GameState::symbridge, 9, 10000, 0, 0, 9, 6, 0, 0},
        CellCase{"reel3 stop16 odd clocktower", 3, 16, 25, 0, 0, &GameState::symclocktower, 9, 193000, 9, 0, 0, 0, 0, 0},
        CellCase{"reel3 stop17 plain clocktower", 3, 17, 25, 0, 0, &GameState::symclocktower, 8, 60000, 0, 0, 9, 6, 0, 0},
        CellCase{"reel4 stop3 odd coach", 4, 3, 25, 0, 0, &GameState::symcoach, 11, 229000, 11, 0, 0, 0, 0, 0},
        CellCase{"reel4 stop2 plain coach", 4, 2, 25, 0, 0, &GameState::symcoach, 10, 100000, 0, 0, 0, 0, 0, 0},
        CellCase{"reel2 bell bottom at 3 ways", 2, 3, 1, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 4, 1},
        CellCase{"reel1 bell in free games", 1, 5, 25, 3, 0, nullptr, 0, 0, 0, 0, 0, 0, 1, 0},
        CellCase{"reel3 logo bottom, gate open", 3, 12, 25, 0, 1, nullptr, 0, 0, 0, 0, 0, 0, 9, 1},
        CellCase{"reel3 logo middle, gate shut", 3, 13, 25, 0, 2, nullptr, 0, 0, 0, 0, 0, 0, 8, 0},
        CellCase{"reel3 logo top in free games", 3, 14, 25, 2, 1, nullptr, 0, 0, 0, 0, 0, 0, 7, 0},
        CellCase{"reel5 stop22", 5, 22, 25, 0, 0, &GameState::symmailbox, 15, 200000, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
// clang-format on

TEST(Strips, NoWindowShowsASymbolTwiceOnOneReel) {
    for (int reel = 1; reel <= kReels; ++reel)
        for (int stop = 1; stop <= kStops; ++stop) {
            Symbol a = shownAt(reel, stop, 1), b = shownAt(reel, stop, 2),
                   c = shownAt(reel, stop, 3);
            EXPECT_TRUE(a != b && b != c && a != c) << "reel " << reel << " stop " << stop;
            int specials = 0;
            for (Symbol x : {a, b, c}) specials += (x == Symbol::bridge || x == Symbol::coin);
            EXPECT_LE(specials, 1) << "reel " << reel << " stop " << stop;
        }
}

TEST(Cells, SerpentineNumbering) {
    EXPECT_EQ(cellOf(1, 1), 1);
    EXPECT_EQ(cellOf(2, 1), 6);
    EXPECT_EQ(cellOf(2, 3), 4);
    EXPECT_EQ(cellOf(3, 1), 7);
    EXPECT_EQ(cellOf(4, 1), 12);
    EXPECT_EQ(cellOf(5, 3), 15);
    for (int cell = 1; cell <= kCells; ++cell)
        EXPECT_EQ(cellOf(reelOfCell(cell), rowOfCell(cell)), cell);
}

// The whole chain through the machine: reset, six draws in order, checkwin.
TEST(SpinChain, ResetsThePreviousGameThenDrawsSixTimes) {
    Rig rig;
    rig.m.lines = 25;
    rig.m.symj[16] = 123;
    rig.m.symcap[17] = 1;
    rig.m.wildcell[11] = 1;
    rig.m.bellframe = 4;
    for (int i = 1; i <= 15; ++i) rig.face.setVisible(Ctl{"flasher", i}, true);
    rig.face.setVisible("pannomoney", true);
    rig.face.setEnabled("btndouble", true);
    for (auto t : {"Timerscatter", "Timerflash", "timerballflash", "Timerrespin", "Tmrtick",
                   "Timerwincounter", "tmrautospin"})
        rig.face.setTimerEnabled(t, true);
    // A timer tick at the reset's pending-events point sees the cleared tables.
    rig.face.advance(100);
    // The roll-up's own tick ended its empty count; the reset must not touch it.
    rig.face.setTimerEnabled("Timerwincounter", true);
    rig.journal.clear();
    const int pendingCallsBefore = rig.face.processEventsCalls();

    // reel1, reel2, gate, reel3, reel4, reel5, then checkwin's payout draw
    rig.random.push({1, 2, 1, 18, 10, 22, 1});
    spinreel1(rig.m);

    EXPECT_EQ(rig.random.remaining(), 0u);
    EXPECT_EQ(rig.random.drawnRanges(), (std::vector<int>{22, 22, 2, 22, 22, 22, 1}));
    EXPECT_FALSE(rig.face.visible("pannomoney"));
    EXPECT_FALSE(rig.face.enabled("btndouble"));
    for (auto t : {"Timerscatter", "Timerflash", "timerballflash", "Timerrespin", "Tmrtick"})
        EXPECT_EQ(rig.journal.count(std::string("timer ") + t + " off"), 1) << t;
    // After the reels stop the heartbeat runs again and the coins animate; at
    // bet 0 nothing pays, so nothing flashes.
    for (auto t : {"Tmrtick", "timerballflash"}) EXPECT_TRUE(rig.face.timerEnabled(t)) << t;
    for (auto t : {"Timerscatter", "Timerflash"}) EXPECT_FALSE(rig.face.timerEnabled(t)) << t;
    EXPECT_TRUE(rig.face.timerEnabled("Timerwincounter"));
    EXPECT_TRUE(rig.face.timerEnabled("tmrautospin"));
    for (int i = 1; i <= 15; ++i) EXPECT_FALSE(rig.face.visible(Ctl{"flasher", i}));
    EXPECT_EQ(rig.journal.count("sound stop"), 1);
    // The code of this window alone (8 + 11.5 + 22.9 + 10 + 20): the old 123 was cleared.
    EXPECT_EQ(rig.m.symj[16], 724000);
    EXPECT_EQ(rig.m.symcap[17], 0);
    EXPECT_EQ(rig.m.bellframe, 0);
    // Stops: 1, 2, 18, 10, 22 -> bridge on reel 1, coin on 2 (top) and 4, bridge on 3.
    EXPECT_EQ(rig.m.stop[3], 18);
    EXPECT_EQ(rig.m.bellkind, 1);
    EXPECT_EQ(rig.m.bridgechain, 8 + 7 + 6 + 10);
    EXPECT_EQ(rig.m.wildcell[6], 1);
    EXPECT_EQ(rig.m.wildcell[11], 1);
    EXPECT_EQ(rig.m.reeltop[5], -41250);
    // Flags hidden only after the pending-events point.
    const auto& e = rig.journal.entries();
    auto pos = [&](const std::string& s) { return std::find(e.begin(), e.end(), s) - e.begin(); };
    EXPECT_LT(pos("sound stop"), pos("hide flasher(1)"));
    // The chain of four reels then awards free games, which restarts the respin.
    EXPECT_LT(pos("timer Timerrespin off"), pos("sound stop"));
    // The reset's pending-events point, then checkwin's after the credit captions.
    EXPECT_EQ(rig.face.processEventsCalls() - pendingCallsBefore, 2);
}

TEST(SpinChain, FreeGamesForceTheLogoGateShut) {
    Rig rig;
    rig.m.lines = 25;
    rig.m.freespins = 5;
    // bells on reels 1 and 2, logo on reel 3; then the multiplier and payout draws
    rig.random.push({5, 18, 1, 12, 1, 1, 15, 1});
    spinreel1(rig.m);
    EXPECT_EQ(rig.m.bellkind, 2);
    EXPECT_EQ(rig.m.bellcount, 0);
    EXPECT_EQ(rig.m.bellcell[1], 1);
    EXPECT_EQ(rig.m.bellcell[2], 6);
    EXPECT_EQ(rig.m.bellcell[3], 9);
}

TEST(SpinChain, ThreeBellsCountOutsideFreeGames) {
    Rig rig;
    rig.m.lines = 1;
    // six draws, the payout draw, then the ball's start position
    rig.random.push({5, 18, 1, 12, 1, 1, 1, 7});
    spinreel1(rig.m);
    EXPECT_EQ(rig.m.bellcell[1], 1);
    EXPECT_EQ(rig.m.bellcell[2], 6);
    EXPECT_EQ(rig.m.bellcell[3], 9);
    // The three bells started the jackpot feature, which clears the count.
    EXPECT_TRUE(rig.face.timerEnabled("tmrbell"));
    EXPECT_EQ(rig.m.bellcount, 0);
}

} // namespace
} // namespace velmora
