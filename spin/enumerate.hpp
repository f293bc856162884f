// Every window the draw can make, for the developer tools and benchmarks:
// each reel is recorded once per stop of the reels before it, and the
// callback gets a freshly drawn window to evaluate.
#pragma once

#include "common/reels.hpp"
#include "spin/draw.hpp"

#include <array>

namespace velmora {

// Calls f(GameState& window, const std::array<int, 6>& stops) for reel 1 at
// `stop1` and every stop of reels 2 to 5 (22^4 windows). Each window starts
// from `base` (its `lines`, `bet`, `freespins` and `bellkind` decide what the
// draw records) with the five reels recorded and nothing evaluated; the
// callback may change it freely.
template <class F> void forEachWindow(const GameState& base, int stop1, F&& f) {
    GameState level[5];
    level[1] = base;
    clearDrawRecords(level[1]);
    level[1].bellkind = base.bellkind; // the logo gate is the caller's
    recordReel(level[1], 1, stop1);
    std::array<int, 6> stops{0, stop1};
    GameState window;
    for (stops[2] = 1; stops[2] <= kStops; ++stops[2]) {
        level[2] = level[1];
        recordReel(level[2], 2, stops[2]);
        for (stops[3] = 1; stops[3] <= kStops; ++stops[3]) {
            level[3] = level[2];
            recordReel(level[3], 3, stops[3]);
            for (stops[4] = 1; stops[4] <= kStops; ++stops[4]) {
                level[4] = level[3];
                recordReel(level[4], 4, stops[4]);
                for (stops[5] = 1; stops[5] <= kStops; ++stops[5]) {
                    window = level[4];
                    recordReel(window, 5, stops[5]);
                    f(window, static_cast<const std::array<int, 6>&>(stops));
                }
            }
        }
    }
}

} // namespace velmora
