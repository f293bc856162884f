/*
 * Checks evaluateWays against hand-built windows, and decodeCombo against given codes. Window
 * writes each cell the way the draw does. A symbol puts its reel code into its own table. A coin
 * puts its wild code into every paying table. Only for a cell the ways setting counts does it also
 * set the wild flag and add to the bridge-chain sum. Because coin and bridge read s.lines, the
 * constructor must set the setting before any cell is added. Each parameterised test copies its
 * case so evaluateWays can rewrite the state, then compares the win, paid flags, chain, bridge pay
 * and flag arrays.
 */
#include "common/reels.hpp"
#include "spin/evaluate.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// Row numbers as cellOf takes them.
constexpr int kTop = 1, kMid = 2, kBottom = 3;

// Indexes by the enum value, so only paying symbols, values 0 to kPayingCount - 1, may be passed,
// and the rows must follow their Symbol order.
SymTable GameState::*tableOf(Symbol s) {
    static constexpr SymTable GameState::*t[kPayingCount] = {
        &GameState::symj,          &GameState::symq,       &GameState::symk,
        &GameState::symcap,        &GameState::symcoach,   &GameState::symsentry,
        &GameState::symclocktower, &GameState::symmailbox, &GameState::symmetrosign};
    return t[static_cast<int>(s)];
}

// A window written cell by cell the way the draw writes it.
struct Window {
    GameState s;
    Window(i16 lines, i16 bet = 1) {
        s.lines = lines;
        s.bet = bet;
    }
    // Writes the reel's code as a fixed value into the symbol's own table and sets no flag. The
    // mask inside evaluateWays later decides whether the cell counts.
    Window& sym(Symbol x, int reel, int row = kMid) {
        (s.*tableOf(x))[cellOf(reel, row)] = fixed(kReelCode[reel]);
        return *this;
    }
    // Writes the reel's wild code into all paying tables, so the coin stands in for any symbol.
    // The wild flag and the reel's chain code go in only if the cell counts under s.lines.
    Window& coin(int reel, int row = kMid) {
        const int cell = cellOf(reel, row);
        for (int i = 0; i < kPayingCount; ++i) (s.*tableOf(Symbol(i)))[cell] = wildCode(reel);
        if (cellCounts(cell, s.lines)) {
            s.wildcell[cell] = 1;
            s.bridgechain = static_cast<i16>(s.bridgechain + kReelCode[reel]);
        }
        return *this;
    }
    // A bridge marks only the bridge table, and adds the reel's code to the chain sum when its
    // cell counts.
    Window& bridge(int reel, int row = kMid) {
        const int cell = cellOf(reel, row);
        s.symbridge[cell] = kFixedOne;
        if (cellCounts(cell, s.lines))
            s.bridgechain = static_cast<i16>(s.bridgechain + kReelCode[reel]);
        return *this;
    }
    // Writes any value, for codes that sym cannot make, such as the odd clocktower code the draw
    // puts in cell 9.
    Window& raw(Symbol x, int cell, Fixed value) {
        (s.*tableOf(x))[cell] = value;
        return *this;
    }
    // 11 free spins with 4 played puts the window inside a free-games feature.
    Window& feature() {
        s.freespins = 11;
        s.freespinsplayed = 4;
        return *this;
    }
};

struct WaysCase {
    const char* what;
    Window window;
    i32 units; // spinwin after the evaluation, bet units
    // Symbols whose paid entry must end at kFixedOne; every other paying symbol must stay 0.
    std::vector<Symbol> paid;
};

void PrintTo(const WaysCase& c, std::ostream* os) {
    *os << c.what;
}

class WaysPays : public testing::TestWithParam<WaysCase> {};

TEST_P(WaysPays, PaysTheSpanTimesTheMultiplicity) {
    WaysCase c = GetParam();
    evaluateWays(c.window.s);
    EXPECT_EQ(c.window.s.spinwin, c.units);
    for (int i = 0; i < kPayingCount; ++i) {
        const bool want = std::find(c.paid.begin(), c.paid.end(), Symbol(i)) != c.paid.end();
        EXPECT_EQ((c.window.s.*tableOf(Symbol(i)))[kPaidEntry], want ? kFixedOne : 0)
            << symbolName(Symbol(i));
    }
}

using S = Symbol;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Evaluation, WaysPays, testing::Values(
    WaysCase{"J three with reel 2 top at 3 ways", Window(1).sym(S::J, 1).sym(S::J, 2, kTop).sym(S::J, 3), 0, {}},
    WaysCase{"J three with reel 2 top at 9 ways", Window(3).sym(S::J, 1).sym(S::J, 2, kTop).sym(S::J, 3), 10, {S::J}},
    WaysCase{"coin stands in on reel 2", Window(25).sym(S::J, 1).coin(2).sym(S::J, 3), 10, {S::J}},
    WaysCase{"symbol and coin on reel 2 pay twice", Window(25).sym(S::J, 1).sym(S::J, 2, kTop).coin(2, kBottom).sym(S::J, 3), 20, {S::J}},
    WaysCase{"metrosign five with doubles on reels 2 and 4", Window(25).sym(S::metrosign, 1).sym(S::metrosign, 2).coin(2, kTop).sym(S::metrosign, 3).sym(S::metrosign, 4).coin(4, kBottom).sym(S::metrosign, 5), 6000, {S::metrosign}},
    WaysCase{"span stops at an empty reel 3", Window(25).sym(S::K, 1).sym(S::K, 2).sym(S::K, 4).sym(S::K, 5), 0, {}},
    WaysCase{"reel 5 behind an empty reel 4 pays three", Window(25).sym(S::Q, 1).sym(S::Q, 2).sym(S::Q, 3).sym(S::Q, 5, kBottom), 15, {S::Q}},
    WaysCase{"odd clocktower of reel 3 pays as any", Window(25).sym(S::clocktower, 1).sym(S::clocktower, 2).raw(S::clocktower, 9, 193000), 100, {S::clocktower}},
    WaysCase{"odd coach of reel 4 pays as any", Window(25).sym(S::coach, 1).sym(S::coach, 2).sym(S::coach, 3).raw(S::coach, 11, 229000), 100, {S::coach}},
    WaysCase{"four of a kind", Window(25).sym(S::sentry, 1, kTop).sym(S::sentry, 2).sym(S::sentry, 3).sym(S::sentry, 4), 500, {S::sentry}},
    WaysCase{"two symbols pay together", Window(25).sym(S::K, 1).sym(S::K, 2).sym(S::K, 3).sym(S::mailbox, 1, kTop).sym(S::mailbox, 2, kTop).sym(S::mailbox, 3, kTop), 100, {S::K, S::mailbox}},
    WaysCase{"cap five", Window(25).sym(S::cap, 1).sym(S::cap, 2).sym(S::cap, 3).sym(S::cap, 4).sym(S::cap, 5), 100, {S::cap}},
    WaysCase{"cap two of a kind", Window(25).sym(S::cap, 1).sym(S::cap, 2), 2, {S::cap}},
    WaysCase{"cap and coin on reel 2, two of a kind", Window(25).sym(S::cap, 1).sym(S::cap, 2).coin(2, kTop), 4, {S::cap}},
    WaysCase{"two of a kind pays the cap only", Window(25).sym(S::J, 1).sym(S::J, 2), 0, {}},
    WaysCase{"a code outside the sums pays nothing", Window(25).raw(S::K, 2, fixed(8)).raw(S::K, 5, fixed(7)).raw(S::K, 8, 1), 0, {}},
    WaysCase{"243 ways masks nothing", Window(25).sym(S::J, 1, kBottom).sym(S::J, 2, kTop).sym(S::J, 3, kBottom).sym(S::J, 4, kTop).sym(S::J, 5, kBottom), 40, {S::J}},
    WaysCase{"81 ways masks reel 5's outer rows", Window(15).sym(S::J, 1, kBottom).sym(S::J, 2, kTop).sym(S::J, 3, kBottom).sym(S::J, 4, kTop).sym(S::J, 5, kBottom), 20, {S::J}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. Two descriptions differing only in punctuation would get the same name.
        std::string n = info.param.what;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
// clang-format on

TEST(Evaluation, MaskClearsExcludedCellsInEveryTableAndTheirWildFlags) {
    Window w(1);
    w.sym(S::J, 2, kTop).bridge(3, kTop).sym(S::K, 5, kBottom);
    w.s.wildcell[12] = 1; // as if a coin stood in reel 4's top cell
    // Cell 4 is reel 2's bottom row: a bridge flag with no chain code added.
    w.s.symbridge[4] = kFixedOne;
    evaluateWays(w.s);
    for (int cell : {4, 6, 7, 9, 10, 12, 13, 15}) {
        EXPECT_EQ(w.s.symj[cell], 0) << cell;
        EXPECT_EQ(w.s.symk[cell], 0) << cell;
        EXPECT_EQ(w.s.symbridge[cell], 0) << cell;
        EXPECT_EQ(w.s.wildcell[cell], 0) << cell;
    }
    // With every written cell masked, the combination entries sum to 0.
    EXPECT_EQ(w.s.symj[kComboEntry], 0);
    EXPECT_EQ(w.s.symbridge[kComboEntry], 0);
}

TEST(Evaluation, CombinationCodeIsTheExactSum) {
    Window w(25);
    // The coins on reels 2 and 4 go into every table. So the clocktower sum holds all five codes,
    // while J's holds only the two wild codes.
    w.sym(S::clocktower, 1).coin(2).raw(S::clocktower, 9, 193000).coin(4).sym(S::clocktower, 5);
    evaluateWays(w.s);
    EXPECT_EQ(w.s.symclocktower[kComboEntry], 80000 + 115000 + 193000 + 229000 + 200000);
    EXPECT_EQ(w.s.symj[kComboEntry], 115000 + 229000);
}

TEST(Evaluation, DecodesTheTellingCodes) {
    struct Row {
        Fixed code;
        int span, mult;
    };
    // Each row gives a code and the span and multiplicity it must decode to. Code 0 gives span 0
    // and multiplicity 1.
    const Row rows[] = {{210000, 3, 1}, {410000, 3, 1}, {343000, 3, 1}, {518000, 3, 4},
                        {310000, 4, 1}, {847000, 4, 8}, {510000, 5, 1}, {1047000, 5, 8},
                        {80000, 1, 1},  {150000, 2, 1}, {265000, 2, 2}, {0, 0, 1}};
    for (const Row& r : rows) {
        const ComboDecode d = decodeCombo(r.code);
        EXPECT_EQ(d.span, r.span) << r.code;
        EXPECT_EQ(d.mult, r.mult) << r.code;
    }
    // Codes that are no reachable sum, among them a negative one and one above the largest, decode
    // to span -1.
    for (Fixed bad : {Fixed{1}, Fixed{90000}, Fixed{-80000}, Fixed{1048000}, Fixed{210500}})
        EXPECT_EQ(decodeCombo(bad).span, -1) << bad;
    // 72 codes pay three reels or more, 24 pay the cap's two of a kind.
    int three = 0, two = 0;
    // Scans every multiple of 1000 up to 1,100,000, so the two totals fix exactly how many codes
    // in that range decode to a span of 3 or more, and to 2.
    for (Fixed code = 0; code <= 1100000; code += 1000) {
        const ComboDecode d = decodeCombo(code);
        three += d.span >= 3;
        two += d.span == 2;
    }
    EXPECT_EQ(three, 72);
    EXPECT_EQ(two, 24);
}

struct ChainCase {
    const char* what;
    Window window;
    int chain;
    i32 bridgewin;
    // Indexed by reel, with entry 0 unused; an empty initialiser expects all zeros.
    std::array<i16, 6> landsound;
    std::array<i16, 6> chainflag;
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.what;
}

class BridgeChain : public testing::TestWithParam<ChainCase> {};

TEST_P(BridgeChain, PaysAndFlagsTheChainFromReel1) {
    ChainCase c = GetParam();
    const WaysOutcome out = evaluateWays(c.window.s);
    EXPECT_EQ(out.chain, c.chain);
    EXPECT_EQ(c.window.s.bridgewin, c.bridgewin);
    EXPECT_EQ(c.window.s.landsound, c.landsound);
    EXPECT_EQ(out.chainflag, c.chainflag);
    EXPECT_EQ(c.window.s.spinwin, 0); // the bridge pay is booked apart
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Evaluation, BridgeChain, testing::Values(
    ChainCase{"reels 1 3 4 5, none on 2", Window(25, 2).bridge(1).bridge(3).bridge(4).bridge(5), 1, 0, {0, 1, 0, 0, 0, 0}, {}},
    ChainCase{"reels 1 2 3 5", Window(25, 2).bridge(1).bridge(2).bridge(3).bridge(5), 3, 100, {0, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0}},
    ChainCase{"coin on reel 2 links the chain", Window(25, 1).bridge(1).coin(2).bridge(3), 3, 50, {0, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0}},
    ChainCase{"two reels", Window(7, 5).bridge(1, kTop).bridge(2), 2, 0, {0, 1, 1, 0, 0, 0}, {}},
    ChainCase{"four reels", Window(25, 20).bridge(1).bridge(2).bridge(3).coin(4), 4, 5000, {0, 1, 1, 1, 1, 0}, {0, 1, 1, 1, 1, 0}},
    ChainCase{"five reels at bet 20, 243 ways", Window(25, 20).bridge(1).bridge(2).bridge(3).bridge(4).bridge(5), 5, 50000, {0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
    ChainCase{"five reels in a feature", Window(25, 1).feature().bridge(1).bridge(2).bridge(3).bridge(4).bridge(5), 5, 2500, {0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
    ChainCase{"four reels in a feature", Window(25, 1).feature().bridge(1).bridge(2).bridge(3).bridge(4), 4, 250, {}, {0, 1, 1, 1, 1, 0}},
    ChainCase{"a bridge excluded by the ways", Window(3, 1).bridge(1).bridge(2).bridge(3, kTop), 2, 0, {0, 1, 1, 0, 0, 0}, {}},
    ChainCase{"no bridge on reel 1", Window(25, 1).bridge(2).bridge(3).bridge(4), 0, 0, {}, {}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
// clang-format on

TEST(Evaluation, CapPairClearsReel4WildFlagsOnlyForASmallWin) {
    // doubled adds a coin on reel 2's top row; cleared is the expected state of wildcell[10].
    struct Case {
        const char* what;
        i16 bet;
        bool withK;
        bool doubled;
        bool cleared;
        i32 units;
    };
    const Case cases[] = {
        {"pair alone at bet 20", 20, false, false, true, 2},
        // The coin of reel 4 carries the K to four reels.
        {"pair with K four at bet 1: 40 cents, the limit", 1, true, false, true, 42},
        {"pair with K four at bet 2: 80 cents", 2, true, false, false, 42},
        {"doubled pair with doubled K four at bet 1: 80 cents, the limit", 1, true, true, true, 84},
        {"doubled pair with doubled K four at bet 2: 160 cents", 2, true, true, false, 84},
    };
    for (const Case& c : cases) {
        Window w(25, c.bet);
        // Cap on reels 1 and 2 makes a two-reel span. The coin at reel 4's bottom row is cell 10,
        // the flag the limit may clear, and it also carries a K from reels 1 to 3 onto a fourth
        // reel.
        w.sym(S::cap, 1).sym(S::cap, 2).coin(4, kBottom);
        if (c.doubled) w.coin(2, kTop);
        // K four pays 40, or 80 when the reel 2 coin doubles it. The limit is 40 times the cap
        // multiplicity, so 40 and doubled 80 at bet 1 just reach it, while bet 2 passes it.
        if (c.withK) w.sym(S::K, 1, kTop).sym(S::K, 2, kBottom).sym(S::K, 3);
        const WaysOutcome out = evaluateWays(w.s);
        EXPECT_EQ(w.s.spinwin, c.units) << c.what;
        // The pair pays 2 per way and is added to spinwin, giving 42 or 84 together with the K.
        EXPECT_EQ(out.capPair, c.doubled ? 4 : 2) << c.what;
        EXPECT_EQ(w.s.wildcell[10], c.cleared ? 0 : 1) << c.what;
        EXPECT_EQ(w.s.symcap[kPaidEntry], kFixedOne) << c.what;
    }
}

} // namespace
} // namespace velmora
