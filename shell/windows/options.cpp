/*
 * Runs the options window for six player places. Choosing a place resets the record fields, reads
 * the stored record over them and clamps the speed and payout. The statistics captions and the
 * radio choices are then redrawn from the record. The option handlers write straight into Module,
 * and choosing a radio option programmatically runs its handler. The record is stored on load, on
 * a new name, on OK and on deletion; closing the window stores it without the name.
 */
#include "shell/windows/options.hpp"

#include "common/layout_windows.hpp"
#include "common/money.hpp"
#include "shell/money_captions.hpp"
#include "shell/money_invariant.hpp"
#include "shell/player_record.hpp"
#include "shell/startup.hpp"
#include "shell/velmora.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velmora::velmoraoptions {

namespace {

constexpr std::string_view kWindow = layout::kOptionsWindow;
constexpr const char* kTitle = "Didov_velmora";
// setspeed option i selects kSpeeds[i]. A speed outside this table selects no option.
constexpr std::array<i16, 5> kSpeeds{1, 2, 4, 8, 10};
// Counted in characters, not bytes.
constexpr int kLongestName = 12;

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a 4-byte name with one 2-byte letter
    // counts as 3.
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// The main window's credit boxes and caption after a place or a name changed.
void showPlayerOnMainWindow(Velmora& m) {
    showCredit(m);
    m.face.setCaption("velmora", "Current Player       " + shownName(m.g.currentplayer.text()));
}

std::string placeCaption(const std::string& name) {
    // An empty name shows as "Vacant".
    return name.empty() ? "Vacant" : shownName(name);
}

// The four text sets differ only in padding. They depend on whether the window is opening and
// whether any games were played.
enum Variant { OpeningWith, OpeningWithout, SelectionWith, SelectionWithout };

struct StatRow {
    std::string_view label;
    std::array<std::string_view, 4> text; // by Variant
};

// Statistics captions: a fixed text, then the value in the variants with values.
constexpr std::array<StatRow, 10> kStats{{
    {"lblgames",
     {"Games Played            ", "Games Played      ", "Games Played            ",
      "Games Played          "}},
    {"lblwager",
     {"Total Wagered           ", "Total Wagered     ", "Total Wagered           ",
      "Total Wagered         "}},
    {"lbltotalwon",
     {"Total Won                   ", "Total Won      ", "Total Won                   ",
      "Total Won          "}},
    {"lblwinlose",
     {"Winning/Losing ", "Winning/Losing     ", "Winning/Losing ", "Winning/Losing      "}},
    {"lblreturned",
     {"Returned To Player     % ", "Returned To Player     ", "Returned To Player     % ",
      "Returned To Player "}},
    {"lblinvested",
     {"Total Invested             ", "Total Invested      ", "Total Invested             ",
      "Total Invested     "}},
    {"lblfreespins",
     {"Freespins Won            ", "Freespins Won     ", "Freespins Won     ",
      "Freespins Won     "}},
    {"lblgrandwon",
     {"Grand Jackpots Won     ", "Grand Jackpots Won     ", "Grand Jackpots Won     ",
      "Grand Jackpots Won     "}},
    {"lblmajorwon",
     {"Major jackpots Won     ", "Major jackpots Won     ", "Major jackpots Won     ",
      "Major jackpots Won     "}},
    {"lblminorwon",
     {"Minor Jackpots Won     ", "Minor Jackpots Won     ", "Minor Jackpots Won     ",
      "Minor Jackpots Won     "}},
}};

// Sets the statistics captions; false when a figure could not be computed
// (its caption then keeps the text it had).
bool showStatistics(Velmora& m, bool opening) {
    const Module& g = m.g;
    // Without games, only the fixed texts are shown, without values.
    const bool with = g.games != 0;
    const Variant v =
        opening ? (with ? OpeningWith : OpeningWithout) : (with ? SelectionWith : SelectionWithout);
    const char* player = opening || !with ? "Current Player    " : "Current Player   ";
    m.face.setCaption("lblcurrentplayer", player + shownName(g.currentplayer.text()));

    bool ok = true;
    std::array<std::optional<i64>, 10> values{};
    values[0] = g.games;
    values[1] = g.wager;
    values[2] = g.total;
    i32 winlose = 0;
    // The result must fit i32; otherwise the caption keeps its old text. Wager 500 and total 420
    // give 80.
    if (store(winlose, static_cast<i64>(g.wager) - g.total)) values[3] = winlose;
    if (with && !values[3]) ok = false;
    // The figure is floored: total 420 of wager 500 gives 84.
    if (g.wager != 0) {
        values[4] = static_cast<i64>(
            std::floor(static_cast<double>(g.total) / static_cast<double>(g.wager) * 100.0));
    } else if (with) {
        ok = false;
    }
    values[5] = g.amountinvested;
    values[6] = g.howmanyspins;
    values[7] = g.grandwon;
    values[8] = g.majorwon;
    values[9] = g.minorwon;

    for (std::size_t i = 0; i < kStats.size(); ++i) {
        const std::string text(kStats[i].text[v]);
        if (!with) {
            m.face.setCaption(kStats[i].label, text);
        } else if (values[i]) {
            m.face.setCaption(kStats[i].label, text + std::to_string(*values[i]));
        }
    }
    return ok;
}

// Chooses the options that match the record; each choice runs its handler.
void chooseWinCounter(Velmora& m) {
    if (m.g.winroll == 1) {
        m.face.setCaption(Ctl{"wincounter", 1}, " ON ");
        m.face.choose(Ctl{"wincounter", 1});
    } else {
        // Any winroll other than 1 chooses OFF.
        m.face.setCaption(Ctl{"wincounter", 2}, " OFF");
        m.face.choose(Ctl{"wincounter", 2});
    }
}

void chooseSpeed(Velmora& m) {
    for (int i = 0; i < static_cast<int>(kSpeeds.size()); ++i)
        if (m.g.reelspeed == kSpeeds[i]) m.face.choose(Ctl{"setspeed", i});
}

void choosePayout(Velmora& m) {
    // Payout 3 maps to option 0 and payout 1 to option 2, the reverse of Amtpayout_Click. Values
    // outside 1..3 choose nothing.
    if (m.g.machinepay >= 1 && m.g.machinepay <= 3)
        m.face.choose(Ctl{"Amtpayout", 3 - m.g.machinepay});
}

void chooseSound(Velmora& m) {
    // Values other than kTrue and kFalse choose nothing.
    if (m.g.soundonoff == kTrue) m.face.choose(Ctl{"sounds", 1});
    if (m.g.soundonoff == kFalse) m.face.choose(Ctl{"sounds", 2});
}

} // namespace

std::string shownName(const std::string& name) {
    std::string s = name;
    // Only ASCII letters are raised; bytes of other UTF-8 characters pass through unchanged.
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

void Form_Load(Velmora& m) {
    Face& f = m.face;
    f.showWindow(kWindow);
    // Stored first so that the names read back for places 1..6 include the current place's latest
    // record.
    storeCurrentPlace(m);
    for (int n = 1; n <= 6; ++n) {
        const std::string name =
            readTextSetting(m.store, kRecordApp, placeSection(std::to_string(n)), "currentplayer");
        f.setCaption(Ctl{"machine", n}, placeCaption(name));
    }
    // Reads back the record just stored.
    if (const int p = placeNumber(m.g.playerno)) f.choose(Ctl{"machine", p});
    chooseWinCounter(m);
    chooseSpeed(m);
    choosePayout(m);
    chooseSound(m);
    showStatistics(m, true);
}

void machine_Click(Velmora& m, int place) {
    // Places outside 1..6 are ignored, and the current record stays as it is.
    if (place < 1 || place > 6) return;
    Module& g = m.g;
    Face& f = m.face;
    g.playerno = std::to_string(place);
    // Fields a stored record replaces. A place without a record starts its
    // counts from zero and keeps the sound switch in play.
    g.machinepay = 3;
    g.winroll = 0;
    g.reelspeed = 0;
    g.amountinvested = 0;
    g.games = 0;
    g.wager = 0;
    g.total = 0;
    g.bank = 0;
    g.currentplayer = EmptyOr(std::string());
    g.howmanyspins = 0;
    g.grandwon = 0;
    g.majorwon = 0;
    g.minorwon = 0;
    g.jackpotbank = 0;

    // Any value that cannot be read sets the reel speed to 1.
    readPlayerRecord(g, m.store, placeSection(g.playerno), [](Module& r) { r.reelspeed = 1; });
    openLedger(m);
    // A hand-edited store may hold values the game cannot run with.
    if (std::find(kSpeeds.begin(), kSpeeds.end(), g.reelspeed) == kSpeeds.end()) g.reelspeed = 1;
    if (g.machinepay < 1 || g.machinepay > 3) g.machinepay = 3;

    f.setFocus("player1");
    f.processEvents();

    const std::string name = g.currentplayer.text();
    f.setCaption("lblcurrentplayer", "Current Player   " + shownName(name));
    showPlayerOnMainWindow(m);
    f.setCaption(Ctl{"machine", place}, placeCaption(name));
    // Runs before chooseSpeed, so the option shown reflects this reset.
    if (!showStatistics(m, false)) g.reelspeed = 1;
    chooseWinCounter(m);
    choosePayout(m);
    chooseSpeed(m);
    chooseSound(m);
}

void player1_KeyPress(Velmora& m, int& keyAscii) {
    // Only Enter (13) is acted on; other keys pass to the box unchanged.
    if (keyAscii != 13) return;
    keyAscii = 0; // no beep
    Face& f = m.face;
    const std::string typed = f.text("player1");
    const std::size_t length = characters(typed);
    // The name must be 1 to 12 characters. A 13-character name is refused with "Name Too Long",
    // and the old name is kept.
    if (length == 0 || length > kLongestName) {
        f.messageBox(length == 0 ? "Nothing Entered" : "Name Too Long", MsgIcon::Information,
                     MsgButtons::Ok, kTitle);
        f.setText("player1", "");
        f.setCaption("lblcurrentplayer", "Current Player  " + shownName(m.g.currentplayer.text()));
        return;
    }
    m.g.currentplayer = EmptyOr(typed);
    f.setText("player1", "");
    f.setCaption("lblcurrentplayer", "Current Player  " + shownName(typed));
    showPlayerOnMainWindow(m);
    // Nothing is relabelled when placeNumber gives 0.
    if (const int p = placeNumber(m.g.playerno)) f.setCaption(Ctl{"machine", p}, shownName(typed));
    // Stored with the name, so the new name is kept.
    storeCurrentPlace(m);
}

void Amtpayout_Click(Velmora& m, int index) {
    constexpr std::array<i16, 3> levels{3, 2, 1};
    // Option 0 selects 3, option 1 selects 2 and option 2 selects 1. Other indices leave the
    // payout as it is.
    if (index >= 0 && index <= 2) m.g.machinepay = levels[static_cast<std::size_t>(index)];
}

void setspeed_Click(Velmora& m, int index) {
    if (index < 0 || index > 4) return;
    m.g.reelspeed = kSpeeds[static_cast<std::size_t>(index)];
    // The caption shows the option position, not the speed: option 2 sets speed 4 and shows 3.
    m.face.setCaption("speedlab", "Current Speed =   " + std::to_string(index + 1));
}

void sounds_Click(Velmora& m, int index) {
    // Other indices leave the switch as it is.
    if (index == 1) m.g.soundonoff = kTrue;
    if (index == 2) m.g.soundonoff = kFalse;
}

void wincounter_Click(Velmora& m, int index) {
    // The option that is not chosen loses its caption.
    if (index == 1) {
        m.g.winroll = 1;
        m.face.setCaption(Ctl{"wincounter", 1}, " ON");
        m.face.setCaption(Ctl{"wincounter", 2}, "");
    } else if (index == 2) {
        m.g.winroll = 0;
        m.face.setCaption(Ctl{"wincounter", 2}, " OFF");
        m.face.setCaption(Ctl{"wincounter", 1}, "");
    }
}

void btnokplayer_Click(Velmora& m) {
    storeCurrentPlace(m);
    m.face.setText("player1", "");
    m.face.unloadWindow(kWindow);
}

void Btndeletedetails_Click(Velmora& m) {
    const MsgResult answer =
        m.face.messageBox("Are you sure you want to Delete Current Player's Details ?",
                          MsgIcon::Critical, MsgButtons::YesNo, kTitle);
    // Yes clears the counts, bank and payout and stores them. The name, speed, win counter, sound
    // switch and jackpotbank are kept. Either answer closes the window.
    if (answer == MsgResult::Yes) {
        Module& g = m.g;
        g.machinepay = 3;
        g.amountinvested = 0;
        g.games = 0;
        g.wager = 0;
        g.total = 0;
        g.bank = 0;
        g.howmanyspins = 0;
        g.grandwon = 0;
        g.majorwon = 0;
        g.minorwon = 0;
        openLedger(m);
        storeCurrentPlace(m);
        m.face.setCaption("PANELBANK", "");
        m.face.setCaption("Lblcredit", "");
    }
    m.face.unloadWindow(kWindow);
}

void cmdlargescreen_Click(Velmora& m) {
    // 800 is recorded even when nothing changes; Form_Load applies it at the next start.
    m.g.sizescreen = EmptyOr(i64{800});
    // The resolution changes only when the width is not 800 and the height is not 600.
    if (m.display.screenWidth() != 800 && m.display.screenHeight() != 600) {
        m.display.changeResolution(800, 600);
        m.face.moveWindow("velmora", 0, 0);
    } else {
        m.face.messageBox("Already 800 X 600 resolution !!\r", MsgIcon::Information, MsgButtons::Ok,
                          kTitle);
    }
    m.face.unloadWindow(kWindow);
}

void cmdorigonal_Click(Velmora& m) {
    // 600 makes Form_Load restore the resolution at the next start.
    m.g.sizescreen = EmptyOr(i64{600});
    m.display.restoreResolution();
    m.face.moveWindow("velmora", 0, 0);
    m.face.unloadWindow(kWindow);
}

void Form_QueryUnload(Velmora& m) {
    Face& f = m.face;
    f.setEnabled("velmora", true);
    for (int cell = 1; cell <= 15; ++cell) f.setVisible(Ctl{"flasher", cell}, false);
    f.setEnabled("btndouble", false);
    // machine_Click sets the speed to 0 before reading the record, so a 0 left over from that is
    // raised to 1 here.
    if (m.g.reelspeed == 0) m.g.reelspeed = 1;
    // Stored without the name.
    storeCurrentPlace(m, false);
    f.setText("player1", "");
    f.showWindow("velmora");
}

} // namespace velmora::velmoraoptions
