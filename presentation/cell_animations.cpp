#include "presentation/cell_animations.hpp"

#include "common/reels.hpp"
#include "shell/velmora.hpp"

namespace velmora {
namespace {

bool isSet(const EmptyOr& v) {
    return v.number().value_or(0) != 0;
}

// Whether reel r's bridge belongs to the paying chain. Reels 1 and 2 lead
// every chain that pays.
bool inChain(const Velmora& m, int reel) {
    const Module& g = m.g;
    switch (reel) {
    case 1:
    case 2:
        return true;
    case 3:
        return isSet(g.chain1) && isSet(g.chain2) && isSet(g.chain3);
    case 4:
        return isSet(g.chain1) && isSet(g.chain2) && isSet(g.chain3) && isSet(g.chain4);
    case 5:
        return isSet(g.chain1) && isSet(g.chain2) && isSet(g.chain3) && isSet(g.chain4) &&
               g.chain5 != 0;
    default:
        return false;
    }
}

void turnCoin(Velmora& m) {
    i64 frame = m.coinframe.number().value_or(0) + 1;
    if (frame > 10) frame = 1;
    m.coinframe = EmptyOr(frame);
}

} // namespace

int badgeLastFrame(int multiplier) {
    switch (multiplier) {
    case 2:
        return 14;
    case 3:
        return 18;
    case 5:
        return 22;
    case 10:
        return 26;
    default:
        return 0;
    }
}

void Timerscatter_Timer(Velmora& m) {
    increment(m.bridgeframe);
    for (int reel = 1; reel <= kReels; ++reel) {
        const int cell = m.bridgecell[reel];
        if (cell < 1 || cell > kCells || reelOfCell(cell) != reel) continue;
        if (!inChain(m, reel)) continue;
        const Ctl overlay{"flasher", cell};
        // A coin linking the chain keeps its own animation.
        if (m.wildcell[cell] < 1) m.face.setPicture(overlay, "ImageList1", m.bridgeframe);
        m.face.setVisible(overlay, true);
        const int row = rowOfCell(cell);
        if (reel >= 2 && row != 2) m.face.setVisible(Ctl{"Shape", 3 * (reel - 1) + row}, false);
    }
    if (m.bridgeframe == 12) m.bridgeframe = 1;
}

void timerballflash_Timer(Velmora& m) {
    if (m.spinwin < 1) return; // the coins stand still on a game without a win

    const int last = badgeLastFrame(m.multiplier);
    // A feature is running, about to start or not yet taken. Without a drawn
    // multiplier there is no badge to show, and the coin turns plainly.
    const bool badge = m.freespinsplayed != 0 && last != 0;
    if (badge) {
        // The badge cycles its four frames; a frame left from elsewhere (a bet
        // change sets 0) starts again at the first.
        increment(m.multframe);
        if (m.multframe > last || m.multframe < last - 3) m.multframe = static_cast<i16>(last - 3);
    }
    turnCoin(m);
    const int coin = static_cast<int>(m.coinframe.number().value_or(1));
    for (int cell = 4; cell <= 12; ++cell) {
        if (m.wildcell[cell] != 1) continue;
        const Ctl overlay{"flasher", cell};
        m.face.setVisible(overlay, true);
        m.face.setPicture(overlay, "ImageList3", coin);
        if (badge) m.face.setPictureOver(overlay, "ImageList3", coin, m.multframe);
    }
}

} // namespace velmora
