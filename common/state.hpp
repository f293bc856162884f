// The machine state: the main window's game state and the module-wide
// player record, pools and shared values. Plain data, read and written
// directly by the event procedures.
#pragma once

#include "common/types.hpp"

#include <array>
#include <string>

namespace velmora {

using SymTable = std::array<Fixed, 18>; // entries 0..17
inline constexpr int kComboEntry = 16;
inline constexpr int kPaidEntry = 17;

// Floors of the jackpot pools in cents: a pool never grows from below its
// floor, and a won pool starts again there.
inline constexpr i32 kGrandFloor = 2'000'000;
inline constexpr i32 kMajorFloor = 200'000;
inline constexpr i32 kMinorFloor = 2'000;

// Module-wide values: the player record (named after its settings keys), the
// pools and a few values shared by the main window's procedures.
struct Module {
    // player record
    EmptyOr currentplayer;
    EmptyOr sizescreen;
    i16 howmanyspins = 0;
    Flag soundonoff = kFalse;
    i16 machinepay = 0;
    i16 winroll = 0;
    i16 reelspeed = 0;
    i32 amountinvested = 0;
    i32 wager = 0;
    i32 total = 0;
    i32 bank = 0;
    i32 games = 0;
    i32 grandwon = 0;
    i32 majorwon = 0;
    i32 minorwon = 0;
    i32 jackpotbank = 0;
    // pools
    i32 grand = 0;
    i32 major = 0;
    i32 minor = 0;
    // others
    std::string playerno; // "1" to "6"
    i32 jackpotprize = 0;
    EmptyOr chain1, chain2, chain3, chain4;
    i16 chain5 = 0;
    i32 dpi = 0;
};

// What the stored statistics cannot tell of this run's money, so that one
// check can say whether a cent was lost or made: opened whenever a record is
// read, kept up where money moves (see shell/money_invariant.hpp).
struct Ledger {
    // bank - (amountinvested - wager + total) of the record as it was read:
    // stored records need not balance (pool prizes, lost gambles, cleared
    // details), so the check measures from here.
    i64 opening = 0;
    // Jackpot prizes decided since, pools and multiples of the stake alike.
    i64 prizes = 0;
    // Stakes of gambles lost on a drawn card since: `total` keeps the win
    // that was gambled, and a card won before the loss was never booked.
    i64 gambleLost = 0;
};

// Game state of the main window `velmora`.
struct GameState {
    // stake and result
    i16 bet = 0;
    i16 lines = 0;
    i32 spinwin = 0;
    i32 bridgewin = 0;
    i16 countstep = 0;
    i32 countup = 0;
    i32 atrisk = 0;
    i32 fswin = 0;
    i32 fsgamble = 0;
    i16 multiplier = 0;
    // free games, autoplay and heartbeat
    i16 freespins = 0;
    i16 freespinsplayed = 0;
    i16 lastfreespin = 0;
    i16 autoplay = 0;
    i16 autodelay = 0;
    i16 idleticks = 0;
    i16 keyguard = 0;
    // jackpot feature and cell animations
    i16 bellkind = 0;
    i16 bellcount = 0;
    std::array<i16, 6> bellcell{};
    i16 bellticks = 0;
    i16 bellframe = 0;
    i16 ballx = 0;
    i16 bally = 0;
    i16 balllaps = 0;
    i16 ballpos = 0;
    i16 ballinterval = 0;
    i16 balltarget = 0;
    i16 balldecided = 0;
    EmptyOr betx10, betx20;
    i16 betx30 = 0;
    i16 multframe = 0;
    EmptyOr coinframe;
    // Kept by the presentation timers from one tick to the next.
    i16 flashtick = 0;   // Timerflash: 1 show, 2 hold, 0 hide
    i16 flashphase = 0;  // Timerflash: 1..36, four phases per symbol group
    i16 bridgeframe = 0; // Timerscatter: ImageList1 frame
    i16 showticks = 0;   // tmrshowjackpot: ticks of the running show
    i16 ballcolour = 0;  // tmrshowjackpot: which ball sparkles, 1..4
    i16 prizeframe = 0;  // tmrshowjackpot: jackpotwin banner frame
    i16 histcount = 0;
    // The amount that opened the running gamble, so that a collect books the
    // gamble's own result whatever opened it (a game's win or a free-game total).
    i32 gamblestake = 0;
    // True while a card bet runs: clicks handled inside it are refused.
    bool gamblebusy = false;
    // The drawn card lost the amount at risk; the panel still shows it until
    // the loss pause ends.
    bool cardlost = false;
    // A jackpot prize decided by the ball and not yet in the bank.
    bool prizeunbooked = false;
    Ledger ledger;
    std::array<i32, 6> reeltop{}; // reeltop1..reeltop5 at 1..5
    // results of the draw
    SymTable symbridge{}, symj{}, symk{}, symcap{}, symcoach{}, symsentry{}, symclocktower{},
        symq{}, symmailbox{}, symmetrosign{};
    std::array<i16, 16> wildcell{};
    std::array<i16, 16> bridgecell{};
    i16 bridgechain = 0;
    std::array<i16, 6> stop{}; // stop1..stop5 at 1..5
    i16 reelcode = 0;
    // Landing flags landsound1..landsound5 at 1..5: they belong to one call of
    // checkwin (cleared by its reset, set by the evaluation) and ask the reel
    // animation for a reel's bridge landing clip.
    std::array<i16, 6> landsound{};

    // Kept by procedures between their calls.
    i16 speedpause = 0;        // checkwin: extra ms per animation frame
    i16 autotoggle = 0;        // autoplayon_MouseDown: 1 switch on, 0 switch off
    Flag noticeshown = kFalse; // autoplayon_MouseDown: the autoplay notice was shown
    // True while a spin start runs its game; a start from a pending-events
    // point inside that game is refused.
    bool gamerunning = false;

    // The paying symbol tables in symbol order (J, Q, K, cap, coach, sentry,
    // clocktower, mailbox, metrosign).
    std::array<SymTable*, 9> payingTables() {
        return {&symj,      &symq,          &symk,       &symcap,      &symcoach,
                &symsentry, &symclocktower, &symmailbox, &symmetrosign};
    }
    std::array<const SymTable*, 9> payingTables() const {
        return {&symj,      &symq,          &symk,       &symcap,      &symcoach,
                &symsentry, &symclocktower, &symmailbox, &symmetrosign};
    }
};

} // namespace velmora
