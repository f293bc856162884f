// The pay table: what each symbol pays, and the bridge scatter's pays. Plain
// data, read by the evaluation and by the pay-table picture alike.
#pragma once

#include "common/reels.hpp"
#include "common/types.hpp"

#include <array>

namespace velmora {

// Base pays in units of the bet, by symbol (Symbol order) and by the number
// of reels in the span (index 3 to 5; index 2 is the cap's two of a kind).
// clang-format off
inline constexpr std::array<std::array<i32, kReels + 1>, kPayingCount> kPayTable{{
    {0, 0, 0, 10, 20, 40},      // J
    {0, 0, 0, 15, 20, 60},      // Q
    {0, 0, 0, 20, 40, 100},     // K
    {0, 0, 2, 20, 50, 100},     // cap
    {0, 0, 0, 50, 100, 200},    // coach
    {0, 0, 0, 100, 500, 1250},  // sentry
    {0, 0, 0, 100, 200, 1000},  // clocktower
    {0, 0, 0, 80, 150, 800},    // mailbox
    {0, 0, 0, 500, 1000, 1500}, // metrosign
}};
// clang-format on

// Bridge pay as a multiple of the stake by chain length (0 to 5).
inline constexpr std::array<i32, kReels + 1> kBridgeMultiple{0, 0, 0, 2, 10, 100};

} // namespace velmora
