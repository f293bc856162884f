/*
 * Writes each money amount to both of its captions, the plain form and the dollar form, so every
 * call sets the pair from one value.
 */
#include "shell/money_captions.hpp"

#include "common/money.hpp"
#include "shell/velmora.hpp"

namespace velmora {

void showWin(Velmora& m, i64 cents) {
    m.face.setCaption("LABWIN", plainMoney(cents));
    m.face.setCaption("lblwin", dollarMoney(cents));
}

void showCredit(Velmora& m) {
    m.face.setCaption("PANELBANK", plainMoney(m.g.bank));
    m.face.setCaption("Lblcredit", dollarMoney(m.g.bank));
}

} // namespace velmora
