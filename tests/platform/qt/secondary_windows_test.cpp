/*
 * Tests the options, about and pay-table windows that the game's handlers open through a
 * DesktopFace layered on a QtFace main view. Each test calls a handler such as btnoptions_Click on
 * a Velmora built over fakes. It finds the window by its layout name and checks parenting, enabled
 * state, geometry, captions, fonts, colours or rendered pixels against the design's numbers. The
 * fixture shows the main view before each test and afterwards unloads any window still open,
 * flushing deferred deletions so the next test starts with none. Modal boxes are answered by a
 * zero-delay timer that must be queued before the key that raises them.
 */
#include "common/layout_windows.hpp"
#include "platform/fake/fake_services.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/secondary_windows.hpp"
#include "qt_app.hpp"
#include "shell/menu.hpp"
#include "shell/velmora.hpp"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora::qt {
namespace {

// Listed as a base, it is built before every member of the fixture, so the Qt application exists
// before Art, the faces or any widget is constructed.
struct AppFirst {
    AppFirst() { testing::app(); }
};

class SecondaryWindows : public ::testing::Test, AppFirst {
  protected:
    // The starting state for each test; the bank of 500 is what the close test later reads back
    // from the store.
    void SetUp() override {
        g.playerno = "1";
        g.machinepay = 3;
        g.reelspeed = 1;
        g.bank = 500;
        // Shown so that its enabled state while a secondary window is open, and after it closes,
        // can be checked.
        mainFace.view().show();
    }
    void TearDown() override {
        // Only windows still loaded are unloaded, since a test may already have closed its own.
        for (auto name : {layout::kOptionsWindow, layout::kAboutWindow, layout::kPaysWindow})
            if (face.window(name)) face.unloadWindow(name);
        // Runs pending deleteLater requests now, so no widget outlives this test and meets the
        // next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Fails the test when the window is not loaded and throws to end it, as no reference can be
    // returned; a loaded but hidden window is reported but still returned.
    SecondaryWindow& shown(std::string_view name) {
        SecondaryWindow* w = face.window(name);
        EXPECT_NE(w, nullptr) << name;
        if (!w) throw std::runtime_error("window not loaded");
        EXPECT_TRUE(w->isVisible());
        return *w;
    }
    template <class T> T* widget(SecondaryWindow& w, Ctl c) {
        // qobject_cast yields null both when no such control exists and when it is of another
        // type; the expectation names the control and index either way.
        auto* x = qobject_cast<T*>(w.control(c));
        EXPECT_NE(x, nullptr) << c.name << "(" << c.index << ")";
        return x;
    }
    // Answers the next modal box, recording it.
    void answerNextBox() {
        // A zero-delay timer fires on the first turn of an event loop, which is the modal box's
        // own loop once the box is open; that is why this must run before the key press that opens
        // the box. With no modal widget active it does nothing.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxText = box->text().toStdString();
            boxParent = box->parentWidget();
            // Accepting ends the box's loop, so the blocking key click in the test returns.
            box->accept();
        });
    }

    // Declared before mainFace because mainFace takes its address, and members are built in
    // declaration order.
    Art art;
    QtFace mainFace{&art};
    DesktopFace face{mainFace};
    fake::RecordingSound sound;
    fake::ScriptedRandom random;
    fake::MemoryStore store;
    fake::FakeDisplay display;
    fake::FakeShell shell;
    fake::MemoryResources resources;
    Module g;
    // Declared last since it holds references to every service above and to g.
    Velmora m{Services{face, sound, random, store, display, shell, resources}, g};
    std::string boxText;
    QWidget* boxParent = nullptr;
};

TEST_F(SecondaryWindows, OptionsWindowIsARealWindowBesideTheDisabledMainWindow) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    EXPECT_FALSE(mainFace.view().isEnabled());
    // A null parent with isWindow true means a top-level window of its own, not a child of the
    // disabled main view.
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.isWindow());
    // The design's size in pixels.
    EXPECT_EQ(w.size(), QSize(572, 383));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmora Options"));

    ASSERT_NE(widget<QGroupBox>(w, "Framemain"), nullptr);
    EXPECT_EQ(widget<QGroupBox>(w, "Framespeed")->parentWidget(), w.control("Framemain"));
    ASSERT_NE(widget<QLineEdit>(w, "player1"), nullptr);
    ASSERT_NE(widget<QPushButton>(w, "btnokplayer"), nullptr);
    auto* note = widget<QPlainTextEdit>(w, "Text1");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(),
              QStringLiteral("Note :- Some machines \nmay not support this \noption.\n"));
    // Six places, indexed 1 to 6; each reads Vacant and only the first is checked.
    for (int n = 1; n <= 6; ++n) {
        auto* place = widget<QRadioButton>(w, Ctl{"machine", n});
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->text(), QStringLiteral("Vacant"));
        EXPECT_EQ(place->isChecked(), n == 1);
    }
    EXPECT_EQ(face.caption("lblcurrentplayer"), "Current Player    ");
    EXPECT_EQ(face.caption("lblgames"), "Games Played      ");
}

TEST_F(SecondaryWindows, TypedNameAndEnterReachTheNameBox) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* edit = widget<QLineEdit>(w, "player1");
    ASSERT_NE(edit, nullptr);
    // Typing into the edit must land in the edit, not be taken by the main view.
    QTest::keyClicks(edit, QStringLiteral("ann"));
    EXPECT_EQ(edit->text(), QStringLiteral("ann"));
    // Return commits the name: it moves into currentplayer, the edit is emptied, the player1
    // section stores it, and it shows upper-cased on place 1 and in the main title.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(g.currentplayer.text(), "ann");
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(store.get("velmora", "player1", "currentplayer"), "ann");
    EXPECT_EQ(widget<QRadioButton>(w, Ctl{"machine", 1})->text(), QStringLiteral("ANN"));
    EXPECT_EQ(mainFace.view().windowTitle(), QStringLiteral("Current Player       ANN"));
}

TEST_F(SecondaryWindows, ARefusedNameIsAnsweredOverTheOptionsWindow) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* edit = widget<QLineEdit>(w, "player1");
    ASSERT_NE(edit, nullptr);
    // The typed text is thirteen characters long, which the handler refuses.
    QTest::keyClicks(edit, QStringLiteral("thirteen char"));
    // Queued now, so it answers the box that the Return below raises.
    answerNextBox();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(boxText, "Name Too Long");
    // The refusal is parented to the options window, so it stands over that window rather than the
    // disabled main view.
    EXPECT_EQ(boxParent, &w);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(g.currentplayer.text(), "");
}

TEST_F(SecondaryWindows, OptionButtonsRunTheirHandlersWhenClickedOrChosen) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* dream = widget<QRadioButton>(w, Ctl{"Amtpayout", 2});
    ASSERT_NE(dream, nullptr);
    // Clicked six pixels in at mid-height, at the left end where the radio indicator is drawn,
    // rather than at the widget's centre.
    QTest::mouseClick(dream, Qt::LeftButton, {}, QPoint(6, dream->height() / 2));
    EXPECT_TRUE(dream->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(w, Ctl{"Amtpayout", 0})->isChecked());
    // Choosing option 2 sets machinepay to 1 and unchecks option 0.
    EXPECT_EQ(g.machinepay, 1);

    // choose selects a control by name and index without a mouse, and still runs its handler.
    face.choose(Ctl{"setspeed", 3});
    EXPECT_TRUE(widget<QRadioButton>(w, Ctl{"setspeed", 3})->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(w, Ctl{"setspeed", 0})->isChecked());
    EXPECT_EQ(g.reelspeed, 8);
    EXPECT_EQ(face.caption("speedlab"), "Current Speed =   4");
}

TEST_F(SecondaryWindows, ClosingTheOptionsWindowEnablesTheMainWindowAndDestroysIt) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    // OK closes and destroys the window, enables the main view and stores the player's bank, 500
    // from SetUp.
    QTest::mouseClick(widget<QPushButton>(w, "btnokplayer"), Qt::LeftButton);
    EXPECT_EQ(face.window(layout::kOptionsWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());
    EXPECT_EQ(store.get("velmora", "player1", "bank"), "500");

    btnoptions_Click(m);
    SecondaryWindow& again = shown(layout::kOptionsWindow);
    again.close(); // the close box
    EXPECT_EQ(face.window(layout::kOptionsWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());
}

TEST_F(SecondaryWindows, EnterAndEscapeCloseTheAboutBox) {
    // Each round opens the about box anew and closes it with one of the two keys.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        about_Click(m);
        SecondaryWindow& w = shown(layout::kAboutWindow);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("About Velmora"));
        EXPECT_FALSE(mainFace.view().isEnabled());
        // Only the title, the link rows and OK are seen.
        EXPECT_LE(w.height(), 2450 / 15);
        // Design heights at 15 twips a pixel: 1905 / 15 is 127 and 2450 / 15 is 163.
        EXPECT_GE(w.height(), 1905 / 15);
        // Sent to a control that does not take the key itself.
        QTest::keyClick(widget<QPushButton>(w, "cmdkorimba"), key);
        EXPECT_EQ(face.window(layout::kAboutWindow), nullptr) << key;
        EXPECT_TRUE(mainFace.view().isEnabled());
        // The closed box is deleted before the next round opens one of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Neither key opened a link through the shell.
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(SecondaryWindows, PayTableShowsItsPictureAndClosesByEitherWay) {
    mnuviewpaytable_Click(m);
    SecondaryWindow& w = shown(layout::kPaysWindow);
    EXPECT_EQ(w.size(), QSize(509, 511));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PAYTABLE"));
    // The caption keeps its two blanks though the button shows it on two lines.
    EXPECT_EQ(face.caption("Command1"), "close  paytable");
    // grab renders the window off screen; two distant pixels that differ show a picture rather
    // than a flat fill.
    const QImage shot = w.grab().toImage();
    EXPECT_NE(shot.pixelColor(40, 250), shot.pixelColor(250, 20));
    // Closing by the button.
    QTest::mouseClick(widget<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(face.window(layout::kPaysWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());

    mnuviewpaytable_Click(m);
    // Closing by the close box also unloads the window and enables the main view.
    shown(layout::kPaysWindow).close();
    EXPECT_EQ(face.window(layout::kPaysWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());
}

TEST_F(SecondaryWindows, WindowsStandOverTheScaledPictureInFullScreen) {
    // The design places each window on an 800 x 600 screen; in full screen
    // that screen is the scaled picture, between bars on a screen of another
    // shape (the test platform's is square).
    mainFace.setFullScreen(true);
    // Lets the full-screen change and the resulting rescale take effect before positions are read.
    QCoreApplication::processEvents();
    MainView& view = mainFace.view();
    // The design screen's origin, scene point (0, 0), carried through the view into global screen
    // coordinates.
    const QPoint corner = view.viewport()->mapToGlobal(view.mapFromScene(QPointF(0, 0)));
    // The view's horizontal scale; the same factor is applied to both axes of the measured offset.
    const qreal scale = view.transform().m11();
    // A corner more than 50 pixels down shows that bars stand above the picture, so the
    // measurement below is not trivially the screen's own.
    ASSERT_GT(corner.y(), 50) << "the picture stands off the screen's corner";
    const struct {
        void (*open)(Velmora&);
        std::string_view window;
        QPointF designed;
    } cases[] = {
        {btnoptions_Click, layout::kOptionsWindow, {62, 87}},
        {about_Click, layout::kAboutWindow, {156, 129}},
        {mnuviewpaytable_Click, layout::kPaysWindow, {56, 102}},
    };
    for (const auto& c : cases) {
        c.open(m);
        // Offset from the picture's corner divided by the scale gives design pixels; with a scale
        // of 1.5, a window 93 pixels right of the corner reads 62.
        const QPointF at = QPointF(shown(c.window).pos() - corner) / scale;
        // A tolerance of 1.5 absorbs rounding of the scaled position to whole pixels.
        EXPECT_NEAR(at.x(), c.designed.x(), 1.5) << c.window;
        EXPECT_NEAR(at.y(), c.designed.y(), 1.5) << c.window;
        // Each case unloads its window and flushes the deletion before the next opens.
        face.unloadWindow(c.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mainFace.setFullScreen(false);
    // In the window the design's screen is the screen itself.
    btnoptions_Click(m);
    // Out of full screen no scaling applies, so the position is the design's own.
    EXPECT_EQ(shown(layout::kOptionsWindow).pos(), QPoint(62, 87));
}

TEST_F(SecondaryWindows, FixedCaptionsShowWholeInTheirDesignedSize) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    for (const char* name : {"lblplayername", "fastslow", "Label1"}) {
        auto* label = widget<QLabel>(w, name);
        ASSERT_NE(label, nullptr);
        const QFontMetrics fm(label->font());
        // The room the text needs when wrapped inside the label's contents, with the label's own
        // alignment.
        const QRect needed = fm.boundingRect(
            label->contentsRect(), Qt::TextWordWrap | int(label->alignment()), label->text());
        EXPECT_LE(needed.width(), label->contentsRect().width()) << name;
        // Two pixels of slack on the height allow for font leading.
        EXPECT_LE(needed.height(), label->contentsRect().height() + 2) << name;
    }
    for (int i = 0; i <= 2; ++i) {
        auto* option = widget<QRadioButton>(w, Ctl{"Amtpayout", i});
        // A radio button's size hint covers indicator and caption, so a hint no wider than the
        // button means the caption is not clipped.
        EXPECT_LE(option->sizeHint().width(), option->width()) << i;
    }
    // The captions are the designed texts, blanks and all.
    EXPECT_EQ(face.caption("lblplayername"),
              "Input Players Name                                    Then Enter");
}

// A sample of the windows' controls at the design's own numbers (twips / 15),
// written out here so that a wrong number in the layout table shows.
TEST_F(SecondaryWindows, ASampleOfWindowControlsStandsAtTheDesignsOwnNumbers) {
    // One control at its expected geometry; the numbers are the design's twips divided by 15.
    struct Place {
        const char* window;
        const char* name;
        int index;
        QRect geometry; // inside the container
        // An empty container means the control sits directly in the window.
        const char* container;
    };
    // Grouped by window in the order options, about, pays, so the loop opens each window once and
    // closes the one before.
    const std::vector<Place> places{
        {"options", "Framemain", 0, {0, 8, 573, 361}, ""},
        {"options", "Frame1", 0, {427, 30, 132, 138}, ""},
        {"options", "cmdlargescreen", 0, {3, 53, 127, 20}, "Frame1"},
        {"options", "player1", 0, {127, 16, 97, 25}, "Framemain"},
        {"options", "lblcurrentplayer", 0, {7, 48, 225, 20}, "Framemain"},
        {"options", "machine", 6, {7, 200, 100, 20}, "Framemain"},
        {"options", "lblgames", 0, {133, 80, 167, 20}, "Framemain"},
        {"options", "lblminorwon", 0, {134, 296, 167, 20}, "Framemain"},
        {"options", "setspeed", 4, {168, 24, 25, 20}, "Framespeed"},
        {"options", "Amtpayout", 2, {128, 24, 109, 20}, "payout"},
        {"options", "Btndeletedetails", 0, {312, 320, 241, 29}, "Framemain"},
        {"about", "cmdok", 0, {280, 16, 84, 23}, ""},
        {"about", "lblfeedback", 0, {0, 98, 210, 29}, ""},
        {"about", "cmdfeedback", 0, {213, 98, 141, 22}, ""},
        {"pays", "Command1", 0, {413, 49, 73, 33}, ""},
    };
    btnoptions_Click(m);
    SecondaryWindow& options = shown(layout::kOptionsWindow);
    EXPECT_EQ(options.pos(), QPoint(62, 87));
    for (const Place& p : places) {
        // The first about entry unloads options and opens about; the first pays entry does the
        // same for about and pays.
        if (std::string_view(p.window) == "about" && !face.window(layout::kAboutWindow)) {
            face.unloadWindow(layout::kOptionsWindow);
            about_Click(m);
        }
        if (std::string_view(p.window) == "pays" && !face.window(layout::kPaysWindow)) {
            face.unloadWindow(layout::kAboutWindow);
            mnuviewpaytable_Click(m);
        }
        // Turns the table's short window name into the layout name.
        const std::string_view window =
            p.window == std::string_view("options") ? layout::kOptionsWindow
            : p.window == std::string_view("about") ? layout::kAboutWindow
                                                    : layout::kPaysWindow;
        SecondaryWindow& w = shown(window);
        SCOPED_TRACE(std::string(p.name) + "(" + std::to_string(p.index) + ")");
        // Controls outside arrays are looked up with index 0.
        QWidget* c = w.control(Ctl{p.name, p.index});
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.geometry);
        // The payout frame is a control array whose only member is 1.
        QWidget* container = !*p.container            ? &w
                             : w.control(p.container) ? w.control(p.container)
                                                      : w.control(Ctl{p.container, 1});
        // The two-way choice above is the fallback for the array frame: the plain name is tried
        // first, then its member 1.
        EXPECT_EQ(c->parentWidget(), container);
    }
    // The pay table is the window still open when the loop ends.
    EXPECT_EQ(shown(layout::kPaysWindow).pos(), QPoint(56, 102));
    EXPECT_EQ(shown(layout::kPaysWindow).size(), QSize(509, 511));
}

TEST_F(SecondaryWindows, WindowFontsAreTheDesignsOwn) {
    struct Look {
        const char* name;
        const char* family; // as the design names it
        double points;
        bool bold;
        QColor text;
    };
    const std::vector<Look> looks{
        {"Framemain", "Times New Roman", 11.25, true, Qt::blue},
        {"lblplayername", "Times New Roman", 9.75, true, Qt::blue},
        {"machine", "MS Sans Serif", 9.75, false, Qt::red},
        {"lblgames", "Comic Sans MS", 8.25, false, QColor(0, 0, 128)},
        {"btnokplayer", "Comic Sans MS", 14.25, true, Qt::blue},
        {"Btndeletedetails", "Comic Sans MS", 14.25, true, Qt::red},
        // No font of its own: the toolkit's default, not its frame's.
        {"lblcurrentplayer", "MS Sans Serif", 8.25, false, Qt::red},
        {"player1", "MS Sans Serif", 8.25, false, Qt::black},
    };
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        // machine is an array counted from 1; every other name here is a single control.
        QWidget* c = w.control(Ctl{l.name, l.name == std::string_view("machine") ? 1 : 0});
        ASSERT_NE(c, nullptr);
        // Where a control carries a designFont property, that font is compared; otherwise the font
        // it actually has.
        const QVariant design = c->property("designFont");
        const QFont f = design.isValid() ? design.value<QFont>() : c->font();
        EXPECT_EQ(f.family(), QString::fromLatin1(l.family));
        EXPECT_DOUBLE_EQ(f.pointSizeF(), l.points);
        EXPECT_EQ(f.bold(), l.bold);
        // The palette role each kind of widget draws its text with: Text for edits, ButtonText for
        // buttons, WindowText for the rest.
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(c)     ? QPalette::Text
                                         : qobject_cast<QPushButton*>(c) ? QPalette::ButtonText
                                                                         : QPalette::WindowText;
        EXPECT_EQ(c->palette().color(role), l.text);
    }
}

TEST_F(SecondaryWindows, TheCurrentPlayerCaptionIsWholeInsideABlackBorder) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* label = widget<QLabel>(w, "lblcurrentplayer");
    ASSERT_NE(label, nullptr);
    // A caption with descenders, so the check below covers the full line of type.
    face.setCaption("lblcurrentplayer", "Current Player   JOGGY PYGG");
    // 20 pixels high, border included: the line of type, descenders and
    // all, lies inside the border.
    ASSERT_EQ(label->height(), 20);
    const QFontMetrics fm(label->font());
    EXPECT_LE(fm.height(), label->contentsRect().height());
    EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width());
    // The family actually resolved for the label's font on the test platform.
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));

    const QImage shot = label->grab().toImage();
    // Midpoints of the four edges; each must be dark, the three channels summing to under 240.
    for (const QPoint& edge : {QPoint(0, 10), QPoint(label->width() - 1, 10), QPoint(100, 0),
                               QPoint(100, label->height() - 1)}) {
        const QColor c = shot.pixelColor(edge);
        EXPECT_LT(c.red() + c.green() + c.blue(), 3 * 80) << edge.x() << "," << edge.y();
    }
    // The caption itself is red on white.
    int red = 0;
    // Inner pixels only, skipping the one-pixel border; more than 20 strongly red pixels show the
    // caption was drawn.
    for (int y = 1; y < shot.height() - 1; ++y)
        for (int x = 1; x < shot.width() - 1; ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 20);
}

TEST_F(SecondaryWindows, TheAboutBoxFeedbackCaptionKeepsOffTheBoxsEdge) {
    about_Click(m);
    SecondaryWindow& w = shown(layout::kAboutWindow);
    auto* label = widget<QLabel>(w, "lblfeedback");
    ASSERT_NE(label, nullptr);
    // At x 0, the label's columns are also the window's, so the screenshot's x is the distance
    // from the box's edge.
    ASSERT_EQ(label->x(), 0);
    const QImage shot = w.grab().toImage();
    int leftmost = w.width();
    // The leftmost reddish pixel within the label's rows marks where the caption starts.
    for (int y = label->y(); y < label->y() + label->height(); ++y)
        for (int x = 0; x < label->width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 120 && c.green() < 80) leftmost = std::min(leftmost, x);
        }
    // Red found further right than 40 pixels, or none at all, ends the test here.
    ASSERT_LT(leftmost, 40) << "no red caption found";
    // The caption starts at least three pixels in from the edge.
    EXPECT_GE(leftmost, 3);
    // Still on one line, whole.
    const QFontMetrics fm(label->font());
    EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width());
}

TEST_F(SecondaryWindows, TheAboutBoxWearsTheMainWindowsLook) {
    about_Click(m);
    SecondaryWindow& w = shown(layout::kAboutWindow);
    const QImage shot = w.grab().toImage();
    // Gold: strong red, fairly strong green, little blue.
    auto gold = [](QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; };
    const int middle = shot.height() / 2;
    // The midpoints of all four edges must be gold, a border around the box.
    EXPECT_TRUE(gold(shot.pixelColor(0, middle)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() - 1, middle)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() / 2, 0)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() / 2, shot.height() - 1)));
    // The ground between the icon and the first link row: dark blue, not black.
    const QColor ground = shot.pixelColor(20, 60);
    EXPECT_GT(ground.blue(), ground.red() + 15);
    EXPECT_GT(ground.blue(), 35);

    const std::vector<std::pair<const char*, QColor>> captions{
        {"lblTitle", Qt::yellow}, {"Label2", Qt::white},     {"lblfeedback", Qt::red},
        {"cmdkorimba", Qt::red},  {"cmdfeedback", Qt::blue}, {"cmdok", Qt::black}};
    for (const auto& [name, text] : captions) {
        SCOPED_TRACE(name);
        QWidget* c = w.control(name);
        ASSERT_NE(c, nullptr);
        // QFontInfo reports the family actually used, which must not be a serif face.
        const QFontInfo shown(c->font());
        EXPECT_FALSE(shown.family().contains(QStringLiteral("Serif")))
            << shown.family().toStdString();
        // Every caption is bold except cmdok's.
        EXPECT_TRUE(c->font().bold() || std::string_view(name) == "cmdok");
        const QRect r = c->geometry();
        if (qobject_cast<QPushButton*>(c)) {
            // Four pixels inside a button's left edge, at mid-height, is gold.
            EXPECT_TRUE(gold(shot.pixelColor(r.left() + 4, r.center().y())));
            int inked = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const QColor p = shot.pixelColor(x, y);
                    // Pixels within 60 of the expected text colour on every channel count as
                    // caption ink; more than 20 means the caption is drawn in that colour.
                    inked += std::abs(p.red() - text.red()) < 60 &&
                             std::abs(p.green() - text.green()) < 60 &&
                             std::abs(p.blue() - text.blue()) < 60;
                }
            EXPECT_GT(inked, 20);
        }
    }
}

TEST_F(SecondaryWindows, ThePayTableNoteLiesClearOfTheCloseButton) {
    mnuviewpaytable_Click(m);
    SecondaryWindow& w = shown(layout::kPaysWindow);
    // The picture under the window's controls: the button stands at 6195,
    // 735 twips, 1095 x 495.
    const QImage picture = art.controlPicture("paytable").toImage();
    ASSERT_EQ(picture.size(), QSize(508, 510));
    // Counts light pixels, grey level above 170, in a rectangle of the picture, both edges
    // included.
    auto inked = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(picture.pixel(x, y)) > 170;
        return n;
    };
    // 6195 / 15 is 413, 735 / 15 is 49, 1095 / 15 is 73 and 495 / 15 is 33.
    const QRect button(6195 / 15, 735 / 15, 1095 / 15, 495 / 15);
    EXPECT_EQ(w.control("Command1")->geometry(), button);
    // Widened two pixels to the left, so the button's area from x 411 has no light pixel under it.
    EXPECT_EQ(inked(button.adjusted(-2, 0, 0, 0)), 0);
    // The note itself is there, left of the button, in the row of the coin.
    EXPECT_GT(inked(QRect(70, 44, button.left() - 72, 48)), 400);
}

} // namespace
} // namespace velmora::qt
