// Ways evaluation and pay table.
#include "spin/evaluate.hpp"

#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

#include <limits>

namespace velmora {
namespace {

// Combination codes are whole tenths: every reel value is, and so is any sum.
constexpr Fixed kTenth = 1000;

// Reel values in tenths; the last of reels 2 to 4 is the symbol and a coin
// together, the one value that counts twice.
constexpr std::array<int, 2> kValues1{0, 80};
constexpr std::array<int, 4> kValues2{0, 70, 115, 185};
constexpr std::array<int, 4> kValues3{0, 60, 193, 253};
constexpr std::array<int, 4> kValues4{0, 100, 229, 329};
constexpr std::array<int, 2> kValues5{0, 200};
constexpr int kMaxTenths = 80 + 185 + 253 + 329 + 200;

struct DecodeTable {
    std::array<ComboDecode, kMaxTenths + 1> at{};
    bool sumsDiffer = true;
};

constexpr DecodeTable buildDecodeTable() {
    DecodeTable t;
    for (int a : kValues1)
        for (int i2 = 0; i2 < 4; ++i2)
            for (int i3 = 0; i3 < 4; ++i3)
                for (int i4 = 0; i4 < 4; ++i4)
                    for (int e : kValues5) {
                        const int values[5] = {a, kValues2[i2], kValues3[i3], kValues4[i4], e};
                        const bool both[5] = {false, i2 == 3, i3 == 3, i4 == 3, false};
                        int span = 0, mult = 1;
                        while (span < kReels && values[span] != 0) {
                            if (both[span]) mult *= 2;
                            ++span;
                        }
                        const int sum = values[0] + values[1] + values[2] + values[3] + values[4];
                        if (t.at[sum].span >= 0) t.sumsDiffer = false;
                        t.at[sum].span = static_cast<std::int8_t>(span);
                        t.at[sum].mult = static_cast<std::uint8_t>(mult);
                    }
    return t;
}

constexpr DecodeTable kDecode = buildDecodeTable();
static_assert(kDecode.sumsDiffer, "the 256 combinations must have 256 different sums");

constexpr std::array<std::int8_t, 52> buildChainTable() {
    std::array<std::int8_t, 52> t{};
    for (int v : {8, 14, 18, 24, 28, 34, 38, 44}) t[v] = 1;
    for (int v : {15, 25, 35, 45}) t[v] = 2;
    for (int v : {21, 41}) t[v] = 3;
    t[31] = 4;
    t[51] = 5;
    return t;
}
constexpr std::array<std::int8_t, 52> kChain = buildChainTable();

// Cells whose entries the ways mask clears; a smaller ways setting clears a
// longer tail of this list.
constexpr std::array<int, 8> kMaskCells{4, 6, 7, 9, 10, 12, 13, 15};
constexpr int maskFrom(i16 lines) {
    switch (lines) {
    case 1:
        return 0;
    case 3:
        return 2;
    case 7:
        return 4;
    case 15:
        return 6;
    default:
        return 8;
    }
}

using TablePtr = SymTable GameState::*;
constexpr std::array<TablePtr, kPayingCount> kTables{
    &GameState::symj,          &GameState::symq,       &GameState::symk,
    &GameState::symcap,        &GameState::symcoach,   &GameState::symsentry,
    &GameState::symclocktower, &GameState::symmailbox, &GameState::symmetrosign};
constexpr std::array<TablePtr, kPayingCount + 1> kAllTables{
    &GameState::symbridge,   &GameState::symj,          &GameState::symq,
    &GameState::symk,        &GameState::symcap,        &GameState::symcoach,
    &GameState::symsentry,   &GameState::symclocktower, &GameState::symmailbox,
    &GameState::symmetrosign};

// The order in which the symbols are paid.
constexpr std::array<Symbol, kPayingCount - 1> kPayOrder{
    Symbol::K,      Symbol::Q,          Symbol::mailbox,   Symbol::J,
    Symbol::sentry, Symbol::clocktower, Symbol::metrosign, Symbol::coach};

void waysMask(GameState& s) {
    for (int i = maskFrom(s.lines); i < static_cast<int>(kMaskCells.size()); ++i) {
        const int cell = kMaskCells[i];
        for (TablePtr t : kAllTables) (s.*t)[cell] = 0;
        s.wildcell[cell] = 0;
    }
}

// Entry 16: the sum of entries 1 to 15. Summed as five reel values so the
// additions run side by side; integer sums are exact in any order.
inline void combinationCode(SymTable& t) {
    const Fixed r1 = t[1] + t[2] + t[3];
    const Fixed r2 = t[4] + t[5] + t[6];
    const Fixed r3 = t[7] + t[8] + t[9];
    const Fixed r4 = t[10] + t[11] + t[12];
    const Fixed r5 = t[13] + t[14] + t[15];
    t[kComboEntry] = (r1 + r2) + (r3 + r4) + r5;
}

void combinationCodes(GameState& s) {
    combinationCode(s.symbridge);
    combinationCode(s.symj);
    combinationCode(s.symq);
    combinationCode(s.symk);
    combinationCode(s.symcap);
    combinationCode(s.symcoach);
    combinationCode(s.symsentry);
    combinationCode(s.symclocktower);
    combinationCode(s.symmailbox);
    combinationCode(s.symmetrosign);
}

// The bridge pay of a chain: twice and ten times the stake as 16-bit
// products, a hundred times as a 32-bit one.
void bridgePay(GameState& s, int chain) {
    const i64 pay = static_cast<i64>(kBridgeMultiple[chain]) * s.bet * s.lines;
    if (chain < 5 && pay > std::numeric_limits<i16>::max()) return;
    store(s.bridgewin, pay);
}

} // namespace

ComboDecode decodeCombo(Fixed code) {
    if (code < 0 || code > static_cast<Fixed>(kMaxTenths) * kTenth) return {};
    // In range, the code fits 32 bits, where the division is cheap.
    const auto c = static_cast<std::uint32_t>(code);
    const std::uint32_t tenths = c / static_cast<std::uint32_t>(kTenth);
    if (tenths * static_cast<std::uint32_t>(kTenth) != c) return {};
    return kDecode.at[tenths];
}

int chainLength(i16 bridgechain) {
    if (bridgechain < 0 || bridgechain >= static_cast<i16>(kChain.size())) return 0;
    return kChain[static_cast<std::size_t>(bridgechain)];
}

WaysOutcome evaluateWays(GameState& s) {
    WaysOutcome out;
    waysMask(s);
    combinationCodes(s);

    // Bridge chain. Inside a feature only a five-reel chain sounds.
    const int chain = chainLength(s.bridgechain);
    out.chain = chain;
    const bool sounds = chain == 5 || s.freespinsplayed == s.freespins;
    for (int r = 1; r <= kReels; ++r) s.landsound[r] = (sounds && r <= chain) ? 1 : 0;
    if (chain >= 3) {
        bridgePay(s, chain);
        for (int r = 1; r <= chain; ++r) out.chainflag[r] = 1;
    }

    // Ways pays of three reels and more.
    auto payFor = [&](Symbol sym, int minSpan) -> i32 {
        SymTable& table = s.*kTables[static_cast<int>(sym)];
        const ComboDecode d = decodeCombo(table[kComboEntry]);
        table[kPaidEntry] = 0;
        if (d.span < minSpan) return 0;
        return kPayTable[static_cast<int>(sym)][d.span] * d.mult;
    };
    for (Symbol sym : kPayOrder) {
        const i32 pay = payFor(sym, 3);
        if (pay == 0) continue;
        addTo(s.spinwin, pay);
        out.pay[static_cast<int>(sym)] = pay;
        (s.*kTables[static_cast<int>(sym)])[kPaidEntry] = kFixedOne;
    }
    const int cap = static_cast<int>(Symbol::cap);
    if (const i32 pay = payFor(Symbol::cap, 3); pay > 0) {
        addTo(s.spinwin, pay);
        out.pay[cap] = pay;
        s.symcap[kPaidEntry] = kFixedOne;
    } else if (const ComboDecode d = decodeCombo(s.symcap[kComboEntry]); d.span == 2) {
        // The cap's two of a kind: a small win keeps the coin animation off
        // reel 4.
        const i64 limit = 40 * d.mult;
        if (static_cast<i64>(s.spinwin) * s.bet <= limit)
            for (int cell = 10; cell <= 12; ++cell) s.wildcell[cell] = 0;
        const i32 pair = kPayTable[cap][2] * d.mult;
        addTo(s.spinwin, pair);
        out.pay[cap] = pair;
        out.capPair = pair;
        s.symcap[kPaidEntry] = kFixedOne;
    }
    return out;
}

void evaluateGame(Velmora& m) {
    const WaysOutcome out = evaluateWays(m);
    EmptyOr* flags[] = {nullptr, &m.g.chain1, &m.g.chain2, &m.g.chain3, &m.g.chain4};
    for (int r = 1; r <= 4; ++r)
        if (out.chainflag[r]) *flags[r] = EmptyOr(1);
    if (out.chainflag[5]) m.g.chain5 = 1;
}

} // namespace velmora
