// PAR sheet of the base game: exact figures over every stop combination at
// each ways setting, from the machine's own draw and evaluation.
//
//   build/tools/velmora_par [threads]
//
// Every stop of every reel is equally likely and the logo gate is a fair
// coin, so each figure is an exact ratio of counts over the 22^5 windows.
// The bet cancels out of every figure.
#include "common/reels.hpp"
#include "spin/enumerate.hpp"
#include "spin/evaluate.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

constexpr i16 kLines[] = {1, 3, 7, 15, 25};
constexpr int kWays[] = {3, 9, 27, 81, 243};
constexpr const char* kLevelNames[] = {"", "Dream Machine !!", "Loose", "Realistic"};

// Counts over the windows of one ways setting. Wins are in units of
// 1/lines of the stake (ways units plus the bridge multiple times lines),
// so every sum is a whole number.
struct Tally {
    i64 windows = 0;
    i64 waysUnits = 0;   // ways pays, bet units
    i64 bridgeTimes = 0; // bridge pays, multiples of the stake
    i64 hits = 0;        // any win
    i64 chain[6] = {};   // windows by bridge chain length
    // Split by the payout control: a "big" win is above twice the stake.
    i64 count[2] = {};    // [small, big]
    i64 winUnits[2] = {}; // win in 1/lines of the stake
    i64 awards[2] = {};   // chains of three reels or more
    i64 jackpots[2] = {}; // three bells in view with no award (before the logo gate)

    void add(const Tally& o) {
        windows += o.windows;
        waysUnits += o.waysUnits;
        bridgeTimes += o.bridgeTimes;
        hits += o.hits;
        for (int i = 0; i < 6; ++i) chain[i] += o.chain[i];
        for (int k = 0; k < 2; ++k) {
            count[k] += o.count[k];
            winUnits[k] += o.winUnits[k];
            awards[k] += o.awards[k];
            jackpots[k] += o.jackpots[k];
        }
    }
};

Tally tallyStop1(i16 lines, int stop1) {
    GameState base;
    base.lines = lines;
    base.bet = 1;
    base.bellkind = 1; // the logo counts; the gate's half is applied below
    Tally t;
    forEachWindow(base, stop1, [&](GameState& s, const std::array<int, 6>&) {
        const i16 bells = s.bellcount;
        const WaysOutcome out = evaluateWays(s);
        const i64 units = s.spinwin;
        const i64 times = kBridgeMultiple[out.chain];
        const i64 win = units + times * lines;
        const int big = win > 2 * lines ? 1 : 0;
        ++t.windows;
        t.waysUnits += units;
        t.bridgeTimes += times;
        t.hits += win > 0;
        ++t.chain[out.chain];
        ++t.count[big];
        t.winUnits[big] += win;
        t.awards[big] += out.chain >= 3;
        t.jackpots[big] += bells >= 3 && out.chain < 3;
    });
    return t;
}

Tally tallyLines(i16 lines, unsigned threads) {
    std::atomic<int> next{1};
    std::vector<Tally> parts(threads);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back([&, i] {
            for (int stop1; (stop1 = next.fetch_add(1)) <= kStops;)
                parts[i].add(tallyStop1(lines, stop1));
        });
    for (auto& th : pool) th.join();
    Tally all;
    for (const Tally& p : parts) all.add(p);
    return all;
}

void line(const std::string& what, long double value) {
    std::printf("  %-64s %.6Lf\n", what.c_str(), value);
}

void print(int li, const Tally& t) {
    const i16 lines = kLines[li];
    const long double n = static_cast<long double>(t.windows);
    std::printf("%d ways (lines %d): %lld windows\n", kWays[li], lines,
                static_cast<long long>(t.windows));
    line("return per unit stake, ways pays", t.waysUnits / (n * lines));
    line("return per unit stake, bridge pays", t.bridgeTimes / n);
    line("hit frequency", t.hits / n);
    line("free-game award, 3-reel chain (11 games)", t.chain[3] / n);
    line("free-game award, 4-reel chain (21 games)", t.chain[4] / n);
    line("free-game award, 5-reel chain (31 games)", t.chain[5] / n);
    line("win above twice the stake", t.count[1] / n);
    // At level p a big win stands when the payout draw is 1 (one in p) and is
    // otherwise drawn again, so each kept game is a small window with weight
    // p or a big one with weight 1.
    for (int p = 1; p <= 3; ++p) {
        const long double kept = static_cast<long double>(p) * t.count[0] + t.count[1];
        const std::string level = "payout level " + std::to_string(p) + " (" + kLevelNames[p] + ")";
        line("base-game return, " + level,
             (static_cast<long double>(p) * t.winUnits[0] + t.winUnits[1]) / (kept * lines));
        line("free-game award (any chain), " + level,
             (static_cast<long double>(p) * t.awards[0] + t.awards[1]) / kept);
        line("jackpot feature start, " + level,
             0.5L * (static_cast<long double>(p) * t.jackpots[0] + t.jackpots[1]) / kept);
    }
}

} // namespace

int main(int argc, char** argv) {
    unsigned threads = std::thread::hardware_concurrency();
    if (argc > 1) threads = static_cast<unsigned>(std::atoi(argv[1]));
    if (threads < 1) threads = 1;
    std::printf("Velmora base-game PAR sheet: every stop combination (22^5) at each ways\n"
                "setting; returns exclude the free games and jackpot prizes they start.\n\n");
    for (int li = 0; li < 5; ++li) {
        print(li, tallyLines(kLines[li], threads));
        std::printf("\n");
    }
    return 0;
}
