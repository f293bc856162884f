/*
 * Draws the five reels of a game and records what each reel shows into the symbol tables, cell
 * records and bridge-chain sum. spinreel1 clears the previous game's face, timers, sound and
 * records. Each spinreel procedure then draws its reel and calls the next one, and spinreel5 hands
 * the finished records to checkwin. drawGameNow makes the same draws without touching the face.
 * For reel 3 the bell kind is drawn before the stop.
 */
#include "spin/draw.hpp"

#include "common/controls.hpp"
#include "common/reels.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin.hpp"

namespace velmora {

void clearDrawRecords(GameState& s) {
    for (int r = 1; r <= kReels; ++r) {
        s.bridgecell[r] = 0;
        s.bellcell[r] = 0;
    }
    for (int c = 4; c <= 12; ++c) s.wildcell[c] = 0;
    for (SymTable* t : s.payingTables())
        for (int i = 1; i <= 17; ++i) (*t)[i] = 0;
    for (int i = 1; i <= 17; ++i) s.symbridge[i] = 0;
    s.bridgechain = 0;
    s.bellcount = 0;
    s.bellkind = 0;
    s.bellframe = 0;
}

void recordReel(GameState& s, int reel, int stop) {
    s.stop[reel] = static_cast<i16>(stop);
    s.reelcode = kReelCode[reel];
    const Fixed code = fixed(s.reelcode);
    for (int row = 1; row <= kRows; ++row) {
        const int cell = cellOf(reel, row);
        const bool counts = cellCounts(cell, s.lines);
        const Symbol sym = shownAt(reel, stop, row);
        switch (sym) {
        case Symbol::bridge:
            s.symbridge[cell] = kFixedOne;
            if (counts) {
                s.bridgecell[reel] = static_cast<i16>(cell);
                addTo(s.bridgechain, s.reelcode);
            }
            break;
        case Symbol::coin:
            for (SymTable* t : s.payingTables()) (*t)[cell] = wildCode(reel);
            if (counts) {
                s.wildcell[cell] = 1;
                // A counted coin adds its reel's code to the bridge chain just as a bridge does.
                addTo(s.bridgechain, s.reelcode);
            }
            break;
        case Symbol::bell:
            s.bellcell[reel] = static_cast<i16>(cell);
            // Bells count only in the base game; checkwin's jackpot step starts the feature after
            // three.
            if (s.freespins < 1) increment(s.bellcount);
            break;
        case Symbol::logo:
            s.bellcell[3] = static_cast<i16>(cell);
            // A logo counts as a bell only when bellkind is 1, so drawReel must set it before
            // recording reel 3.
            if (s.freespins < 1 && s.bellkind == 1) increment(s.bellcount);
            break;
        default: {
            Fixed value = code;
            if (reel == 3 && stop == 16 && row == 3) value = kOddCodeReel3Clocktower;
            if (reel == 4 && stop == 3 && row == 2) value = kOddCodeReel4Coach;
            (*s.payingTables()[static_cast<int>(sym)])[cell] = value;
            break;
        }
        }
    }
    // Stop 3, for example, gives a Top of minus three cell heights, the position animateReels
    // settles the reel onto.
    s.reeltop[reel] = -kCellTwips * stop;
}

namespace {

void drawReel(Velmora& m, int reel) {
    if (reel == 3) {
        // The bell kind is drawn even in a free game, where 2 replaces it, so every game uses the
        // same number of draws.
        m.bellkind = static_cast<i16>(m.random.draw(2));
        if (m.freespins > 0) m.bellkind = 2;
    }
    recordReel(m, reel, m.random.draw(kStops));
}

void resetPreviousGame(Velmora& m) {
    m.face.setVisible("pannomoney", false);
    m.face.setEnabled("btndouble", false);
    for (auto t : {timers::Timerscatter, timers::Timerflash, timers::timerballflash,
                   timers::Timerrespin, timers::Tmrtick})
        m.face.setTimerEnabled(t, false);
    clearDrawRecords(m);
    m.sound.stop();
    m.face.processEvents();
    for (int i = 1; i <= kCells; ++i) m.face.setVisible(Ctl{"flasher", i}, false);
}

} // namespace

void drawGameNow(Velmora& m) {
    // Bridge chain and bell count are added to, so old sums must be zeroed first.
    clearDrawRecords(m);
    for (int reel = 1; reel <= kReels; ++reel) drawReel(m, reel);
}

void spinreel1(Velmora& m) {
    resetPreviousGame(m);
    drawReel(m, 1);
    spinreel2(m);
}

void spinreel2(Velmora& m) {
    drawReel(m, 2);
    spinreel3(m);
}

void spinreel3(Velmora& m) {
    drawReel(m, 3);
    spinreel4(m);
}

void spinreel4(Velmora& m) {
    drawReel(m, 4);
    spinreel5(m);
}

void spinreel5(Velmora& m) {
    drawReel(m, 5);
    checkwin(m);
}

} // namespace velmora
