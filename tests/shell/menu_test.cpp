/*
 * Tests the menu plate, the options plate, the about box, the pay table, the help box and link
 * opening against a fake rig. Each test first defines the controls the handlers touch. It then
 * simulates pointer moves, clicks and direct handler calls. It checks visibility, enabled state,
 * which windows are loaded, how many click sounds played and what the shell was asked to open. The
 * fixture's sound setup and its hidden plates are shared by every TEST_F; the gamble-refusal test
 * builds its own rigs instead.
 */
#include "common/layout_windows.hpp"
#include "platform/fake/rig.hpp"
#include "shell/menu.hpp"
#include "shell/url.hpp"
#include "shell/windows/about.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using fake::ControlState;
using fake::Rig;

// The window names come from the layout constants, so the checks look up the same names the
// windows are loaded under.
constexpr std::string_view kAbout = layout::kAboutWindow;
constexpr std::string_view kPays = layout::kPaysWindow;
constexpr std::string_view kOptions = layout::kOptionsWindow;

class Menu : public testing::Test {
  protected:
    void SetUp() override {
        // Sound is on and the click clip is named, so a click is heard as "sound play sndclick";
        // without these, clicks() would stay 0 in every test.
        m.g.soundonoff = kTrue;
        m.g.playerno = "1";
        m.bank.sndclick.name = "sndclick";
        ControlState hidden;
        hidden.visible = false;
        // The menu plate, the gamble panel and the no-money panel start hidden, so any test that
        // finds them visible must have shown them itself.
        for (const char* name : {"menupic", "pandouble", "pannomoney"})
            rig.face.define(name, hidden);
        rig.face.define("btnopenmenu", ControlState{});
        rig.face.define("btnoptions", ControlState{});
        // The four menu items are defined inside menupic, the plate that openMenu shows.
        ControlState inMenu;
        inMenu.container = "menupic";
        for (const char* name : {"about", "mnuviewpaytable", "btnhelp", "xit"})
            rig.face.define(name, inMenu);
        ControlState gamble;
        gamble.container = "panfreespin";
        rig.face.define("panfreespin", ControlState{});
        rig.face.define("btndouble", gamble);
    }

    // A window counts as loaded while the fake face holds a state for it; shown also needs it to
    // be visible, so a closed window is neither loaded nor shown.
    bool loaded(std::string_view window) const { return rig.face.state(Ctl{window}) != nullptr; }
    bool shown(std::string_view window) const { return loaded(window) && rig.face.visible(window); }
    int clicks() const {
        int n = 0;
        for (const auto& call : rig.sound.calls()) n += call == "sound play sndclick";
        return n;
    }
    void openMenu() {
        // Only moving the pointer over the plate opens the menu. The ASSERT ends just this helper
        // on failure, not the calling test.
        rig.face.mouseMove("btnopenmenu");
        ASSERT_TRUE(rig.face.visible("menupic"));
    }

    Rig rig;
    // m is the rig's own Velmora, so handlers called on m act on the same fake face that the
    // clicks go through.
    Velmora& m = rig.m;
};

TEST_F(Menu, PointerOverThePlateOpensTheMenuAndReleaseOrBackgroundClosesIt) {
    openMenu();
    rig.face.mouseUp("btnopenmenu");
    EXPECT_FALSE(rig.face.visible("menupic"));

    openMenu();
    // An event with a kind but no control name stands for the pointer crossing the window
    // background.
    Event background;
    background.kind = EventKind::MouseMove;
    m.onEvent(background);
    EXPECT_FALSE(rig.face.visible("menupic"));
}

TEST_F(Menu, DuringFreeGamesThePlateOpensNoMenuAndTheButtonsOpenNothing) {
    m.freespins = 10;
    rig.face.mouseMove("btnopenmenu");
    EXPECT_FALSE(rig.face.visible("menupic"));

    // Reached from code as if the menu were open.
    about_Click(m);
    mnuviewpaytable_Click(m);
    // The menu is forced visible first, so the check below shows that the options click hides it
    // even when it opens nothing.
    rig.face.setVisible("menupic", true);
    rig.face.click("btnoptions");
    EXPECT_FALSE(loaded(kAbout));
    EXPECT_FALSE(loaded(kPays));
    EXPECT_FALSE(loaded(kOptions));
    EXPECT_FALSE(rig.face.visible("menupic")); // the options plate still hides it
    EXPECT_TRUE(rig.face.enabled("velmora"));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Menu, OptionsPlateRefusesDuringAutoplayAndAnOpenGamble) {
    struct Case {
        const char* what;
        i16 autoplay;
        bool gambleOpen;
    };
    // There are two cases: autoplay running (10) with no gamble, and the gamble panel open with
    // autoplay at 0. Each uses a fresh local rig, so no state carries from one case to the next.
    for (const Case& c : {Case{"autoplay", 10, false}, Case{"gamble", 0, true}}) {
        SCOPED_TRACE(c.what);
        Rig local;
        local.face.define("menupic", ControlState{});
        ControlState pandouble;
        pandouble.visible = c.gambleOpen;
        local.face.define("pandouble", pandouble);
        local.m.autoplay = c.autoplay;
        local.m.g.playerno = "1";
        // An offered gamble is enabled so the test can show that a refused options click leaves it
        // offered, unlike the accepted click tested below.
        local.face.setEnabled("btndouble", true); // a win on offer
        local.face.click("btnoptions");
        EXPECT_FALSE(local.face.visible("menupic"));
        EXPECT_EQ(local.face.state(Ctl{kOptions}), nullptr);
        EXPECT_TRUE(local.face.enabled("velmora"));
        EXPECT_TRUE(local.face.enabled("btndouble"));

        // The about box and the pay table still open.
        local.face.click("about");
        EXPECT_TRUE(local.face.visible(kAbout));
        // The about box is closed before the pay table is clicked, because an open box disables
        // the main window and a disabled main window opens nothing.
        local.face.click("cmdok");
        local.face.click("mnuviewpaytable");
        EXPECT_TRUE(local.face.visible(kPays));
    }
}

TEST_F(Menu, OptionsPlateOpensTheOptionsWindowOverADisabledMainWindow) {
    openMenu();
    rig.face.click("btnoptions");
    EXPECT_FALSE(rig.face.visible("menupic"));
    EXPECT_TRUE(shown(kOptions));
    EXPECT_FALSE(rig.face.enabled("velmora"));
    EXPECT_FALSE(rig.face.enabled("btndouble")); // an offered gamble is withdrawn
    EXPECT_EQ(clicks(), 1);
    // The disabled main window cannot open a second window.
    rig.face.click("about");
    EXPECT_FALSE(loaded(kAbout));
}

TEST_F(Menu, AboutBoxOpensShortAndInPlaceAndClosesEveryWay) {
    openMenu();
    rig.face.click("about");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(rig.face.enabled("velmora"));
    ASSERT_TRUE(shown(kAbout));
    EXPECT_EQ(rig.face.caption(kAbout), "About Velmora");
    EXPECT_EQ(rig.face.state(Ctl{kAbout})->height, 2450);
    EXPECT_TRUE(rig.face.visible("lblTitle"));
    EXPECT_FALSE(rig.face.visible("menupic"));
    // The main window is visible, so the box stays where it was placed.
    EXPECT_TRUE(rig.journal.withPrefix("movewindow aboutvelmora").empty());

    rig.face.click("cmdok");
    EXPECT_FALSE(loaded(kAbout));
    EXPECT_TRUE(rig.face.enabled("velmora"));

    openMenu();
    rig.face.click("about");
    ASSERT_TRUE(shown(kAbout));
    // Closing through the window's own close box re-enables the main window just as cmdok does.
    rig.face.closeBox(kAbout);
    EXPECT_FALSE(loaded(kAbout));
    EXPECT_TRUE(rig.face.enabled("velmora"));
}

TEST_F(Menu, CentreformMovesOnlyWhileTheMainWindowIsHidden) {
    rig.display.width = 1024;
    rig.display.height = 768;
    rig.face.loadWindow(kAbout);
    aboutvelmora::centreform(m, kAbout);
    EXPECT_EQ(rig.face.left(kAbout), 2340); // as designed

    rig.face.setVisible("velmora", false);
    aboutvelmora::centreform(m, kAbout);
    // Once the main window is hidden, the box is centred: 1024 × 15 = 15360, less 5730, gives
    // 9630, and half of that is 4815. For the top, 768 × 15 = 11520, less 4590, gives 6930, and
    // half is 3465.
    EXPECT_EQ(rig.face.left(kAbout), (1024 * 15 - 5730) / 2);
    EXPECT_EQ(rig.face.top(kAbout), (768 * 15 - 4590) / 2);
}

TEST_F(Menu, PayTableOpensOverTheNoMoneyPanelAndClosesEveryWay) {
    // The no-money panel starts visible so the test can show that opening the pay table hides it.
    rig.face.setVisible("pannomoney", true);
    openMenu();
    rig.face.click("mnuviewpaytable");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(rig.face.visible("pannomoney"));
    EXPECT_FALSE(rig.face.enabled("velmora"));
    EXPECT_TRUE(shown(kPays));
    EXPECT_EQ(rig.face.caption(kPays), "PAYTABLE");
    EXPECT_TRUE(rig.face.visible("menupic")); // stays until the pointer crosses the background

    rig.face.click("Command1");
    EXPECT_FALSE(loaded(kPays));
    EXPECT_TRUE(rig.face.enabled("velmora"));

    openMenu();
    rig.face.click("mnuviewpaytable");
    rig.face.closeBox(kPays);
    EXPECT_FALSE(loaded(kPays));
    EXPECT_TRUE(rig.face.enabled("velmora"));
}

TEST_F(Menu, HelpBoxShowsTwelveLinesAtAnyTimeWithoutSound) {
    openMenu();
    // Free games are running, yet the help box still opens, which shows that help is not blocked
    // the way the about box and pay table are.
    m.freespins = 5;
    rig.face.click("btnhelp");
    ASSERT_EQ(rig.face.messageBoxes().size(), 1u);
    const auto& box = rig.face.messageBoxes()[0];
    EXPECT_EQ(box.title, "               velmora Help");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    int lines = 0;
    // The count of '\r' gives the line count: every line ends in '\r', including the last, and no
    // '\n' appears.
    for (char ch : box.text) lines += ch == '\r';
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(box.text.back(), '\r');
    EXPECT_EQ(box.text.find('\n'), std::string::npos);
    EXPECT_NE(box.text.find("ways \rie. 3 X 3 X 3 X 3 X 3 = 243 ways\r"), std::string::npos);
    EXPECT_NE(box.text.find("5000"), std::string::npos);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Menu, LinksOpenThroughTheDesktopAndOnlyTheWebPageReportsARefusal) {
    openMenu();
    rig.face.click("about");
    rig.face.click("cmdkorimba");
    rig.face.click("cmdfeedback");
    ASSERT_EQ(rig.shell.opened.size(), 2u);
    EXPECT_EQ(rig.shell.opened[0], kMakerPage);
    EXPECT_EQ(rig.shell.opened[1],
              std::string("mailto:") + kFeedbackAddress + "?subject=Anything you wish");
    EXPECT_TRUE(rig.face.messageBoxes().empty());
    EXPECT_FALSE(rig.face.hourglass());

    // Any non-zero shell result counts as a refusal. The feedback link stays silent; the web page
    // link reports the address and the code.
    rig.shell.result = 1155;
    rig.face.click("cmdfeedback");
    EXPECT_TRUE(rig.face.messageBoxes().empty());
    rig.face.click("cmdkorimba");
    ASSERT_EQ(rig.face.messageBoxes().size(), 1u);
    const auto& box = rig.face.messageBoxes()[0];
    EXPECT_EQ(box.text, std::string("error Opening Link to ") + kMakerPage + "\r\n\r\n1155");
    EXPECT_EQ(box.title, "ExecuteLink");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_FALSE(rig.face.hourglass());
}

TEST_F(Menu, ExecuteLinkShowsTheHourglassWhileTheDesktopOpensTheLink) {
    // Watcher records whether the hourglass was showing at the moment the shell was asked to open
    // the link.
    struct Watcher : Shell {
        fake::FakeFace* face;
        bool sawHourglass = false;
        int openLink(const char*) override {
            sawHourglass = face->hourglass();
            return 0;
        }
    } watcher;
    watcher.face = &rig.face;
    // A second Velmora shares every rig service except the shell, which is replaced by the
    // watcher.
    Velmora other(
        Services{rig.face, rig.sound, rig.random, rig.store, rig.display, watcher, rig.resources},
        rig.g);
    ExecuteLink(other, "https://example.org/");
    // The face's events are handed back to m before other goes out of scope at the end of the
    // test.
    rig.face.setEventSink(&m);
    EXPECT_TRUE(watcher.sawHourglass);
    EXPECT_FALSE(rig.face.hourglass());
}

} // namespace
} // namespace velmora
