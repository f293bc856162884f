/*
 * Switches autoplay on and off from the Auto On/Off button and runs the between-games heartbeat.
 * Switching on locks the other game buttons, enables tmrautospin and presses btnstartall once;
 * switching off re-enables those buttons and stops the timer. After that, each tmrautospin tick
 * presses btnstartall again once idleticks, which each Tmrtick raises, has reached autodelay, and
 * it resets idleticks to 0.
 */
#include "shell/autoplay.hpp"

#include "common/controls.hpp"
#include "common/money.hpp"
#include "shell/startup.hpp"
#include "shell/velmora.hpp"

namespace velmora {

const char* const kAutoplayNotice = " ..............PLEASE READ.................\r"
                                    " When you use this function all other Functions are\r"
                                    "   unavailable to you until you turn the Autoplay OFF \r"
                                    " To turn Autoplay OFF Click on the Auto On/Off button.\r"
                                    "  \r"
                                    "  This message will not appear again";

namespace {

constexpr const char* kLockedButtons[] = {"btnspin",    "btnbet",    "btnlines",   "btndouble",
                                          "btnoptions", "btncredit", "btnopenmenu"};

void switchOn(Velmora& m) {
    // The stored notice flag is read first, when present and numeric, so an earlier session's
    // showing counts.
    if (auto stored = m.store.get("velmora", "notice", "autoplay")) {
        if (auto n = parseNumber(*stored)) store(m.noticeshown, *n);
    }
    if (m.noticeshown == kFalse) {
        m.face.messageBox(kAutoplayNotice, MsgIcon::Information, MsgButtons::Ok, "Didov_velmora");
    }
    m.noticeshown = kTrue;
    m.store.set("velmora", "notice", "autoplay", "-1");
    // A failed write only tells the player; autoplay still switches on.
    if (!m.store.flush()) tellNothingKept(m);
    m.face.setTimerEnabled(timers::tmrautospin, true);
    m.autoplay = 10;
    for (const char* b : kLockedButtons) m.face.setEnabled(b, false);
    m.face.press("btnstartall");
    m.face.processEvents();
}

void switchOff(Velmora& m) {
    m.face.processEvents();
    m.autoplay = 0;
    for (const char* b :
         {"btnopenmenu", "btnspin", "btnbet", "btnlines", "btndouble", "btnoptions", "btncredit"})
        m.face.setEnabled(b, true);
    m.face.setTimerEnabled(timers::tmrautospin, false);
    m.face.setKeyPreview(true);
}

} // namespace

void autoplayon_MouseDown(Velmora& m, int, int, int, int) {
    m.face.setVisible("autoplayon", false);
    m.face.processEvents();
    increment(m.autotoggle);
    // autotoggle cycles 0, 1, 0, so successive presses alternate between switching on (1) and off
    // (0).
    if (m.autotoggle > 1) m.autotoggle = 0;
    if (m.autotoggle == 1) {
        switchOn(m);
    } else {
        switchOff(m);
    }
}

void autoplayon_MouseUp(Velmora& m, int, int, int, int) {
    m.face.setVisible("autoplayon", true);
}

void tmrautospin_Timer(Velmora& m) {
    // A tick at a pending-events point inside a running game waits for the
    // game to end (the first game runs before any delay has been set).
    if (m.gamerunning) return;
    // Both the on flag and the idle wait must hold: with autodelay 3, the third heartbeat since
    // the last press lets the next tick press start.
    if (m.autoplay > 0 && m.idleticks >= m.autodelay) {
        m.idleticks = 0;
        m.face.press("btnstartall");
    }
}

void Tmrtick_Timer(Velmora& m) {
    for (const char* b : {"btnlines", "btncredit", "btnbet", "btndouble", "autoplayon", "btnspin"})
        m.face.setVisible(b, true);
    increment(m.idleticks);
    m.face.setKeyPreview(true);
    increment(m.bellticks);
    // Wraps from 50 back to 1, so between games bellticks stays in 1..50.
    if (m.bellticks >= 51) m.bellticks = 1;
    m.face.setCaption("lblgrand", dollarMoney(m.g.grand));
    m.face.setCaption("lblmajor", dollarMoney(m.g.major));
    m.face.setCaption("lblminor", dollarMoney(m.g.minor));
    m.face.processEvents();
}

} // namespace velmora
