// The ways evaluation: one window at a time, and every window of the machine.
#include "spin/enumerate.hpp"
#include "spin/evaluate.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace velmora {
namespace {

constexpr i16 kLines[] = {1, 3, 7, 15, 25};

// Windows drawn at random stops over every ways setting. Evaluating a window
// again gives the same result once `spinwin` and `bridgewin` are back at 0,
// so each one can be evaluated in place over and over.
std::vector<GameState> drawnWindows(int count) {
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> stop(1, kStops);
    std::vector<GameState> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameState& s = out[static_cast<std::size_t>(i)];
        s.lines = kLines[i % 5];
        s.bet = 1;
        for (int r = 1; r <= kReels; ++r) recordReel(s, r, stop(gen));
    }
    return out;
}

// Few enough windows to stay in cache, as a window just drawn is.
constexpr int kWindows = 32;

void BM_EvaluateOneWindow(benchmark::State& state) {
    std::vector<GameState> windows = drawnWindows(kWindows);
    std::size_t i = 0;
    for (auto _ : state) {
        GameState& s = windows[i++ % kWindows];
        s.spinwin = 0;
        s.bridgewin = 0;
        WaysOutcome out = evaluateWays(s);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(s.spinwin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateOneWindow);

// Draw and evaluate all 22^5 windows at the five ways settings on one core.
void BM_EnumerateEveryWindow(benchmark::State& state) {
    i64 evaluated = 0;
    for (auto _ : state) {
        i64 units = 0;
        for (i16 lines : kLines) {
            GameState base;
            base.lines = lines;
            base.bet = 1;
            for (int stop1 = 1; stop1 <= kStops; ++stop1)
                forEachWindow(base, stop1, [&](GameState& s, const std::array<int, 6>&) {
                    evaluateWays(s);
                    units += s.spinwin;
                    ++evaluated;
                });
        }
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(evaluated);
}
BENCHMARK(BM_EnumerateEveryWindow)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace velmora
