/*
 * Runs the jackpot bonus as a chain of timers. tmrbell animates the bells and slides the board in,
 * then hands over to tmrdecidejackpot, which laps the ball around the 16-tile track, draws a
 * target tile, slows down until the ball lands on it and decides the prize. tmrshowjackpot then
 * flashes the ball and the prize until endShow books it. The prize is decided once and booked
 * once, linked by prizeunbooked, so finishJackpotNow can settle a show cut short without paying
 * twice.
 */
#include "presentation/jackpot.hpp"

#include "common/controls.hpp"
#include "common/money.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"

#include <type_traits>

namespace velmora {

using enum JackpotPrize;

// Index 0 pads the table so a 1-based ball position indexes it directly. Each tile holds the
// ball's left and top and its prize. Grand and Major appear once each, Minor twice.
const std::array<JackpotTile, 17> kJackpotTrack{{
    {0, 0, BetX10}, // unused
    {-50, -120, BetX20},
    {1700, -120, BetX10},
    {3300, -120, BetX20},
    {5050, -120, Grand},
    {6700, -120, BetX10},
    {8350, -120, Minor},
    {8350, 1300, BetX10},
    {8350, 2650, BetX30},
    {8350, 4050, BetX20},
    {6700, 4050, BetX10},
    {5050, 4050, Minor},
    {3300, 4050, BetX10},
    {1700, 4050, Major},
    {-50, 4050, BetX10},
    {-50, 2650, BetX20},
    {-50, 1300, BetX30},
}};

namespace {

constexpr int kBoardLeft = 945;
constexpr const char* kBall1 = "jackpotball11";
constexpr const char* kBall2 = "jackpotball21";
constexpr const char* kBall3 = "jackpotball31";

bool onTrack(int pos) {
    return pos >= 1 && pos <= 16;
}

// Puts the ball on its track position (a position off the track keeps the
// last place) and moves the first ball there.
void placeBall(Velmora& m) {
    if (onTrack(m.ballpos)) {
        m.ballx = kJackpotTrack[m.ballpos].left;
        m.bally = kJackpotTrack[m.ballpos].top;
    }
    m.face.move(kBall1, m.ballx, m.bally);
}

// stake × factor in 16-bit arithmetic; the target keeps its value on overflow.
template <class T> void storeMultiple(Velmora& m, T& target, i16 factor) {
    // With bet 5 on 20 lines the stake is 100, so betx10, betx20 and betx30 become 1000, 2000 and
    // 3000.
    auto stake = mul16(m.bet, m.lines);
    if (!stake) return;
    auto multiple = mul16(*stake, factor);
    if (!multiple) return;
    if constexpr (std::is_same_v<T, EmptyOr>)
        target = EmptyOr(static_cast<i64>(*multiple));
    else
        target = *multiple;
}

i32 multipleOf(const EmptyOr& v) {
    return static_cast<i32>(v.number().value_or(0));
}

// What a pool tile wins and shows.
struct PoolPrize {
    i32 Module::*pool;
    i32 Module::*won; // the player's count of this pool's wins
    i32 floor;
    const char* caption;
    int firstBanner; // the first of its three jackpotwin frames
};
constexpr PoolPrize kGrandPrize{&Module::grand, &Module::grandwon, kGrandFloor, "lblgrand", 7};
constexpr PoolPrize kMajorPrize{&Module::major, &Module::majorwon, kMajorFloor, "lblmajor", 4};
constexpr PoolPrize kMinorPrize{&Module::minor, &Module::minorwon, kMinorFloor, "lblminor", 1};

// The pool of the winning tile; nullptr for a multiple of the stake or a
// target off the track.
const PoolPrize* wonPool(const Velmora& m) {
    if (!onTrack(m.balltarget)) return nullptr;
    switch (kJackpotTrack[m.balltarget].prize) {
    case Grand:
        return &kGrandPrize;
    case Major:
        return &kMajorPrize;
    case Minor:
        return &kMinorPrize;
    default:
        return nullptr;
    }
}

// What the ball's target wins: the prize, the pool's count of wins, and the
// ledger's note that the prize is owed until it is booked.
void decidePrize(Velmora& m) {
    // All three multiples are refreshed on every decision, even for a pool tile, so they follow
    // the current stake.
    storeMultiple(m, m.betx10, 10);
    storeMultiple(m, m.betx20, 20);
    storeMultiple(m, m.betx30, 30);
    if (const PoolPrize* p = wonPool(m)) {
        // A pool prize is the pool's value at this moment, read before bookPrize's caller resets
        // the pool to its floor.
        m.g.jackpotprize = m.g.*p->pool;
        increment(m.g.*p->won);
    } else if (onTrack(m.balltarget)) {
        switch (kJackpotTrack[m.balltarget].prize) {
        case BetX10:
            m.g.jackpotprize = multipleOf(m.betx10);
            break;
        case BetX20:
            m.g.jackpotprize = multipleOf(m.betx20);
            break;
        // Among the tile prizes, only BetX30 reaches this branch.
        default:
            m.g.jackpotprize = m.betx30;
            break;
        }
    }
    // The ledger counts the prize when it is decided; the bank gets it only in bookPrize, and
    // prizeunbooked spans the gap between the two.
    m.ledger.prizes += m.g.jackpotprize;
    m.prizeunbooked = true;
}

// Called once, when the ball stops on its target. It swaps the deciding timer for the show timer,
// so the next tick belongs to tmrshowjackpot.
void decide(Velmora& m) {
    m.face.setVisible("lbljackpotwon", false);
    m.sound.stop();
    decidePrize(m);
    m.playClip(m.bank.sndjackpot);
    m.face.setTimerEnabled(timers::tmrshowjackpot, true);
    m.face.setTimerEnabled(timers::tmrdecidejackpot, false);
}

void showBall(Velmora& m, const char* shown, const char* hidden1, const char* hidden2) {
    m.face.move(shown, m.ballx, m.bally);
    m.face.setVisible(shown, true);
    m.face.setVisible(hidden1, false);
    m.face.setVisible(hidden2, false);
}

void announceBanner(Velmora& m, int first) {
    // Keeps the banner within its three frames. tmrshowjackpot raises prizeframe every tick, so
    // for Major (first 4) the frames run 4, 5, 6, then 7 falls back to 4.
    if (m.prizeframe < first || m.prizeframe > first + 2) m.prizeframe = static_cast<i16>(first);
    m.face.setPicture("jackpotpicture", "jackpotwin", m.prizeframe);
    m.face.setVisible("jackpotpicture", true);
}

void announceCaption(Velmora& m, const char* text, i32 amount) {
    m.face.setCaption("lbljackpotwon", std::string(text) + plainMoney(amount));
    m.face.setVisible("lbljackpotwon", true);
}

// A won pool starts again at its floor.
void resetPool(Velmora& m, const PoolPrize& pool) {
    m.g.*pool.pool = pool.floor;
    m.face.setCaption(pool.caption, dollarMoney(pool.floor));
}

// Puts the decided prize into the bank, once; the pool it came from, if any.
const PoolPrize* bookPrize(Velmora& m) {
    // Makes booking happen once: endShow and finishJackpotNow may both reach here, and only the
    // first adds the prize.
    if (!m.prizeunbooked) return nullptr;
    m.prizeunbooked = false;
    const PoolPrize* pool = wonPool(m);
    addTo(m.g.bank, m.g.jackpotprize);
    // Only pool wins also count toward jackpotbank.
    if (pool) addTo(m.g.jackpotbank, m.g.jackpotprize);
    return pool;
}

void endShow(Velmora& m) {
    m.face.setVisible(kBall1, false);
    m.face.setVisible(kBall2, false);
    m.face.setVisible(kBall3, false);
    m.face.setTimerEnabled(timers::tmrshowjackpot, false);
    m.face.setVisible("jackpotframe", false);
    m.face.setVisible("jackpotpicture", false);
    m.face.setVisible("lbljackpotwon", false);

    m.bellcount = 0;
    m.face.setEnabled("btnopenmenu", true);
    m.face.setEnabled("btnoptions", true);
    m.face.processEvents();

    const PoolPrize* pool = bookPrize(m);
    showCredit(m);

    m.showticks = 0;
    m.face.setVisible("panfreespin", true);
    if (m.autoplay == 10) m.face.setTimerEnabled(timers::tmrautospin, true);

    // The pool is reset only after the credit is shown, and its caption returns to the floor
    // amount.
    if (pool) resetPool(m, *pool);
    m.face.processEvents();
}

} // namespace

void finishJackpotNow(Velmora& m) {
    // In the bell or lap phase no prize is decided yet. Once tmrshowjackpot runs, decide has
    // already set prizeunbooked, and the prize only needs booking.
    const bool running =
        m.face.timerEnabled(timers::tmrbell) || m.face.timerEnabled(timers::tmrdecidejackpot);
    if (running && !m.prizeunbooked) {
        // The ball draws its target after its laps; a program that ends
        // first draws it now.
        if (m.balldecided != 1) {
            m.balltarget = static_cast<i16>(m.random.draw(16));
            m.balldecided = 1;
        }
        decidePrize(m);
    }
    m.face.setTimerEnabled(timers::tmrbell, false);
    m.face.setTimerEnabled(timers::tmrdecidejackpot, false);
    m.face.setTimerEnabled(timers::tmrshowjackpot, false);
    // Books whatever prize is pending, whether decided just now or earlier, and resets a won pool.
    if (const PoolPrize* pool = bookPrize(m)) resetPool(m, *pool);
}

void tmrbell_Timer(Velmora& m) {
    m.face.setVisible("panfreespin", false);
    // A bellframe outside 1..6 starts a new cycle with the bell clip. After the increment, the
    // frames shown run 2 to 7, and the clip replays each time the count wraps, every six ticks.
    if (m.bellframe < 1 || m.bellframe > 6) {
        m.bellframe = 1;
        m.playClip(m.bank.sndbell);
        m.face.processEvents();
    }
    increment(m.bellframe);
    for (int reel = 1; reel <= 3; ++reel) {
        const int cell = m.bellcell[reel];
        // Only a cell among reel r's own three gets the bell animation; for reel 2 that is cells 4
        // to 6.
        if (cell < 3 * reel - 2 || cell > 3 * reel) continue;
        m.face.setPicture(Ctl{"flasher", cell}, "morphing", m.bellframe);
        m.face.setVisible(Ctl{"flasher", cell}, true);
    }
    // From tick 30 the board moves down as bellticks grows: its top is 123 × ticks − 5500, which
    // is −1810 at 30 and 650 at 50.
    if (m.bellticks >= 30) {
        m.face.move("jackpotframe", kBoardLeft, m.bellticks * 123 - 5500);
        m.face.setVisible("jackpotframe", true);
    }
    // At 50 the bells hand over to tmrdecidejackpot at 100 ms, and bellticks is cleared for the
    // next jackpot.
    if (m.bellticks >= 50) {
        m.bellticks = 0;
        m.face.setTimerEnabled(timers::tmrdecidejackpot, true);
        m.face.setTimerInterval(timers::tmrdecidejackpot, 100);
        m.face.setTimerEnabled(timers::tmrbell, false);
    }
}

void tmrdecidejackpot_Timer(Velmora& m) {
    m.playClipLooped(m.bank.sndwin601);

    if (m.balldecided != 1) {
        m.face.setVisible("jackpotpicture", false);
        m.face.setVisible(kBall1, true);
        // Each tick moves the ball one tile. Passing tile 16 wraps to 0 and loops again to place
        // the ball on tile 1 in the same tick. The first wrap raises balllaps to 1; the second
        // leaves the loop and draws the target.
        for (;;) {
            increment(m.ballpos);
            placeBall(m);
            if (m.ballpos <= 16) return;
            // Past the last tile: one more lap, then the target is drawn.
            m.ballpos = 0;
            if (m.balllaps >= 1) break;
            increment(m.balllaps);
        }
        m.balltarget = static_cast<i16>(m.random.draw(16));
        m.balldecided = 1;
    }

    // Slow run: the ball rests 100 ms longer on each tile.
    if (addTo(m.ballinterval, 100))
        m.face.setTimerInterval(timers::tmrdecidejackpot, m.ballinterval);
    increment(m.ballpos);
    if (onTrack(m.ballpos)) placeBall(m);
    // The lap loop leaves ballpos at 0 when the target is drawn, so a target of 5 is reached five
    // ticks later, each one longer than the last.
    if (m.ballpos != m.balltarget || !onTrack(m.ballpos)) return;

    decide(m);
}

void tmrshowjackpot_Timer(Velmora& m) {
    increment(m.showticks);
    increment(m.ballcolour);
    increment(m.prizeframe);
    // Over the four values the shown ball goes 1, 2, 3, 1, so the first ball shows on two ticks of
    // every four.
    if (m.ballcolour > 4) m.ballcolour = 1;

    switch (m.ballcolour) {
    case 1:
    case 4:
        showBall(m, kBall1, kBall2, kBall3);
        break;
    case 2:
        showBall(m, kBall2, kBall1, kBall3);
        break;
    case 3:
        showBall(m, kBall3, kBall2, kBall1);
        break;
    default:
        break;
    }

    if (const PoolPrize* p = wonPool(m)) {
        announceBanner(m, p->firstBanner);
    } else if (onTrack(m.balltarget)) {
        switch (kJackpotTrack[m.balltarget].prize) {
        case BetX10:
            announceCaption(m, "BET X 10  = ", multipleOf(m.betx10));
            break;
        case BetX20:
            announceCaption(m, "BET X 20  = ", multipleOf(m.betx20));
            break;
        default:
            announceCaption(m, "BET X 30  = ", m.betx30);
            break;
        }
    }

    // The win display is refreshed every tick with the decided prize.
    showWin(m, m.g.jackpotprize);

    // After 60 ticks the show ends, and the prize is booked there.
    if (m.showticks >= 60) endShow(m);
}

} // namespace velmora
