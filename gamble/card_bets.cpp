// Card bets: a card drawn from four equally likely suits is revealed frame by
// frame, then the amount at risk is multiplied or lost.
#include "common/money.hpp"
#include "gamble/gamble.hpp"
#include "gamble/panel_parts.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"

namespace velmora {
namespace {

constexpr int kHistoryLeft[] = {360, 960, 1560, 2160, 2760};
constexpr int kHistoryTop = 3960;
constexpr int kFirstPeel = 10, kLastPeel = 24;
constexpr int kPeelMs = 50;
constexpr int kLossPauseMs = 3000;

struct Member {
    bool (*wins)(int suit, int index);
    int index;
    int factor;
    Clip SoundBank::*winSound;
};

bool isRed(int s) {
    return s == 1 || s == 3;
}

// The row shows the last five suits since start-up, the oldest at the left.
// Once full, the buttons turn: each moves one place left and the leftmost
// goes to the right end to take the new suit.
void updateHistory(Velmora& m, int suitimage) {
    Face& f = m.face;
    const int h = m.histcount;
    if (h >= 1 && h <= 5) {
        f.setPicture(Ctl{"historypic", h}, kCards, suitimage);
        f.setVisible(Ctl{"historypic", h}, true);
    } else if (h >= 6 && h <= 10) {
        const int n = h - 5;
        for (int place = 1; place <= 5; ++place)
            f.move(Ctl{"historypic", (n + place - 1) % 5 + 1}, kHistoryLeft[place - 1],
                   kHistoryTop);
        f.setPicture(Ctl{"historypic", n}, kCards, suitimage);
    }
}

// Peels the back away from the ace of the drawn suit; the timers tick and the
// window repaints between the frames.
void reveal(Velmora& m, int suit) {
    Face& f = m.face;
    for (int k = kFirstPeel; k <= kLastPeel; ++k) {
        f.setPictureOver("piccardholder", kCards, suit, k);
        f.processEvents();
        f.sleep(kPeelMs);
    }
    f.setPicture("piccardholder", kCards, suit);
    f.processEvents();
}

// The result picture drops to the foot of the panel; nothing is drawn on the
// way down, so only its last place is set.
void dropResult(Velmora& m, std::string_view picture) {
    m.face.setVisible(Ctl{picture}, true);
    m.face.move(Ctl{picture}, 700, 4800);
}

// The card decides the bet the moment it is drawn; the reveal only shows it.
// Whatever ends the program meanwhile finds the result already booked.
void settle(Velmora& m, const Member& b, bool won) {
    if (won) {
        store(m.atrisk, static_cast<i64>(m.atrisk) * b.factor); // kept when beyond 32 bits
    } else {
        m.cardlost = true;
        // What the gamble lost of the counted money: its stake, which `total`
        // holds; earlier wins on the card were never booked.
        m.ledger.gambleLost += m.gamblestake;
    }
}

void winSteps(Velmora& m, const Member& b) {
    m.playClip(m.bank.*b.winSound);
    enableBetButtons(m, true);
    showRiskCaptions(m);
    dropResult(m, "gamblewin");
}

void lossSteps(Velmora& m) {
    Face& f = m.face;
    f.setEnabled("btndouble", false);
    m.playClip(m.bank.sndlose);
    dropResult(m, "gamblelose");
    f.setVisible("lblblackred", false);
    f.setVisible("lblsuit", false);
    f.setCaption("risklab", "    No Win  ");
    // The bet buttons, the suit buttons among them, stay disabled from the
    // start of the bet, so nothing is bet on the lost amount during the pause.
    f.processEvents();
    f.sleep(kLossPauseMs);
    f.setVisible("pandouble", false);
    showCredit(m);
    f.setCaption("LABWIN", "         No Win");
    f.setCaption("lblwin", " ");
    giveTrayBack(m);
    f.refresh();
    f.setKeyPreview(true);
}

struct BusyScope {
    bool& busy;
    explicit BusyScope(bool& b) : busy(b) { busy = true; }
    ~BusyScope() { busy = false; }
};

void cardBet(Velmora& m, const Member& b) {
    // A click that reaches a bet procedure while a card is being turned is
    // refused: it would bet or collect an amount not yet settled.
    if (m.gamblebusy) return;
    BusyScope busy(m.gamblebusy);
    Face& f = m.face;
    m.playClip(m.bank.sndclick);
    enableBetButtons(m, false);
    f.setVisible("gamblewin", false);
    increment(m.histcount);
    f.setCaption("risklab", "At Risk  " + plainMoney(m.atrisk));
    const int suit = m.random.draw(4);
    const int suitimage = kSuitSymbol + suit;
    if (m.histcount > 10) m.histcount = 6;
    const bool won = b.wins(suit, b.index);
    settle(m, b, won);
    updateHistory(m, suitimage);
    reveal(m, suit);
    if (won)
        winSteps(m, b);
    else
        lossSteps(m);
}

} // namespace

void betblack_Click(Velmora& m) {
    cardBet(m, {[](int s, int) { return !isRed(s); }, 0, 2, &SoundBank::sndwin22});
}

void betred_Click(Velmora& m) {
    cardBet(m, {[](int s, int) { return isRed(s); }, 0, 2, &SoundBank::sndwin31});
}

void suitbet_Click(Velmora& m, int index) {
    cardBet(m, {[](int s, int i) { return s == i; }, index, 4, &SoundBank::sndwin22});
}

} // namespace velmora
