#include "common/controls.hpp"
#include "presentation/flash.hpp"
#include "tests/presentation/presentation_rig.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

namespace velmora {
namespace {

using test::PresentationRig;

// Table code of a cell: its reel's code.
Fixed reelCodeOf(int cell) {
    return fixed(kReelCode[reelOfCell(cell)]);
}

// Writes a symbol's cells (reel codes, or a given code) and its combination
// code as the evaluation leaves them; `paid` sets entry 17.
void setSymbol(SymTable& t, std::map<int, Fixed> cells, bool paid = true) {
    t = SymTable{};
    for (auto [c, v] : cells) {
        t[c] = v;
        t[kComboEntry] += v;
    }
    t[kPaidEntry] = paid ? kFixedOne : 0;
}
void setSymbol(SymTable& t, std::initializer_list<int> cells) {
    std::map<int, Fixed> m;
    for (int c : cells) m[c] = reelCodeOf(c);
    setSymbol(t, m);
}

struct Named {
    const char* name;
    SymTable GameState::*table;
    std::set<int> cells;
};

// Nine paying symbols on distinct cell sets so that each lit set names its
// symbol.
const std::vector<Named>& nineSymbols() {
    static const std::vector<Named> v{
        {"J", &GameState::symj, {1, 4, 7}},
        {"K", &GameState::symk, {2, 5, 8}},
        {"cap", &GameState::symcap, {3, 6, 9}},
        {"mailbox", &GameState::symmailbox, {1, 5, 9}},
        {"clocktower", &GameState::symclocktower, {3, 5, 7}},
        {"Q", &GameState::symq, {2, 4, 9}},
        {"sentry", &GameState::symsentry, {1, 6, 8}},
        {"coach", &GameState::symcoach, {2, 6, 7}},
        {"metrosign", &GameState::symmetrosign, {3, 4, 8}},
    };
    return v;
}

// Ticks the flashing and writes, per tick, the symbol whose cells are lit or
// "-" when nothing is.
std::string runFlash(PresentationRig& r, int ticks) {
    r.face.setTimerEnabled(timers::Timerflash, true);
    std::ostringstream out;
    for (int i = 0; i < ticks; ++i) {
        r.face.advance(100);
        const std::set<int> lit = r.litCells();
        std::string name = lit.empty() ? "-" : "?";
        for (const Named& n : nineSymbols())
            if (n.cells == lit) name = n.name;
        out << (i ? " " : "") << name;
    }
    return out.str();
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + s;
    return out;
}

struct SequenceCase {
    const char* what;
    std::vector<const char*> paid;
    i16 flashphase, flashtick;
    int ticks;
    std::string expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.what;
}

class FlashSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(FlashSequence, LightsPaidSymbolsInCycleOrder) {
    const SequenceCase& c = GetParam();
    PresentationRig r;
    for (const Named& n : nineSymbols()) {
        for (const char* p : c.paid) {
            if (std::string(p) != n.name) continue;
            std::map<int, Fixed> cells;
            for (int cell : n.cells) cells[cell] = reelCodeOf(cell);
            setSymbol(r.m.*n.table, cells);
        }
    }
    r.m.flashphase = c.flashphase;
    r.m.flashtick = c.flashtick;
    EXPECT_EQ(runFlash(r, c.ticks), c.expected);
}

const std::string kAllNineCycle = [] {
    std::string s;
    for (const Named& n : nineSymbols()) {
        const std::string x = n.name;
        s += (s.empty() ? "" : " ") + x + " " + x + " - " + x + " " + x + " -";
    }
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Cycles, FlashSequence,
    testing::Values(
        SequenceCase{"only J", {"J"}, 1, 0, 24, "J J - J J - - - - J J - J J - J J - J J - - - -"},
        SequenceCase{
            "only metrosign", {"metrosign"}, 1, 0, 30, repeat("metrosign metrosign -", 10)},
        SequenceCase{"cap and coach",
                     {"cap", "coach"},
                     1,
                     0,
                     28,
                     "cap cap - cap cap - coach coach - coach coach - - - - "
                     "cap cap - cap cap - coach coach - coach coach - cap"},
        SequenceCase{
            "all nine, two cycles of 54 ticks",
            {"J", "K", "cap", "mailbox", "clocktower", "Q", "sentry", "coach", "metrosign"},
            1,
            0,
            108,
            kAllNineCycle + " " + kAllNineCycle},
        SequenceCase{"nothing paid", {}, 1, 0, 9, repeat("-", 9)},
        // The very first tick after the window was created is a show step on J
        // that takes the phase to 1: J gets three show steps.
        SequenceCase{
            "fresh window, only J", {"J"}, 0, 0, 18, "J J - J J - J J - J J - J J - - - -"},
        // A new game goes on from the kept step and phase: here a hide step
        // in the middle of the mailbox group.
        SequenceCase{"kept phase in the middle of a group",
                     {"J", "mailbox"},
                     15,
                     2,
                     16,
                     "- mailbox mailbox - J J - J J - mailbox mailbox - mailbox mailbox -"},
        // A phase left at 37 by the last metrosign step folds back to 1.
        SequenceCase{"phase 37 folds back", {"J"}, 37, 0, 6, "J J - J J -"}));

class Flash : public testing::Test {
  protected:
    PresentationRig r;
    void tickTimes(int n) {
        r.face.setTimerEnabled(timers::Timerflash, true);
        r.face.advance(100 * n);
    }
};

TEST_F(Flash, ThreeOfAKindDoesNotLightTheSymbolOnReelFive) {
    // J on reels 1, 2, 3 and 5 (code 41): a three-reel combination.
    setSymbol(r.m.symj, {2, 5, 8, 14});
    r.m.flashphase = 1;
    tickTimes(1);
    EXPECT_EQ(r.litCells(), (std::set<int>{2, 5, 8}));
}

TEST_F(Flash, FiveOfAKindLightsAllFiveReels) {
    setSymbol(r.m.symmetrosign, {1, 6, 7, 12, 15});
    r.m.flashphase = 33;
    tickTimes(1);
    EXPECT_EQ(r.litCells(), (std::set<int>{1, 6, 7, 12, 15}));
}

struct CapPairCase {
    const char* what;
    std::map<int, Fixed> cells;
    std::vector<int> wild;
    std::set<int> lit;
};
void PrintTo(const CapPairCase& c, std::ostream* os) {
    *os << c.what;
}

class FlashLitCells : public testing::TestWithParam<CapPairCase> {};

TEST_P(FlashLitCells, LightsThePlainCellsWithinTheSpan) {
    const CapPairCase& c = GetParam();
    PresentationRig r;
    setSymbol(r.m.symcap, c.cells);
    for (int w : c.wild) r.m.wildcell[w] = 1;
    r.m.flashphase = 9;
    r.face.setTimerEnabled(timers::Timerflash, true);
    r.face.advance(100);
    // Wild overlays are never touched by the flashing: still hidden here.
    EXPECT_EQ(r.litCells(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Cap, FlashLitCells,
    testing::Values(
        CapPairCase{"pair with a coin alone on reel 2", {{2, 80000}, {5, 115000}}, {5}, {2}},
        CapPairCase{
            "pair with cap and coin on reel 2", {{2, 80000}, {4, 70000}, {5, 115000}}, {5}, {2, 4}},
        // A coin whose wild flag the evaluation cleared counts as a plain cell.
        CapPairCase{"four with an unflagged coin on reel 4",
                    {{1, 80000}, {6, 70000}, {8, 60000}, {11, 229000}},
                    {},
                    {1, 6, 8, 11}},
        CapPairCase{"four with a flagged coin on reel 4",
                    {{1, 80000}, {6, 70000}, {8, 60000}, {11, 229000}},
                    {11},
                    {1, 6, 8}}));

TEST_F(Flash, HideStepLeavesWildOverlaysAndPutsTheBellBackOnTheLogo) {
    setSymbol(r.m.symk, {1, 5, 9});
    r.m.wildcell[11] = 1;
    r.face.setVisible(Ctl{"flasher", 11}, true); // the coin animation's overlay
    r.m.bellcell[3] = 7;
    r.m.bellkind = 1;
    r.m.bellcell[1] = 2; // a swinging bell of the jackpot feature
    r.face.setVisible(Ctl{"flasher", 2}, true);
    r.m.flashphase = 5;
    tickTimes(2); // show, hold
    EXPECT_EQ(r.litCells(), (std::set<int>{1, 2, 5, 9, 11}));
    tickTimes(1); // hide
    EXPECT_EQ(r.litCells(), (std::set<int>{7, 11}));
    const auto* logo = r.face.state(Ctl{"flasher", 7});
    EXPECT_EQ(logo->pictureList, "morphing");
    EXPECT_EQ(logo->picture, 1);
}

TEST_F(Flash, BridgeOnlyGameLightsNothingAndShowsTheStarredBell) {
    r.m.bellcell[3] = 9;
    r.m.bellkind = 2;
    r.face.setVisible(Ctl{"flasher", 3}, true); // a bridge frame from Timerscatter
    r.m.flashphase = 1;
    tickTimes(2);
    EXPECT_TRUE(r.face.visible(Ctl{"flasher", 3}));
    tickTimes(1);
    EXPECT_EQ(r.litCells(), (std::set<int>{9}));
    EXPECT_EQ(r.face.state(Ctl{"flasher", 9})->picture, 8);
    EXPECT_EQ(r.m.flashphase, 1);
}

TEST_F(Flash, HoldStepTouchesNothingAndStoppingKeepsTheLitCells) {
    setSymbol(r.m.symq, {3, 4, 9});
    r.m.flashphase = 21;
    tickTimes(1);
    r.journal.clear();
    tickTimes(1);
    EXPECT_TRUE(r.journal.withPrefix("show").empty());
    EXPECT_TRUE(r.journal.withPrefix("hide").empty());
    // A bet change stops the timer: what is lit stays lit, and the cycle
    // resumes at the kept step when the timer runs again.
    r.face.setTimerEnabled(timers::Timerflash, false);
    r.face.advance(1000);
    EXPECT_EQ(r.litCells(), (std::set<int>{3, 4, 9}));
    EXPECT_EQ(r.m.flashtick, 2);
    tickTimes(1);
    EXPECT_TRUE(r.litCells().empty());
}

TEST_F(Flash, TheFlashingNeverSetsAPicture) {
    setSymbol(r.m.symj, {1, 4, 7});
    setSymbol(r.m.symcoach, {2, 6, 8, 10});
    r.m.bellcell[3] = 0;
    tickTimes(40);
    EXPECT_TRUE(r.journal.withPrefix("picture").empty());
}

TEST(FlashSpan, CodesDecodeToTheirReelSpan) {
    struct Case {
        double code;
        int span;
    };
    const Case cases[] =
        {
            {0, 0},     {8, 1},    {15, 2},   {19.5, 2}, {45, 2},   {21, 3},
            {41, 3},    {34.3, 3}, {51.8, 3}, {31, 4},   {84.7, 4}, {51, 5},
            {104.7, 5}, {7, 0},    {13, 0},   {3.5, 0}, // no reel-1 part, or no sum of parts
        };
    for (const Case& c : cases) {
        const Fixed code = static_cast<Fixed>(c.code * 10000 + 0.5);
        EXPECT_EQ(spanOfCode(code), c.span) << c.code;
    }
}

} // namespace
} // namespace velmora
