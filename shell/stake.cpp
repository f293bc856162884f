/*
 * Runs the bet, ways and credit buttons of the lower tray. A press cycles an index kept on Velmora
 * between presses, sets the bet or price factor from a table, and refreshes the captions and the
 * hatching over reel cells that the ways leave out. Bet and ways presses are ignored while a game
 * runs, and credit is ignored with more than one free spin left. Each MouseDown hides its button
 * and the matching MouseUp shows it again.
 */
#include "shell/stake.hpp"

#include "common/controls.hpp"
#include "common/money.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"

#include <array>

namespace velmora {

namespace {

// Indexed by betindex 1..5; entry 0 is never chosen.
constexpr std::array<i16, 6> kBets{0, 1, 2, 5, 10, 20};

struct Ways {
    i16 lines;
    const char* caption;
};
// Price factor and ways caption, indexed by waysindex 1..5; entry 0 is never chosen.
constexpr std::array<Ways, 6> kWays{
    {{0, ""}, {1, "3"}, {3, "9"}, {7, "27"}, {15, "81"}, {25, "243"}}};

// Hatching shapes per reel 2..5: top and bottom member.
constexpr std::array<std::array<int, 2>, 4> kShapes{{{4, 6}, {7, 9}, {10, 12}, {13, 15}}};

// Reels 2..5 whose top and bottom cells count at a price factor; -1 when the
// factor is not one of the ways.
int reelsCounted(i16 lines) {
    // Ways index i gives i - 1 counted reels: factor 1 gives 0, so reels 2..5 are all hatched;
    // factor 7 gives 2, so reels 4 and 5 are hatched; factor 25 gives 4, so none is.
    for (int i = 1; i <= 5; ++i)
        if (kWays[i].lines == lines) return i - 1;
    return -1;
}

} // namespace

std::string stakeCaption(i16 bet, i16 lines) {
    // Widened to i64 so the product cannot overflow i16; bet 20 at factor 25 gives 500.
    const i64 stake = static_cast<i64>(bet) * lines;
    return plainMoney(stake) + "    $" + dollarAmount(stake);
}

void showHatching(Velmora& m, i16 lines) {
    const int counted = reelsCounted(lines);
    // An unknown factor leaves the hatching as it was.
    if (counted < 0) return;
    for (int r = 0; r < 4; ++r) {
        // Reels from the counted number onward are hatched. For example, counted 3 hatches only r
        // = 3, which is reel 5.
        const bool hatched = r >= counted;
        for (int member : kShapes[r]) m.face.setVisible(Ctl{"Shape", member}, hatched);
    }
}

void showStartCaptions(Velmora& m) {
    Face& f = m.face;
    f.setCaption("LABWIN", "Good Luck");
    f.setCaption("lblwin", " ");
    f.setCaption("lbllast", stakeCaption(m.bet, m.lines));
    showCredit(m);
    f.setTimerEnabled(timers::Timerwincounter, false);
}

void btnbet_MouseDown(Velmora& m) {
    // The stake of a running game was checked against the credit and is
    // booked later in the game: it does not change meanwhile.
    if (m.gamerunning) return;
    Face& f = m.face;
    Module& g = m.g;
    f.setVisible("btnbet", false);

    // During free spins the bet stays as it is, and only the button states below change.
    if (m.freespins <= 0) {
        m.playClip(m.bank.sndclick);
        m.idleticks = 0;
        m.coinframe = EmptyOr(i64{0});
        m.multframe = 0;
        m.fsgamble = 0;
        m.atrisk = 0;
        m.fswin = 0;
        m.countup = 0;
        m.countstep = 0;

        // An index of 0 (nothing chosen yet, bet 1) is treated as 1, so the first press gives
        // index 2 and bet 2. The cycle then runs 2, 5, 10, 20 and wraps to 1.
        if (m.betindex == 0) m.betindex = 1;
        ++m.betindex;
        if (m.betindex > 5) m.betindex = 1;
        m.bet = kBets[static_cast<std::size_t>(m.betindex)];
        f.setCaption("lblbet", plainMoney(m.bet));

        // The stake is checked against the bank only when the product fits i16.
        const std::optional<i16> stake = mul16(m.bet, m.lines);
        // The new bet stays in m.bet and lblbet. Autoplay is stopped, and the tray is left as it
        // was apart from the credit button.
        if (stake && *stake > g.bank) {
            m.playClip(m.bank.sndlose);
            f.setVisible("pannomoney", true);
            f.setEnabled("btncredit", true);
            m.autoplay = 0;
            f.setEnabled("autoplayon", false);
            f.processEvents();
            return;
        }

        f.setVisible("pannomoney", false);
        showHatching(m, m.lines);
    }

    // Credit and ways are disabled while pending events run, and are enabled again only when
    // autoplay is off.
    f.setEnabled("btncredit", false);
    f.setEnabled("btnlines", false);
    f.setTimerEnabled(timers::Timerflash, false);
    f.setTimerEnabled(timers::timerballflash, false);
    if (m.freespins < 1) {
        f.setVisible("btndouble", true);
        showStartCaptions(m);
    }
    // Cells 1..5 are cleared; index 0 is not touched.
    for (int r = 1; r <= 5; ++r) m.bridgecell[static_cast<std::size_t>(r)] = 0;
    f.processEvents();
    if (m.autoplay == 0) {
        f.setEnabled("btnlines", true);
        f.setEnabled("btncredit", true);
    }
}

void btnlines_MouseDown(Velmora& m) {
    if (m.gamerunning) return; // as the bet
    Face& f = m.face;
    f.setVisible("btnlines", false);
    m.playClip(m.bank.sndclick);

    // From the start state (index 0, factor 25) the first press gives index 1, factor 1 and "3".
    // Index 5 wraps to 1.
    ++m.waysindex;
    if (m.waysindex > 5) m.waysindex = 1;
    const Ways& w = kWays[static_cast<std::size_t>(m.waysindex)];
    m.lines = w.lines;
    showHatching(m, m.lines);
    f.setCaption("lbllines", w.caption);
    f.setCaption("lbllast", stakeCaption(m.bet, m.lines));

    // Cells 1..15 of the flasher array.
    for (int cell = 1; cell <= 15; ++cell) f.setVisible(Ctl{"flasher", cell}, false);
}

void btncredit_MouseDown(Velmora& m) {
    Face& f = m.face;
    Module& g = m.g;
    if (m.freespins > 1) return;

    m.sound.stop();
    f.setVisible("btncredit", false);
    f.setEnabled("btnspin", true);
    m.playClip(m.bank.sndcredit);
    // Credit the bank cannot take is not counted as inserted.
    if (addTo(g.bank, 5000) && !addTo(g.amountinvested, 5000)) addTo(g.bank, -5000);
    f.setVisible("pannomoney", false);
    showCredit(m);
    // Lets the main window's key handler see keys again.
    f.setKeyPreview(true);
    f.setEnabled("autoplayon", true);
}

// Shows the button that its MouseDown hid.
void btnbet_MouseUp(Velmora& m) {
    m.face.setVisible("btnbet", true);
}
void btnlines_MouseUp(Velmora& m) {
    m.face.setVisible("btnlines", true);
}
void btncredit_MouseUp(Velmora& m) {
    m.face.setVisible("btncredit", true);
}

} // namespace velmora
