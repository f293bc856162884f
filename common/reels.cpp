/*
 * Holds the symbol names and the five reel strips. Each strip is built from 24 listed symbols
 * placed at indexes 1..24, so stops index straight into it, and slot 0 of kStrips is a default
 * strip so reels are numbered 1..5.
 */
#include "common/reels.hpp"

namespace velmora {

std::string_view symbolName(Symbol s) {
    static constexpr std::array<std::string_view, kSymbolCount> names{
        "J",       "Q",         "K",      "cap",  "coach", "sentry", "clocktower",
        "mailbox", "metrosign", "bridge", "bell", "logo",  "coin"};
    // The name list follows Symbol's order, so s must be one of the 13 enumerators.
    return names[static_cast<int>(s)];
}

namespace {
using S = Symbol;
constexpr Strip strip(std::array<Symbol, kStripLength> s) {
    Strip out{};
    // Index 0 is filler, set to J, so positions match stops: shownAt with stop 22 and row 3 reads
    // index 24, the last listed symbol.
    out[0] = S::J;
    // Listed symbol i lands in slot i + 1, so the first listed symbol is position 1.
    for (int i = 0; i < kStripLength; ++i) out[i + 1] = s[i];
    return out;
}
} // namespace

// clang-format off
const std::array<Strip, kReels + 1> kStrips{
    Strip{},
    strip({S::bridge, S::J, S::K, S::cap, S::bell, S::J, S::clocktower, S::bell, S::Q,
           S::metrosign, S::cap, S::mailbox, S::J, S::K, S::bridge, S::coach, S::clocktower,
           S::sentry, S::metrosign, S::mailbox, S::Q, S::coach, S::bridge, S::J}),
    strip({S::coach, S::coin, S::K, S::Q, S::bell, S::coach, S::Q, S::cap, S::bridge,
           S::clocktower, S::sentry, S::Q, S::J, S::mailbox, S::coach, S::cap, S::mailbox,
           S::bell, S::sentry, S::J, S::metrosign, S::K, S::coach, S::clocktower}),
    strip({S::metrosign, S::cap, S::Q, S::mailbox, S::coach, S::metrosign, S::clocktower,
           S::bridge, S::coach, S::sentry, S::K, S::cap, S::mailbox, S::logo, S::Q, S::coach,
           S::J, S::clocktower, S::bridge, S::mailbox, S::J, S::K, S::sentry, S::cap}),
    strip({S::cap, S::sentry, S::Q, S::coach, S::cap, S::K, S::bridge, S::clocktower,
           S::sentry, S::Q, S::coin, S::J, S::cap, S::K, S::coach, S::cap, S::J, S::metrosign,
           S::mailbox, S::coach, S::clocktower, S::J, S::mailbox, S::sentry}),
    strip({S::cap, S::mailbox, S::K, S::Q, S::sentry, S::cap, S::J, S::metrosign, S::bridge,
           S::coach, S::J, S::mailbox, S::Q, S::sentry, S::J, S::coach, S::clocktower, S::K,
           S::coach, S::clocktower, S::K, S::J, S::cap, S::mailbox}),
};
// clang-format on

} // namespace velmora
