// Opening the gamble panel and collecting the amount at risk.
#include "common/controls.hpp"
#include "common/money.hpp"
#include "gamble/gamble.hpp"
#include "gamble/panel_parts.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"

#include <algorithm>
#include <limits>

namespace velmora {

void showRiskCaptions(Velmora& m) {
    Face& f = m.face;
    f.setCaption("risklab", "At Risk  " + plainMoney(m.atrisk));
    i32 doubled = 0;
    if (store(doubled, static_cast<i64>(m.atrisk) * 2))
        f.setCaption("lblblackred", "Black/Red Win = " + plainMoney(doubled));
    i32 quadrupled = 0;
    if (store(quadrupled, static_cast<i64>(m.atrisk) * 4))
        f.setCaption("lblsuit", "Suit Win = " + plainMoney(quadrupled));
}

void enableBetButtons(Velmora& m, bool on) {
    Face& f = m.face;
    // Only bets whose win the bank can still take are offered, so that the
    // collect always pays the whole amount at risk: at the 32-bit limit of
    // the bank the player keeps what is won and stops doubling.
    const i64 room = static_cast<i64>(std::numeric_limits<i32>::max()) - m.g.bank;
    const bool colour = on && 2 * static_cast<i64>(m.atrisk) <= room;
    const bool suit = on && 4 * static_cast<i64>(m.atrisk) <= room;
    f.setEnabled("betred", colour);
    f.setEnabled("betblack", colour);
    f.setEnabled("cancelbet", on);
    for (int k = 1; k <= 4; ++k) f.setEnabled(Ctl{"suitbet", k}, suit);
}

void giveTrayBack(Velmora& m) {
    Face& f = m.face;
    f.setEnabled("autoplayon", true);
    f.setEnabled("btncredit", true);
    f.setEnabled("btnlines", true);
    f.setEnabled("btnspin", true);
    f.setEnabled("btnbet", true);
}

bool gambleOpen(const Velmora& m) {
    return m.face.visible("pandouble");
}

bool riskOnPanel(const Velmora& m) {
    return gambleOpen(m) && !m.cardlost;
}

void btndouble_Click(Velmora& m) {
    Face& f = m.face;
    m.playClip(m.bank.sndclick);
    f.setPicture("piccardholder", kCards, kCardBack);
    for (int k = 1; k <= 4; ++k) f.setPicture(Ctl{"suitbet", k}, kCards, kSuitSymbol + k);
    for (int cell = 1; cell <= 15; ++cell) f.setVisible(Ctl{"flasher", cell}, false);
    f.setVisible("btndouble", false);
    f.setTimerEnabled(timers::Timerwincounter, false);
    f.setTimerEnabled(timers::Timerflash, false);
    f.setEnabled("btndouble", false);
    f.setEnabled("btncredit", false);
    // The suit buttons too: a lost bet leaves them disabled.
    enableBetButtons(m, true);
    f.setVisible("pandouble", true);
    f.setVisible("gamblewin", false);
    f.setVisible("gamblelose", false);
    f.setEnabled("btnlines", false);
    // No game and no bet change while money is on the panel: either would
    // clear the amount at risk after it left the bank. The collect and the
    // loss give these back.
    f.setEnabled("btnspin", false);
    f.setEnabled("btnbet", false);
    f.setEnabled("autoplayon", false);

    m.cardlost = false;
    m.atrisk = m.spinwin;
    if (m.fsgamble > 0) m.atrisk = m.fsgamble;
    m.fsgamble = 0;
    // Only credit on the machine can be staked. A win already lost in an
    // earlier gamble is still the game's win when switching autoplay off
    // offers the button again; staking it once more would run the bank below 0.
    if (m.atrisk > m.g.bank) m.atrisk = std::max<i32>(m.g.bank, 0);
    m.gamblestake = m.atrisk;

    showWin(m, m.atrisk);
    f.setVisible("lblblackred", true);
    f.setVisible("lblsuit", true);
    showRiskCaptions(m);

    addTo(m.g.bank, -static_cast<i64>(m.atrisk));
    enableBetButtons(m, true); // now that the bank's room is known
    showCredit(m);
    f.setKeyPreview(false);
    f.processEvents();
}

void btndouble_MouseUp(Velmora& m) {
    m.face.setVisible("btndouble", true);
}

void cancelbet_Click(Velmora& m) {
    if (m.gamblebusy) return; // a card is still being turned
    collectAtRisk(m);
}

void collectAtRisk(Velmora& m) {
    Face& f = m.face;
    // Pay what the bank can still hold; a remainder beyond 32 bits stays at
    // risk on the open panel instead of being dropped.
    const i64 room = static_cast<i64>(std::numeric_limits<i32>::max()) - m.g.bank;
    const bool whole = m.atrisk <= room;
    const i32 paid = whole ? m.atrisk : static_cast<i32>(room);

    if (whole) {
        f.setVisible("pandouble", false);
        f.setEnabled("btndouble", false);
    }
    addTo(m.g.bank, paid);
    // `total` already holds what opened the gamble (the game's win or every
    // free game's win), so it gains only the gamble's own result.
    addTo(m.g.total, static_cast<i64>(paid) - m.gamblestake);
    m.gamblestake = 0;
    m.playClip(m.bank.sndwin41);
    showCredit(m);
    showWin(m, paid);
    if (!whole) {
        m.atrisk -= paid;
        showRiskCaptions(m);
        return;
    }
    giveTrayBack(m);
    f.refresh();
    f.setKeyPreview(true);
}

} // namespace velmora
