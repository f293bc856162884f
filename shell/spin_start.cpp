#include "shell/spin_start.hpp"

#include "gamble/gamble.hpp"
#include "shell/stake.hpp"
#include "shell/velmora.hpp"
#include "spin/draw.hpp"

#include <string>

namespace velmora {
namespace {

i32 stake(const Velmora& m) {
    return static_cast<i32>(m.bet) * m.lines;
}

void refuseNoMoney(Velmora& m) {
    m.playClip(m.bank.sndnomoney);
    m.face.setVisible("pannomoney", true);
}

// SPIN and the hidden start button run the same steps.
void spinStart(Velmora& m) {
    // A start from a pending-events point inside a running game (a queued
    // Space, an autoplay tick, a queued autoplay press) would nest a second
    // game inside the first: it is ignored.
    if (m.gamerunning) return;

    m.face.setVisible("btnspin", false);
    if (m.freespins <= 0) {
        m.playClip(m.bank.sndclick);
        m.idleticks = 0;
        m.bellframe = 0;
        m.bellticks = 0;
        m.fsgamble = 0;
        m.atrisk = 0;
        m.fswin = 0;
        m.countup = 0;
        if (stake(m) > m.g.bank) {
            refuseNoMoney(m);
            m.autoplay = 0;
            m.face.processEvents();
            return;
        }
        m.face.setVisible("pannomoney", false);
        showStartCaptions(m);
    }
    for (int r = 1; r <= 5; ++r) m.bridgecell[r] = 0;

    m.gamerunning = true;
    const std::string game = "game " + std::to_string(++m.gamesStarted);
    m.note(game + " starts");
    try {
        spinreel1(m);
    } catch (...) {
        m.gamerunning = false;
        throw;
    }
    m.gamerunning = false;
    m.note(game + " ends");

    m.keyguard = 0;
    if (m.autoplay == 0) m.face.setEnabled("btnspin", true);
}

} // namespace

void btnspin_MouseDown(Velmora& m, int, int, int, int) {
    spinStart(m);
}

void btnspin_MouseUp(Velmora& m, int, int, int, int) {
    m.face.setVisible("btnspin", true);
}

void btnstartall_Click(Velmora& m) {
    spinStart(m);
}

// One run of key presses starts at most one game. The key guard stops a
// second key once one has reached it since the last start; a held key's
// repeats never get here (the event gate refuses them), keys during a game
// are refused and between games at most one waits, so a Space held or mashed
// through a game plays that game and nothing after it.
void Form_KeyPress(Velmora& m, int& keyAscii) {
    if (m.freespins > 0) return;
    // The amount at risk has left the bank: a game started now would lose it.
    if (gambleOpen(m)) {
        keyAscii = 0;
        return;
    }
    if (stake(m) > m.g.bank) {
        refuseNoMoney(m);
        m.face.refresh();
        return;
    }
    if (!m.face.visible("panfreespin") || m.autoplay == 10) keyAscii = 0;
    increment(m.keyguard);
    if (m.keyguard > 1) return;
    if (keyAscii == ' ') {
        m.face.press("btnstartall");
        m.keyguard = 0;
        m.face.processEvents();
    }
    m.face.setEnabled("autoplayon", true);
}

} // namespace velmora
