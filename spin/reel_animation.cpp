// Reel animation and hand-over to the presentation.
#include "spin/reel_animation.hpp"

#include "common/controls.hpp"
#include "common/reels.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"

#include <array>
#include <string_view>

namespace velmora {
namespace {

constexpr std::array<SpeedRow, 5> kSpeedRows{{
    {1, 1875, 10, 1},
    {2, 1000, 6, 2},
    {4, 800, 6, 3},
    {8, 600, 7, 4},
    {10, 400, 3, 5},
}};

// A pass runs the spinning reels over 4050 twips, ending short of the final Top.
constexpr int kPassRange = 4050;
// A reel comes to rest from 600 twips below its final Top, 20 per frame.
constexpr int kSettleRange = 600;
constexpr int kSettleStep = 20;
// Passes of all five reels before reel 1 comes to rest.
constexpr int kOpeningPasses = 6;

constexpr std::array<std::string_view, kReels + 1> kReelImage{"",      "reel1", "reel2",
                                                              "reel3", "reel4", "reel5"};

const Clip& landingClip(const SoundBank& b, int reel) {
    switch (reel) {
    case 1:
        return b.sndbridge1;
    case 2:
        return b.sndbridge2;
    case 3:
        return b.sndbridge3;
    case 4:
        return b.sndbridge4;
    default:
        return b.sndbridge5;
    }
}

void moveReels(Velmora& m, int first, int top) {
    for (int r = first; r <= kReels; ++r) m.face.move(Ctl{kReelImage[r]}, 0, top);
}

// The click of a stopping reel (base game only), then its landing sound on a
// bridge chain, which cuts the click off.
void stopSounds(Velmora& m, int reel) {
    if (m.freespins < 1) m.playClip(m.bank.sndreelstop);
    if (m.landsound[reel] > 0) m.playClip(landingClip(m.bank, reel));
}

} // namespace

SpeedRow speedRow(i16 reelspeed) {
    for (const SpeedRow& row : kSpeedRows)
        if (row.reelspeed == reelspeed) return row;
    return kSpeedRows[0];
}

int framesPerPass(int step) {
    return kPassRange / step + 1;
}

void animateReels(Velmora& m) {
    const SpeedRow row = speedRow(m.g.reelspeed);
    m.speedpause = row.speedpause;
    const int pause = row.reelspeed + row.speedpause;
    const int frames = framesPerPass(row.step);

    for (int pass = 0; pass < kOpeningPasses; ++pass) {
        for (int f = 0; f < frames; ++f) {
            moveReels(m, 1, m.reeltop[1] - kPassRange + f * row.step);
            m.face.sleep(pause);
        }
    }

    for (int k = 1; k < kReels; ++k) {
        const int base = m.reeltop[k] + kSettleRange;
        int offset = 0;
        stopSounds(m, k);
        for (int pass = 0; pass < row.passes; ++pass) {
            for (int f = 0; f < frames; ++f) {
                if (offset < kSettleRange) {
                    offset += kSettleStep;
                    m.face.move(Ctl{kReelImage[k]}, 0, base - offset);
                }
                moveReels(m, k + 1, m.reeltop[k + 1] - kPassRange + f * row.step);
                m.face.sleep(pause);
            }
        }
    }

    const int base = m.reeltop[kReels] + kSettleRange;
    stopSounds(m, kReels);
    for (int offset = 0; offset <= kSettleRange; offset += kSettleStep) {
        m.face.move(Ctl{kReelImage[kReels]}, 0, base - offset);
        m.face.sleep(pause);
    }
}

void handOver(Velmora& m) {
    m.face.setTimerEnabled(timers::Tmrtick, true);
    m.face.setEnabled("btnoptions", true);
    for (int c = 4; c <= 12; ++c) {
        if (m.wildcell[c] > 0) {
            m.face.setTimerEnabled(timers::timerballflash, true);
            break;
        }
    }
    if (m.bridgewin > 0) m.face.setTimerEnabled(timers::Timerscatter, true);
    if (m.spinwin > 0) {
        m.countstep = 1;
        m.face.setTimerEnabled(timers::Timerflash, true);
        // The gamble button waits for the end step: a press at one of the
        // pending-events points before it would stake a win not yet in the
        // bank, and the end step would then offer the same win again.
        m.face.setTimerEnabled(timers::Timerwincounter, true);
    }
}

namespace {

struct WinBand {
    i32 upTo; // highest win of the band, cents
    i16 autodelay;
    const Clip SoundBank::*clip; // nullptr: silent
};

// Base-game wins by size: the wait before the next autoplay game and the
// sound. A win of exactly 1001 has no band.
constexpr std::array<WinBand, 15> kWinBands{{
    {0, 10, nullptr},
    {10, 10, &SoundBank::sndwin1},
    {21, 10, &SoundBank::sndwin11},
    {30, 15, &SoundBank::sndwin22},
    {40, 15, &SoundBank::sndwin31},
    {50, 15, &SoundBank::sndwin41},
    {100, 15, &SoundBank::sndwin22},
    {120, 20, &SoundBank::sndwin101},
    {150, 20, &SoundBank::sndwin121},
    {200, 20, &SoundBank::sndwin151},
    {300, 20, &SoundBank::sndwin22},
    {450, 30, &SoundBank::sndwin301},
    {600, 10, &SoundBank::sndwin301},
    {750, 35, &SoundBank::sndwin601},
    {1000, 35, &SoundBank::sndwin751},
}};

} // namespace

void winBandStep(Velmora& m) {
    if (m.g.soundonoff == kFalse) {
        m.autodelay = 60;
        return;
    }
    if (m.spinwin == 1001) {
        m.countstep = 10;
    } else if (m.spinwin > 1001) {
        m.autodelay = 60;
        m.playClip(m.bank.sndbigwin);
    } else {
        for (const WinBand& band : kWinBands) {
            if (m.spinwin > band.upTo) continue;
            m.autodelay = band.autodelay;
            if (band.clip) m.playClip(m.bank.*band.clip);
            break;
        }
    }
    m.face.processEvents();
}

bool showLogoBell(Velmora& m) {
    const int cell = m.bellcell[3];
    if (cell < 7 || cell > 9) return false;
    m.face.setPicture(Ctl{"flasher", cell}, "morphing", m.bellkind == 1 ? 1 : 8);
    m.face.setVisible(Ctl{"flasher", cell}, true);
    return true;
}

void logoPictureStep(Velmora& m) {
    if (showLogoBell(m)) m.face.processEvents();
}

void jackpotStartStep(Velmora& m) {
    if (m.bellcount <= 2) return;
    m.bellcount = 0;
    m.face.processEvents();
    m.face.setTimerEnabled(timers::tmrautospin, false);
    m.face.setEnabled("btnopenmenu", false);
    m.face.setEnabled("btnoptions", false);
    // The bell ticks keep the tray hidden; hiding it here already refuses a
    // press that waits out the pause below, which would start a game under
    // the running feature.
    m.face.setVisible("panfreespin", false);
    m.face.setTimerEnabled(timers::tmrbell, true);
    m.face.sleep(200);
    m.bellticks = 0;
    m.face.setTimerEnabled(timers::tmrshowjackpot, false);
    m.ballinterval = 0;
    m.ballx = 0;
    m.bally = 0;
    m.balltarget = 0;
    m.balldecided = 0;
    m.balllaps = 0;
    m.g.jackpotprize = 0;
    m.ballpos = static_cast<i16>(m.random.draw(16));
    for (const char* ball : {"jackpotball11", "jackpotball21", "jackpotball31"})
        m.face.setVisible(ball, false);
}

} // namespace velmora
