// Symbols, reel strips, cells and reel codes.
#pragma once

#include "common/types.hpp"

#include <array>
#include <string_view>

namespace velmora {

enum class Symbol : std::uint8_t {
    J,
    Q,
    K,
    cap,
    coach,
    sentry,
    clocktower,
    mailbox,
    metrosign,
    bridge,
    bell,
    logo,
    coin,
};
inline constexpr int kSymbolCount = 13;
inline constexpr int kPayingCount = 9;

constexpr bool isPaying(Symbol s) {
    return static_cast<int>(s) < kPayingCount;
}
std::string_view symbolName(Symbol s);

inline constexpr int kReels = 5;
inline constexpr int kRows = 3;
inline constexpr int kCells = 15;
inline constexpr int kStripLength = 24;
inline constexpr int kStops = 22;

// One picture cell of a strip is 1875 twips (125 px).
inline constexpr int kCellTwips = 1875;
inline constexpr int kCellPixels = 125;
// Picture cells on a strip image: position p is picture cell p + 1, plus spare
// cells that only the animation passes.
inline constexpr int kStripPictureCells = 29;

// Reel codes of reels 1 to 5; all 32 subset sums differ.
inline constexpr std::array<i16, kReels + 1> kReelCode{0, 8, 7, 6, 10, 20};
// Wild codes of the coin (reels 2 and 4), fixed point.
inline constexpr Fixed kWildCodeReel2 = 115000;
inline constexpr Fixed kWildCodeReel4 = 229000;
constexpr Fixed wildCode(int reel) {
    return reel == 2 ? kWildCodeReel2 : reel == 4 ? kWildCodeReel4 : 0;
}
// Odd codes of two plain cells.
inline constexpr Fixed kOddCodeReel3Clocktower = 193000; // reel 3, stop 16, cell 9
inline constexpr Fixed kOddCodeReel4Coach = 229000;      // reel 4, stop 3, cell 11

// Cell number of a reel's row (row 1 top .. 3 bottom); reels 2 and 4 count
// bottom-up.
constexpr int cellOf(int reel, int row) {
    int base = (reel - 1) * kRows;
    return (reel % 2 == 1) ? base + row : base + (kRows + 1 - row);
}
constexpr int reelOfCell(int cell) {
    return (cell - 1) / kRows + 1;
}
constexpr int rowOfCell(int cell) {
    int reel = reelOfCell(cell);
    int k = (cell - 1) % kRows + 1;
    return (reel % 2 == 1) ? k : kRows + 1 - k;
}

// Whether a reel's top and bottom cells count at a ways factor (`lines`).
constexpr bool outerRowsCount(int reel, i16 lines) {
    switch (reel) {
    case 1:
        return true;
    case 2:
        return lines > 1;
    case 3:
        return lines > 3;
    case 4:
        return lines > 7;
    case 5:
        return lines > 15;
    default:
        return false;
    }
}
constexpr bool cellCounts(int cell, i16 lines) {
    return rowOfCell(cell) == 2 || outerRowsCount(reelOfCell(cell), lines);
}

using Strip = std::array<Symbol, kStripLength + 1>; // index 1..24
extern const std::array<Strip, kReels + 1> kStrips; // index 1..5

// Symbol shown by a reel at a stop in a row (1 top .. 3 bottom).
inline Symbol shownAt(int reel, int stop, int row) {
    return kStrips[reel][stop + row - 1];
}

} // namespace velmora
