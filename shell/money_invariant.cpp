#include "shell/money_invariant.hpp"

#include "gamble/gamble.hpp"
#include "shell/velmora.hpp"

#include <algorithm>

namespace velmora {
namespace {

i64 statistics(const Module& g) {
    return i64{g.amountinvested} - g.wager + g.total;
}

} // namespace

i64 pendingMoney(const Velmora& m) {
    i64 pending = 0;
    if (riskOnPanel(m)) pending += m.atrisk;
    if (m.freespins > 0) pending += m.fswin;
    if (m.prizeunbooked) pending += m.g.jackpotprize;
    return pending;
}

i64 moneyOnMachine(const Velmora& m) {
    return i64{m.g.bank} + pendingMoney(m);
}

i64 moneyAccounted(const Velmora& m) {
    // A won card's gain is the player's once drawn; `total` gets it only when
    // the amount at risk is collected. A card never takes the amount below
    // its stake: what goes missing from the panel shows as missing.
    const i64 gambleGain = riskOnPanel(m) ? std::max<i64>(i64{m.atrisk} - m.gamblestake, 0) : 0;
    return statistics(m.g) + m.ledger.opening + m.ledger.prizes - m.ledger.gambleLost + gambleGain;
}

bool moneyBalances(const Velmora& m) {
    return moneyOnMachine(m) == moneyAccounted(m);
}

void openLedger(Velmora& m) {
    m.ledger = Ledger{};
    m.ledger.opening = i64{m.g.bank} - statistics(m.g);
}

} // namespace velmora
