// Every stop combination at every ways setting, checked against an oracle
// that reads the fifteen visible cells straight off the strips: symbols and
// coins counted per reel, no combination codes.
#include "common/reels.hpp"
#include "spin/draw.hpp"
#include "spin/evaluate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// The five ways settings. At 1 only reel 1 counts all three rows, giving 3 ways. Each next setting
// opens the outer rows of one more reel: 9, 27, 81 and 243 ways at 25.
constexpr i16 kLines[] = {1, 3, 7, 15, 25};
// The bets spread over the combinations in runTask. The oracle uses the bet only in the cap-pair
// limit and the bridge pay.
constexpr i16 kBets[] = {1, 2, 5, 10, 20};

// ---- the oracle ----------------------------------------------------------

// Whether a row of a reel counts at a ways factor: the middle row always; the
// outer rows of reel k once the ways reach 3^k.
bool rowCounts(int reel, int row, i16 lines) {
    if (row == 2) return true;
    static constexpr i16 need[] = {0, 0, 3, 7, 15, 25};
    return lines >= need[reel];
}

int cellNumber(int reel, int row) {
    // Cells run serpentine: odd reels number top to bottom, even reels bottom to top. Example:
    // reel 2 row 1 gives 3 + 4 - 1 = 6, and reel 3 row 1 gives 6 + 1 = 7.
    const int base = (reel - 1) * 3;
    return reel % 2 == 1 ? base + row : base + 4 - row;
}

// What one reel's counted cells show.
struct ReelView {
    std::array<int, kPayingCount> ways{}; // 1 for the symbol, 1 more for a coin beside it
    bool scatter = false;                 // a counted bridge or coin
    std::array<int, 3> coinCells{};       // counted cells with a coin, 0 for none
};

ReelView viewReel(int reel, int stop, i16 lines) {
    ReelView v;
    bool coin = false;
    int n = 0;
    for (int row = 1; row <= 3; ++row) {
        if (!rowCounts(reel, row, lines)) continue;
        // Row 1 is the strip entry at the stop itself; rows 2 and 3 are the next two entries.
        const Symbol s = kStrips[reel][stop + row - 1];
        if (s == Symbol::coin) {
            coin = true;
            v.scatter = true;
            v.coinCells[n++] = cellNumber(reel, row);
        } else if (s == Symbol::bridge) {
            v.scatter = true;
        } else if (isPaying(s)) {
            v.ways[static_cast<int>(s)] += 1;
        }
    }
    // A counted coin adds one way to every paying symbol on this reel. So a symbol beside a coin
    // counts twice, and a reel showing only a coin still carries every symbol's span.
    if (coin)
        for (int& w : v.ways) w += 1;
    return v;
}

// Everything the oracle predicts for one combination. Arrays are indexed by reel or by cell
// number, so index 0 is unused.
struct Expected {
    std::array<i32, kPayingCount> pay{};
    i32 capPair = 0;
    i32 spinwin = 0;
    int chain = 0;
    i32 bridgewin = 0;
    std::array<i16, 6> landsound{};
    std::array<i16, 6> chainflag{};
    std::array<i16, 16> wildcell{};
    // for the coverage counts
    bool reel4Coin = false, reel4Cleared = false;
    // Largest multiplicity among paying spans of three reels or more.
    int maxMult = 0;
};

// Rebuilds what evaluateWays should produce from the per-reel views alone. reels[0] is unused, and
// reels[1] to reels[5] must be non-null. Symbol pays are in bet units.
Expected oracle(const std::array<const ReelView*, 6>& reels, i16 lines, i16 bet, bool inFeature) {
    // Pay per symbol by span. Rows follow paying-symbol order, columns the number of reels; only
    // columns 3 to 5 are nonzero.
    static constexpr int base[kPayingCount][6] = {
        {0, 0, 0, 10, 20, 40},     {0, 0, 0, 15, 20, 60},   {0, 0, 0, 20, 40, 100},
        {0, 0, 0, 20, 50, 100},    {0, 0, 0, 50, 100, 200}, {0, 0, 0, 100, 500, 1250},
        {0, 0, 0, 100, 200, 1000}, {0, 0, 0, 80, 150, 800}, {0, 0, 0, 500, 1000, 1500}};
    Expected e;
    int capSpan = 0, capMult = 1;
    for (int sym = 0; sym < kPayingCount; ++sym) {
        int span = 0, mult = 1;
        // The span grows from reel 1 while each next reel shows the symbol. The first reel without
        // it ends the span, so a symbol on reel 5 behind an empty reel 4 is not counted.
        // Multiplicity is the product of the reels' ways; e.g. ways 1, 2, 1, 2, 1 give 4.
        while (span < 5 && reels[span + 1]->ways[sym] > 0) {
            mult *= reels[span + 1]->ways[sym];
            ++span;
        }
        if (span >= 3) {
            e.pay[sym] = base[sym][span] * mult;
            e.maxMult = std::max(e.maxMult, mult);
        }
        e.spinwin += e.pay[sym];
        // The cap's span and multiplicity are kept for the two-of-a-kind pay below, which only a
        // span of exactly 2 gets.
        if (sym == static_cast<int>(Symbol::cap)) capSpan = span, capMult = mult;
    }
    for (int r = 1; r <= 5; ++r)
        for (int c : reels[r]->coinCells)
            if (c) e.wildcell[c] = 1;
    // Recorded before the cap pair may clear these flags, for the coverage counts.
    for (int c = 10; c <= 12; ++c) e.reel4Coin = e.reel4Coin || e.wildcell[c];
    if (capSpan == 2) {
        // The limit is checked against the win before the pair is added. With a lone four-reel K
        // paying 40 at multiplicity 1, bet 1 gives 40 <= 40, so reel 4's coin flags are cleared;
        // at bet 2, 80 > 40 keeps them.
        if (e.spinwin * bet <= 40 * capMult) {
            for (int c = 10; c <= 12; ++c) e.wildcell[c] = 0;
            e.reel4Cleared = e.reel4Coin;
        }
        e.capPair = 2 * capMult;
        e.pay[static_cast<int>(Symbol::cap)] = e.capPair;
        e.spinwin += e.capPair;
    }
    while (e.chain < 5 && reels[e.chain + 1]->scatter) ++e.chain;
    static constexpr int bridgeTimes[] = {0, 0, 0, 2, 10, 100};
    e.bridgewin = bridgeTimes[e.chain] * bet * lines;
    for (int r = 1; r <= e.chain; ++r) {
        // Each chained reel sounds, except in a feature, where only a full chain of five sounds.
        // Chain flags need three reels or more.
        if (!inFeature || e.chain == 5) e.landsound[r] = 1;
        if (e.chain >= 3) e.chainflag[r] = 1;
    }
    return e;
}

// ---- the comparison ------------------------------------------------------

struct Coverage {
    // How often the combinations reached each case worth covering; the test requires each count to
    // be nonzero.
    long combos = 0, pairCleared = 0, pairKept = 0, mult4 = 0, chain5 = 0, featureChain4 = 0,
         oddClocktower = 0;
};

struct Checker {
    std::vector<std::string> faults;
    long faultCount = 0;
    Coverage seen;

    // Every fault is counted, but only the first 20 messages are kept, each naming the ways
    // setting and the five stops.
    void fault(const std::string& what, i16 lines, const std::array<int, 6>& stops) {
        ++faultCount;
        if (faults.size() >= 20) return;
        std::ostringstream os;
        os << "lines " << lines << " stops";
        for (int r = 1; r <= 5; ++r) os << ' ' << stops[r];
        os << ": " << what;
        faults.push_back(os.str());
    }

    void check(const GameState& s, const WaysOutcome& out, const Expected& e, i16 lines,
               const std::array<int, 6>& stops) {
        ++seen.combos;
        // Member pointers in paying-symbol order, matching the rows of the oracle's base table.
        static constexpr SymTable GameState::*tables[kPayingCount] = {
            &GameState::symj,          &GameState::symq,       &GameState::symk,
            &GameState::symcap,        &GameState::symcoach,   &GameState::symsentry,
            &GameState::symclocktower, &GameState::symmailbox, &GameState::symmetrosign};
        for (int sym = 0; sym < kPayingCount; ++sym) {
            const std::string name(symbolName(static_cast<Symbol>(sym)));
            if (out.pay[sym] != e.pay[sym])
                fault(name + " pays " + std::to_string(out.pay[sym]) + ", want " +
                          std::to_string(e.pay[sym]),
                      lines, stops);
            // Each table's paid entry must hold kFixedOne exactly when the oracle pays that
            // symbol, and 0 otherwise.
            const Fixed paid = (s.*tables[sym])[kPaidEntry];
            if (paid != (e.pay[sym] > 0 ? kFixedOne : 0))
                fault(name + " paid flag " + std::to_string(paid), lines, stops);
        }
        if (out.capPair != e.capPair)
            fault("cap pair " + std::to_string(out.capPair) + ", want " + std::to_string(e.capPair),
                  lines, stops);
        if (s.spinwin != e.spinwin)
            fault("spinwin " + std::to_string(s.spinwin) + ", want " + std::to_string(e.spinwin),
                  lines, stops);
        if (out.chain != e.chain)
            fault("chain " + std::to_string(out.chain) + ", want " + std::to_string(e.chain), lines,
                  stops);
        if (s.bridgewin != e.bridgewin)
            fault("bridgewin " + std::to_string(s.bridgewin) + ", want " +
                      std::to_string(e.bridgewin),
                  lines, stops);
        for (int r = 1; r <= 5; ++r) {
            if (s.landsound[r] != e.landsound[r])
                fault("landsound" + std::to_string(r), lines, stops);
            if (out.chainflag[r] != e.chainflag[r])
                fault("chain" + std::to_string(r), lines, stops);
        }
        for (int c = 1; c <= 15; ++c) {
            if (s.wildcell[c] != e.wildcell[c])
                fault("wildcell " + std::to_string(c), lines, stops);
            // Inverts the serpentine numbering; e.g. cell 6 gives reel 2, k 3, row 1. A cell
            // outside the counted rows must be cleared in the bridge table and in every paying
            // table.
            const int reel = (c - 1) / 3 + 1;
            const int k = (c - 1) % 3 + 1;
            const int row = reel % 2 == 1 ? k : 4 - k;
            if (!rowCounts(reel, row, lines)) {
                bool clear = s.symbridge[c] == 0;
                for (auto t : tables) clear = clear && (s.*t)[c] == 0;
                if (!clear)
                    fault("masked cell " + std::to_string(c) + " not cleared", lines, stops);
            }
        }
        // Counts cap pairs that met a reel-4 coin, split by whether the limit cleared its flags,
        // so both outcomes are known to occur.
        if (e.capPair > 0 && e.reel4Coin) ++(e.reel4Cleared ? seen.pairCleared : seen.pairKept);
        if (e.maxMult == 4) ++seen.mult4;
        if (e.chain == 5) ++seen.chain5;
        // Read after evaluation: counts four-reel chains where freespins exceeds freespinsplayed.
        if (e.chain == 4 && s.freespins > s.freespinsplayed) ++seen.featureChain4;
        if (stops[3] == 16 && lines >= 7 && e.pay[static_cast<int>(Symbol::clocktower)] > 0)
            ++seen.oddClocktower;
    }
};

// One task: one ways setting and one stop of reel 1, every stop of reels 2-5.
void runTask(i16 lines, int stop1, const std::array<std::array<ReelView, 23>, 6>& views,
             Checker& checker) {
    // level[k] holds the state after reels 1 to k are drawn. Each inner loop copies its parent
    // level and draws one more reel instead of redrawing all five. level[0] carries only the ways
    // setting.
    GameState level[6];
    level[0].lines = lines;
    level[1] = level[0];
    recordReel(level[1], 1, stop1);
    // Index 0 of stops and reelViews is unused, so indices match reel numbers.
    std::array<int, 6> stops{0, stop1};
    std::array<const ReelView*, 6> reelViews{nullptr, &views[1][stop1]};
    for (int s2 = 1; s2 <= kStops; ++s2) {
        level[2] = level[1];
        recordReel(level[2], 2, s2);
        stops[2] = s2;
        reelViews[2] = &views[2][s2];
        for (int s3 = 1; s3 <= kStops; ++s3) {
            level[3] = level[2];
            recordReel(level[3], 3, s3);
            stops[3] = s3;
            reelViews[3] = &views[3][s3];
            for (int s4 = 1; s4 <= kStops; ++s4) {
                level[4] = level[3];
                recordReel(level[4], 4, s4);
                stops[4] = s4;
                reelViews[4] = &views[4][s4];
                for (int s5 = 1; s5 <= kStops; ++s5) {
                    GameState& s = level[5];
                    s = level[4];
                    recordReel(s, 5, s5);
                    stops[5] = s5;
                    reelViews[5] = &views[5][s5];
                    // Spread the bets and the feature state over the combinations.
                    const int mix = stop1 + 2 * s2 + 3 * s3 + 5 * s4 + 7 * s5;
                    s.bet = kBets[mix % 5];
                    const bool inFeature = (mix / 5) % 3 == 0;
                    // In a feature, 11 free spins with 4 played leaves the feature running;
                    // outside it both are 0.
                    s.freespins = inFeature ? 11 : 0;
                    s.freespinsplayed = inFeature ? 4 : 0;
                    const WaysOutcome out = evaluateWays(s);
                    checker.check(s, out, oracle(reelViews, lines, s.bet, inFeature), lines, stops);
                }
            }
        }
    }
}

TEST(EvaluationCrossCheck, EveryStopCombinationAtEveryWaysSetting) {
    // Views per ways-setting index, reel and stop. The inner size 23 leaves index 0 unused for
    // stops 1 to 22.
    std::array<std::array<std::array<ReelView, 23>, 6>, 5> views{};
    for (int li = 0; li < 5; ++li)
        for (int reel = 1; reel <= 5; ++reel)
            for (int stop = 1; stop <= kStops; ++stop)
                views[li][reel][stop] = viewReel(reel, stop, kLines[li]);

    const int tasks = 5 * kStops;
    std::atomic<int> next{0};
    // hardware_concurrency may report 0, so at least one thread runs.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Checker> checkers(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int task; (task = next.fetch_add(1)) < tasks;)
                runTask(kLines[task / kStops], task % kStops + 1, views[task / kStops],
                        checkers[t]);
        });
    for (auto& th : pool) th.join();

    // Merges the per-thread results. The message list stays capped at 20, while faultCount keeps
    // the full total.
    Checker all;
    for (const Checker& c : checkers) {
        all.faultCount += c.faultCount;
        for (const auto& f : c.faults)
            if (all.faults.size() < 20) all.faults.push_back(f);
        all.seen.combos += c.seen.combos;
        all.seen.pairCleared += c.seen.pairCleared;
        all.seen.pairKept += c.seen.pairKept;
        all.seen.mult4 += c.seen.mult4;
        all.seen.chain5 += c.seen.chain5;
        all.seen.featureChain4 += c.seen.featureChain4;
        all.seen.oddClocktower += c.seen.oddClocktower;
    }
    EXPECT_EQ(all.faultCount, 0);
    for (const auto& f : all.faults) ADD_FAILURE() << f;
    // Five ways settings times 22 stops on each of five reels gives 25,768,160 combinations, so no
    // task was skipped or run twice.
    EXPECT_EQ(all.seen.combos, 5L * 22 * 22 * 22 * 22 * 22);
    // The combinations reach the cases that matter.
    EXPECT_GT(all.seen.pairCleared, 0);
    EXPECT_GT(all.seen.pairKept, 0);
    EXPECT_GT(all.seen.mult4, 0);
    EXPECT_GT(all.seen.chain5, 0);
    EXPECT_GT(all.seen.featureChain4, 0);
    EXPECT_GT(all.seen.oddClocktower, 0);
}

} // namespace
} // namespace velmora
