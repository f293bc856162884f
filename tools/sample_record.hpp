// The player record the developer tools show the windows with: a named
// player with a few games, free games and a minor jackpot behind her.
#pragma once

#include "shell/velmora.hpp"

namespace velmora::tools {

inline void sampleRecord(Module& g) {
    g.playerno.assign(1, '1');
    g.currentplayer = EmptyOr("Ann");
    g.games = 42;
    g.wager = 1050;
    g.total = 980;
    g.bank = 2000;
    g.amountinvested = 5000;
    g.howmanyspins = 2;
    g.minorwon = 1;
    g.machinepay = 2;
    g.reelspeed = 4;
    g.winroll = 0;
    g.soundonoff = kTrue;
}

} // namespace velmora::tools
