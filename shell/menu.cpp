/*
 * Handles the main window's menu and its buttons. Moving the pointer over the menu plate shows the
 * menu picture, and a release on the plate or a move over the window background hides it again.
 * The about, pay-table and options items play the click sound, disable the main window and load a
 * second window over it. Opening the menu and these three items do nothing while free spins
 * remain. The help button shows the fixed help text in a message box in every state.
 */
#include "shell/menu.hpp"

#include "common/layout_windows.hpp"
#include "shell/velmora.hpp"
#include "shell/windows/about.hpp"

namespace velmora {

// The leading spaces are part of the title string as it is passed to the message box.
const char* const kHelpTitle = "               velmora Help";
// Each line ends in a bare carriage return. The adjacent literals are joined into one string at
// compile time, so there is no other separator between lines.
const char* const kHelpText =
    "Click on 'Select Ways' to select the amount of ways you wish to play, from 3 to 243.\r"
    "As you click on 'Select Ways' you will see some symbols being hatched out, these \r"
    "symbols will not count, for instance when the ways caption shows 3 you will see that\r"
    "the only paying symbols are all of those on the first reel plus those on the centre of\r"
    "all other reels, therefore you are playing 3 X 1=3 ways.\r"
    "When the ways caption shows 9 you are playing all of reel 1 and 2 plus the centre of all \r"
    "other reels therefore you are playing 3 X 3 X 1=9 ways,you can climb right up to 243 ways \r"
    "ie. 3 X 3 X 3 X 3 X 3 = 243 ways\r"
    "Clicking on 'Select Bet' will simply toggle your bet 1,2,5,10 or 20 . \r"
    "The 'Total Bet' caption will give you the total amount you are wagering per spin.\r"
    "The Graphic marked OPTIONS will give you access to an array of different options which "
    "you can specify.\r"
    "Each press of the button marked INSERT CREDIT puts a credit of 5000 on the machine.\r";

namespace {
// The feature counts as running while any free spin is left. Items that open the menu or a window
// return at once then.
bool featureRuns(const Velmora& m) {
    return m.freespins > 0;
}
} // namespace

void btnopenmenu_MouseMove(Velmora& m) {
    if (featureRuns(m)) return;
    m.face.setVisible("menupic", true);
}

// The release hides the menu even while a feature runs, so a press on the plate never leaves the
// menu open.
void btnopenmenu_MouseUp(Velmora& m) {
    m.face.setVisible("menupic", false);
}

void Form_MouseMove(Velmora& m) {
    m.face.setVisible("menupic", false);
}

void about_Click(Velmora& m) {
    if (featureRuns(m)) return;
    Face& f = m.face;
    m.playClip(m.bank.sndclick);
    // The main window is disabled before the about window loads, so it takes no input while the
    // about window is up.
    f.setEnabled("velmora", false);
    f.loadWindow(layout::kAboutWindow);
    f.showWindow(layout::kAboutWindow);
    // Only the title, the two link rows and OK are seen.
    f.setVisible("lblTitle", true);
    // The height is set before centreform is called.
    f.setWindowHeight(layout::kAboutWindow, 2450);
    aboutvelmora::centreform(m, layout::kAboutWindow);
    f.setVisible("menupic", false);
}

void mnuviewpaytable_Click(Velmora& m) {
    if (featureRuns(m)) return;
    Face& f = m.face;
    m.playClip(m.bank.sndclick);
    // The no-money panel is hidden before the pay table opens over the main window.
    f.setVisible("pannomoney", false);
    f.setEnabled("velmora", false);
    f.loadWindow(layout::kPaysWindow);
    f.showWindow(layout::kPaysWindow);
}

void btnhelp_Click(Velmora& m) {
    // There is no free-spin check and no click sound here, so help opens even during a feature.
    m.face.messageBox(kHelpText, MsgIcon::Information, MsgButtons::Ok, kHelpTitle);
}

void btnoptions_Click(Velmora& m) {
    Face& f = m.face;
    f.setVisible("menupic", false);
    // The menu is hidden before this check, so it closes even when the options are refused. They
    // are refused during free spins, when autoplay is 10, or while the gamble panel shows.
    if (featureRuns(m) || m.autoplay == 10 || f.visible("pandouble")) return;
    m.playClip(m.bank.sndclick);
    // An offered gamble is withdrawn.
    f.setEnabled("btndouble", false);
    f.setEnabled("velmora", false);
    // Its load shows it.
    f.loadWindow(layout::kOptionsWindow);
}

} // namespace velmora
