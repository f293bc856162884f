// The money rule: every cent on the machine is accounted for. The credit in
// the bank plus what has left it without being settled equals what came in
// (credit inserted, games won, jackpot prizes) less what went out (stakes,
// gambles lost), counted from the record as it was read.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

// Money that has left the bank and is not settled yet: the amount at risk on
// an open gamble panel (nothing once its card has lost), a free-game total
// not yet taken, a jackpot prize decided and not yet booked.
i64 pendingMoney(const Velmora& m);
// bank + pendingMoney.
i64 moneyOnMachine(const Velmora& m);
// What the statistics and the ledger say should be there.
i64 moneyAccounted(const Velmora& m);
// True when the two agree. Holds whenever no procedure runs.
bool moneyBalances(const Velmora& m);
// Starts the ledger from the record just read (start-up, a place chosen,
// details cleared).
void openLedger(Velmora& m);

} // namespace velmora
