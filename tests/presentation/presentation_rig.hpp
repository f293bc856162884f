// A rig for the presentation timers: clips named, sound on, and helpers that
// read what the cell overlays show.
#pragma once

#include "common/reels.hpp"
#include "platform/fake/rig.hpp"

#include <set>
#include <string>

namespace velmora::test {

struct PresentationRig : fake::Rig {
    PresentationRig() {
        SoundBank& b = m.bank;
        b.sndbell.name = "sndbell";
        b.sndwin601.name = "sndwin601";
        b.sndjackpot.name = "sndjackpot";
        g.soundonoff = kTrue;
        for (int c = 1; c <= kCells; ++c) face.setVisible(Ctl{"flasher", c}, false);
        journal.clear();
    }

    // Cells whose overlay is shown.
    std::set<int> litCells() const {
        std::set<int> lit;
        for (int c = 1; c <= kCells; ++c)
            if (face.visible(Ctl{"flasher", c})) lit.insert(c);
        return lit;
    }

    // Runs one tick of a timer through the face, as the event loop would.
    void tick(std::string_view timer) {
        face.setTimerEnabled(timer, true);
        face.setTimerInterval(timer, 100);
        face.advance(100);
    }
};

} // namespace velmora::test
