// Ways evaluation of a drawn window against the pay table. The evaluation is a
// pure function over the draw state: no face, no sound, no module values, so
// the tests, the PAR tool and the benchmarks run it as the machine does.
#pragma once

#include "common/pays.hpp"
#include "common/reels.hpp"
#include "common/state.hpp"

#include <array>
#include <cstdint>

namespace velmora {

// What a combination code says: the span from reel 1 and the multiplicity.
struct ComboDecode {
    std::int8_t span = -1; // -1: the code is none of the sums
    std::uint8_t mult = 0; // 1, 2, 4 or 8
};
// Decodes a combination code by exact comparison with the 256 sums of reel
// values.
ComboDecode decodeCombo(Fixed code);

// Reels in the bridge chain from reel 1 (0 to 5) for a `bridgechain` sum.
int chainLength(i16 bridgechain);

// Results of one evaluation beyond what it writes into the state.
struct WaysOutcome {
    int chain = 0;                           // bridge chain length from reel 1
    std::array<i16, kReels + 1> chainflag{}; // chain1..chain5 at 1..5
    std::array<i32, kPayingCount> pay{};     // pay in bet units by symbol, the cap's pair included
    i32 capPair = 0;                         // 2 or 4 when the cap's two of a kind paid
};

// Runs the evaluation on a drawn window, in order: ways mask, combination
// codes, bridge chain, ways pays, the cap's two of a kind. Reads the tables,
// `lines`, `bet`, `bridgechain`, `freespins`, `freespinsplayed` and `spinwin`;
// writes entries 1..17 of the tables, `wildcell`, `bridgewin`, `spinwin`
// (bet units) and `landsound`. Expects `spinwin` and `bridgewin` at 0, as the
// reset leaves them.
WaysOutcome evaluateWays(GameState& s);

} // namespace velmora
