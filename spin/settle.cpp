// Reset, booking, payout control, credit captions and end step of a game.
#include "common/controls.hpp"
#include "common/reels.hpp"
#include "shell/money_captions.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/draw.hpp"
#include "spin/free_games.hpp"

#include <optional>

namespace velmora {
namespace {

// The stake as a 16-bit product; empty when it would not fit.
std::optional<i16> stake(const Velmora& m) {
    // Empty when the product leaves the i16 range, e.g. bet 300 at 300 lines gives 90000, above
    // 32767; callers then skip the wager, refund and void steps that need it.
    return mul16(m.bet, m.lines);
}

struct Pool {
    i32 Module::*value;
    i32 floor;
    i32 step;
};
// Each pool at or above its floor grows by its step at every end of a game or feature; a pool
// below its floor is set back to the floor instead.
constexpr Pool kPools[] = {
    {&Module::grand, kGrandFloor, 50},
    {&Module::major, kMajorFloor, 30},
    {&Module::minor, kMinorFloor, 20},
};

} // namespace

// Clears the last game's win state before a new one is checked, stops the scatter, flash and
// ball-flash timers, and resets every flasher cell to picture 27 hidden.
void checkwinReset(Velmora& m) {
    m.landsound.fill(0);
    for (EmptyOr* c : {&m.g.chain1, &m.g.chain2, &m.g.chain3, &m.g.chain4}) *c = EmptyOr(i64{0});
    m.g.chain5 = 0;
    m.bridgewin = 0;
    m.spinwin = 0;
    // Autoplay switches the roll-up option off for good.
    if (m.autoplay > 0) m.g.winroll = 0;
    m.face.setTimerEnabled(timers::Timerscatter, false);
    m.face.setTimerEnabled(timers::Timerflash, false);
    m.face.setTimerEnabled(timers::timerballflash, false);
    for (int cell = 1; cell <= kCells; ++cell) {
        m.face.setPicture(Ctl{"flasher", cell}, "ImageList3", 27);
        m.face.setVisible(Ctl{"flasher", cell}, false);
    }
}

// The line win is in bet units: spinwin 22 at bet 1 with bridgewin 0 books 22, and a free game
// with multiplier 3 books 66. Games are counted even when the stake does not fit in 16 bits.
void bookGame(Velmora& m) {
    store(m.spinwin, static_cast<i64>(m.spinwin) * m.bet + m.bridgewin);
    if (m.freespins > 0) {
        freespinbusiness(m);
        store(m.spinwin, static_cast<i64>(m.spinwin) * m.multiplier);
    }
    addTo(m.g.total, m.spinwin);
    const auto s = stake(m);
    if (s) addTo(m.g.wager, *s);
    increment(m.g.games);
    if (s) addTo(m.g.bank, -*s);
}

// Undoes the wager, game count and stake deduction that bookGame made.
void refundStake(Velmora& m, i16 stake) {
    addTo(m.g.wager, -stake);
    addTo(m.g.games, -1);
    addTo(m.g.bank, stake);
}

// Level 1 draws over 1..1, so a game is only ever voided at levels 2 and up. At stake 25, only a
// spinwin above 50 with a draw other than 1 is voided.
bool voidGame(Velmora& m) {
    // A stored level below 1 cannot void anything.
    const int r = m.random.draw(m.g.machinepay > 1 ? m.g.machinepay : 1);
    if (r == 1) return false;
    const auto s = stake(m);
    const auto twice = s ? mul16(2, *s) : std::nullopt;
    if (!twice || m.spinwin <= *twice) return false;

    // Void: undo the booking, then a whole new game takes this one's place.
    refundStake(m, *s);
    // Only the total is undone here because the bank gets spinwin later, in endStep; so voidGame
    // must run before endStep.
    addTo(m.g.total, -static_cast<i64>(m.spinwin));
    m.spinwin = 0;
    m.bridgechain = 0;
    return true;
}

// On a void the win display timers stop and a fresh spin replaces the game.
bool payoutControl(Velmora& m) {
    if (!voidGame(m)) return false;
    m.face.setTimerEnabled(timers::Timerflash, false);
    m.face.setTimerEnabled(timers::Timerwincounter, false);
    spinreel1(m);
    return true;
}

void creditCaptions(Velmora& m) {
    // Also true with no free games, since both counts are then 0.
    if (m.freespinsplayed == m.freespins) showCredit(m);
    m.face.processEvents();
}

bool endStep(Velmora& m) {
    if (m.spinwin < 1) m.idleticks = 80;
    // While free games remain, the pools, bank and win display wait for the feature's end.
    if (m.freespinsplayed < m.freespins) return true;

    for (const Pool& p : kPools) {
        i32& pool = m.g.*p.value;
        if (pool >= p.floor)
            addTo(pool, p.step);
        else
            pool = p.floor;
    }
    addTo(m.g.bank, m.spinwin);
    if (m.spinwin >= 1) {
        m.face.setTimerEnabled(timers::Timerwincounter, true);
    } else {
        m.face.setCaption("LABWIN", "No Win");
        m.face.setCaption("lblwin", "");
    }
    if (m.spinwin > 0 && m.freespins < 1 && m.autoplay == 0) m.face.setEnabled("btndouble", true);
    return false;
}

} // namespace velmora
