#include "shell/startup.hpp"

#include "common/money.hpp"
#include "gamble/gamble.hpp"
#include "presentation/jackpot.hpp"
#include "shell/money_captions.hpp"
#include "shell/money_invariant.hpp"
#include "shell/player_record.hpp"
#include "shell/sound_bank.hpp"
#include "shell/stake.hpp"
#include "shell/velmora.hpp"
#include "spin/free_games.hpp"

#include <cmath>
#include <string>

namespace velmora {

const char* const kLargeFontsTitle = "               LARGE FONTS BEING USED !!!";
const char* const kLargeFontsText =
    "You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
    "There is no facility in this software to change them.\r"
    "To Change Manually :-\r"
    "Right Click On DeskTop\r"
    "Select Properties\r"
    "Select Settings\r"
    "Click Advanced Button\r"
    "Select SMALL Fonts (or 96 DPI)\r"
    "A Re-Boot Is Then Required\r"
    "\r"
    "To Change Back After Do The Reverse :-\r";
const char* const kNothingKeptTitle = "Didov_velmora";
const char* const kFirstStartText = " You may play this game in FULL SCREEN mode\r"
                                    " by clicking the button marked OPTIONS \r"
                                    " then selecting the button marked 'LARGE SIZE' ";

namespace {
constexpr const char* kTitle = "Didov_velmora";
constexpr const char* kPlayerTitle = "Current Player       ";

// What the player has won is paid in before the record is stored, or it
// would be gone with the game state. The shut-down never runs inside a game
// or a card bet (the dispatcher holds an ending until they return), but a
// feature spans many ticks: its result is decided and booked at once. The
// amount at risk on an open gamble panel is paid as its collect pays it,
// unless the card drawn has lost it.
void payPending(Velmora& m) {
    if (riskOnPanel(m)) collectAtRisk(m);
    finishJackpotNow(m);
    finishFreeGamesNow(m);
}
} // namespace

bool IsScreenFontSmall(Velmora& m) {
    m.g.dpi = m.display.logicalDpi();
    return m.g.dpi == 96;
}

void ChangeResolution(Velmora& m, float width, float height) {
    m.display.changeResolution(static_cast<int>(std::lround(width)),
                               static_cast<int>(std::lround(height)));
}

void RestoreResolution(Velmora& m) {
    m.display.restoreResolution();
}

void Form_Load(Velmora& m) {
    Face& f = m.face;
    Module& g = m.g;

    if (!IsScreenFontSmall(m)) {
        f.messageBox(kLargeFontsText, MsgIcon::Information, MsgButtons::Ok, kLargeFontsTitle);
        f.endProgram();
        return;
    }

    if (!m.store.writable()) tellNothingKept(m);

    if (m.store.get(kNoticeApp, kNoticeSection, kNoticeFirstStart).value_or("") != "-1") {
        m.store.set(kNoticeApp, kNoticeSection, kNoticeFirstStart, "-1");
        if (!m.store.flush()) tellNothingKept(m);
        f.messageBox(kFirstStartText, MsgIcon::Information, MsgButtons::Ok, kTitle);
    }

    f.moveWindow("velmora", 0, 0);
    f.showWindow("velmora");

    loadSoundBank(m);
    writeTuneFile(m);

    // Place 1 is read at every start.
    g.playerno = std::to_string(1);
    m.bet = 1;
    m.lines = 25;

    readPlayerRecord(g, m.store, placeSection(g.playerno));
    openLedger(m);

    f.setCaption("Lblcredit", dollarMoney(g.bank));
    f.setCaption("lblgrand", dollarMoney(g.grand));
    f.setCaption("lblmajor", dollarMoney(g.major));
    f.setCaption("lblminor", dollarMoney(g.minor));

    const std::optional<i64> size = g.sizescreen.number();
    if (size == 800) {
        ChangeResolution(m, 800, 600);
    } else if (size == 600) {
        RestoreResolution(m);
    }

    f.moveWindow("velmora", 0, 0);
    f.showWindow("velmora");

    f.setCaption("velmora", kPlayerTitle + g.currentplayer.text());
    showCredit(m);
    f.setHourglass(false);

    if (g.machinepay == 0) g.machinepay = 3;
    if (g.reelspeed < 1) g.reelspeed = 1;

    m.bet = 1;
    f.setCaption("lblbet", "1");
    m.lines = 25;
    f.setCaption("lbllines", "243");
    showHatching(m, 25);
    f.setCaption("lbllast", stakeCaption(m.bet, m.lines));

    m.playClip(m.bank.sndwin1);
}

void tellNothingKept(Velmora& m) {
    if (m.toldNothingKept) return;
    m.toldNothingKept = true;
    const std::string text = "Your credit, statistics and settings cannot be kept:\r"
                             "the folder " +
                             m.store.location() +
                             " cannot be written to.\r"
                             "\r"
                             "You can play on as usual, but nothing of this game\r"
                             "will be there when the game starts again.";
    m.face.messageBox(text, MsgIcon::Information, MsgButtons::Ok, kNothingKeptTitle);
}

void storeCurrentPlace(Velmora& m, bool withName) {
    if (!storePlayerRecord(m.g, m.store, placeSection(m.g.playerno), withName)) tellNothingKept(m);
}

void storeOnLeaving(Velmora& m) {
    storePlayerRecord(m.g, m.store, placeSection(m.g.playerno));
}

void Form_QueryUnload(Velmora& m) {
    m.sound.sequencer(tuneCloseCommand());
    deleteTuneFile(m);
    payPending(m);
    m.playClip(m.bank.sndclick);
    storeOnLeaving(m);
    RestoreResolution(m);
    m.face.endProgram();
}

void xit_Click(Velmora& m) {
    deleteTuneFile(m);
    m.sound.sequencer(tuneCloseCommand());
    payPending(m);
    m.playClip(m.bank.sndclick);
    storeOnLeaving(m);
    RestoreResolution(m);
    // Unloading runs the whole shut-down once more and ends the program.
    m.face.unloadWindow("velmora");
}

} // namespace velmora
