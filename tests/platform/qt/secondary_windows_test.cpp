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

bool gold(QColor c) {
    return c.red() > 200 && c.green() > 150 && c.blue() < 120;
}
// The gold line of a frame or a value box.
bool goldLine(QColor c) {
    return c.red() > 150 && c.green() > 110 && c.blue() < 110 && c.red() > c.blue() + 70;
}
bool darkBlue(QColor c) {
    return c.blue() > c.red() + 15 && c.blue() > 35 && c.blue() < 130;
}
bool cream(QColor c) {
    return c.red() > 215 && c.green() > 200 && c.blue() > 160;
}
bool near(QColor a, QColor b, int by = 60) {
    return std::abs(a.red() - b.red()) < by && std::abs(a.green() - b.green()) < by &&
           std::abs(a.blue() - b.blue()) < by;
}
// Pixels of `shot` inside `r` near `colour`.
int inked(const QImage& shot, QRect r, QColor colour, int by = 60) {
    int n = 0;
    r &= shot.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += near(shot.pixelColor(x, y), colour, by);
    return n;
}
// A control's place in its window's picture.
QRect placeIn(const QWidget& window, const QWidget& c) {
    return QRect(c.mapTo(&window, QPoint(0, 0)), c.size());
}

struct AppFirst {
    AppFirst() { testing::app(); }
};

class SecondaryWindows : public ::testing::Test, AppFirst {
  protected:
    void SetUp() override {
        g.playerno = "1";
        g.machinepay = 3;
        g.reelspeed = 1;
        g.bank = 500;
        mainFace.view().show();
    }
    void TearDown() override {
        for (auto name : {layout::kOptionsWindow, layout::kAboutWindow, layout::kPaysWindow})
            if (face.window(name)) face.unloadWindow(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SecondaryWindow& shown(std::string_view name) {
        SecondaryWindow* w = face.window(name);
        EXPECT_NE(w, nullptr) << name;
        if (!w) throw std::runtime_error("window not loaded");
        EXPECT_TRUE(w->isVisible());
        return *w;
    }
    template <class T> T* widget(SecondaryWindow& w, Ctl c) {
        auto* x = qobject_cast<T*>(w.control(c));
        EXPECT_NE(x, nullptr) << c.name << "(" << c.index << ")";
        return x;
    }
    // Answers the next modal box, recording it.
    void answerNextBox() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxText = box->text().toStdString();
            boxParent = box->parentWidget();
            box->accept();
        });
    }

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
    Velmora m{Services{face, sound, random, store, display, shell, resources}, g};
    std::string boxText;
    QWidget* boxParent = nullptr;
};

TEST_F(SecondaryWindows, OptionsWindowIsARealWindowBesideTheDisabledMainWindow) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    EXPECT_FALSE(mainFace.view().isEnabled());
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.isWindow());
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
    QTest::keyClicks(edit, QStringLiteral("ann"));
    EXPECT_EQ(edit->text(), QStringLiteral("ann"));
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
    QTest::keyClicks(edit, QStringLiteral("thirteen char"));
    answerNextBox();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(boxText, "Name Too Long");
    EXPECT_EQ(boxParent, &w);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(g.currentplayer.text(), "");
}

TEST_F(SecondaryWindows, OptionButtonsRunTheirHandlersWhenClickedOrChosen) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* dream = widget<QRadioButton>(w, Ctl{"Amtpayout", 2});
    ASSERT_NE(dream, nullptr);
    QTest::mouseClick(dream, Qt::LeftButton, {}, QPoint(6, dream->height() / 2));
    EXPECT_TRUE(dream->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(w, Ctl{"Amtpayout", 0})->isChecked());
    EXPECT_EQ(g.machinepay, 1);

    face.choose(Ctl{"setspeed", 3});
    EXPECT_TRUE(widget<QRadioButton>(w, Ctl{"setspeed", 3})->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(w, Ctl{"setspeed", 0})->isChecked());
    EXPECT_EQ(g.reelspeed, 8);
    EXPECT_EQ(face.caption("speedlab"), "Current Speed =   4");
}

TEST_F(SecondaryWindows, ClosingTheOptionsWindowEnablesTheMainWindowAndDestroysIt) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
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
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        about_Click(m);
        SecondaryWindow& w = shown(layout::kAboutWindow);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("About Velmora"));
        EXPECT_FALSE(mainFace.view().isEnabled());
        // Only the title, the link rows and OK are seen.
        EXPECT_LE(w.height(), 2450 / 15);
        EXPECT_GE(w.height(), 1905 / 15);
        // Sent to a control that does not take the key itself.
        QTest::keyClick(widget<QPushButton>(w, "cmdkorimba"), key);
        EXPECT_EQ(face.window(layout::kAboutWindow), nullptr) << key;
        EXPECT_TRUE(mainFace.view().isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(SecondaryWindows, PayTableShowsItsPictureAndClosesByEitherWay) {
    mnuviewpaytable_Click(m);
    SecondaryWindow& w = shown(layout::kPaysWindow);
    EXPECT_EQ(w.size(), QSize(509, 511));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PAYTABLE"));
    // The caption keeps its two blanks though the button shows it on two lines.
    EXPECT_EQ(face.caption("Command1"), "close  paytable");
    const QImage shot = w.grab().toImage();
    EXPECT_NE(shot.pixelColor(40, 250), shot.pixelColor(250, 20));
    QTest::mouseClick(widget<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(face.window(layout::kPaysWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());

    mnuviewpaytable_Click(m);
    shown(layout::kPaysWindow).close();
    EXPECT_EQ(face.window(layout::kPaysWindow), nullptr);
    EXPECT_TRUE(mainFace.view().isEnabled());
}

TEST_F(SecondaryWindows, WindowsStandOverTheScaledPictureInFullScreen) {
    // The design places each window on an 800 x 600 screen; in full screen
    // that screen is the scaled picture, between bars on a screen of another
    // shape (the test platform's is square).
    mainFace.setFullScreen(true);
    QCoreApplication::processEvents();
    MainView& view = mainFace.view();
    const QPoint corner = view.viewport()->mapToGlobal(view.mapFromScene(QPointF(0, 0)));
    const qreal scale = view.transform().m11();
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
        const QPointF at = QPointF(shown(c.window).pos() - corner) / scale;
        EXPECT_NEAR(at.x(), c.designed.x(), 1.5) << c.window;
        EXPECT_NEAR(at.y(), c.designed.y(), 1.5) << c.window;
        face.unloadWindow(c.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mainFace.setFullScreen(false);
    // In the window the design's screen is the screen itself.
    btnoptions_Click(m);
    EXPECT_EQ(shown(layout::kOptionsWindow).pos(), QPoint(62, 87));
}

TEST_F(SecondaryWindows, FixedCaptionsShowWholeInTheirDesignedSize) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    for (const char* name : {"lblplayername", "fastslow", "Label1"}) {
        auto* label = widget<QLabel>(w, name);
        ASSERT_NE(label, nullptr);
        const QFontMetrics fm(label->font());
        const QRect needed = fm.boundingRect(
            label->contentsRect(), Qt::TextWordWrap | int(label->alignment()), label->text());
        EXPECT_LE(needed.width(), label->contentsRect().width()) << name;
        EXPECT_LE(needed.height(), label->contentsRect().height() + 2) << name;
    }
    for (int i = 0; i <= 2; ++i) {
        auto* option = widget<QRadioButton>(w, Ctl{"Amtpayout", i});
        EXPECT_LE(option->sizeHint().width(), option->width()) << i;
    }
    // The captions are the designed texts, blanks and all.
    EXPECT_EQ(face.caption("lblplayername"),
              "Input Players Name                                    Then Enter");
}

// A sample of the windows' controls at the design's own numbers (twips / 15),
// written out here so that a wrong number in the layout table shows.
TEST_F(SecondaryWindows, ASampleOfWindowControlsStandsAtTheDesignsOwnNumbers) {
    struct Place {
        const char* window;
        const char* name;
        int index;
        QRect geometry; // inside the container
        const char* container;
    };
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
        if (std::string_view(p.window) == "about" && !face.window(layout::kAboutWindow)) {
            face.unloadWindow(layout::kOptionsWindow);
            about_Click(m);
        }
        if (std::string_view(p.window) == "pays" && !face.window(layout::kPaysWindow)) {
            face.unloadWindow(layout::kAboutWindow);
            mnuviewpaytable_Click(m);
        }
        const std::string_view window =
            p.window == std::string_view("options") ? layout::kOptionsWindow
            : p.window == std::string_view("about") ? layout::kAboutWindow
                                                    : layout::kPaysWindow;
        SecondaryWindow& w = shown(window);
        SCOPED_TRACE(std::string(p.name) + "(" + std::to_string(p.index) + ")");
        QWidget* c = w.control(Ctl{p.name, p.index});
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.geometry);
        // The payout frame is a control array whose only member is 1.
        QWidget* container = !*p.container            ? &w
                             : w.control(p.container) ? w.control(p.container)
                                                      : w.control(Ctl{p.container, 1});
        EXPECT_EQ(c->parentWidget(), container);
    }
    EXPECT_EQ(shown(layout::kPaysWindow).pos(), QPoint(56, 102));
    EXPECT_EQ(shown(layout::kPaysWindow).size(), QSize(509, 511));
}

// The design's fonts, but the main window's lettering and light colours
// where a caption stands on its dark-blue ground.
TEST_F(SecondaryWindows, WindowFontsAreTheDesignsOrTheFacesOwn) {
    struct Look {
        const char* name;
        const char* family; // as the table names it
        double points;
        bool bold;
        QColor text;
    };
    const std::vector<Look> looks{
        {"Framemain", "Arial", 11.25, true, QColor(242, 194, 48)},
        {"lblplayername", "Arial", 9.75, true, QColor(140, 200, 255)},
        {"machine", "MS Sans Serif", 9.75, false, QColor(255, 128, 112)},
        {"setspeed", "MS Sans Serif", 8.25, false, QColor(255, 246, 220)},
        {"Amtpayout", "Arial", 9.75, true, QColor(180, 200, 240)},
        // Value boxes keep their designed type and colours.
        {"lblgames", "Comic Sans MS", 8.25, false, QColor(0, 0, 128)},
        {"btnokplayer", "Arial", 14.25, true, Qt::blue},
        {"Btndeletedetails", "Arial", 14.25, true, Qt::red},
        // No font of its own: the toolkit's default, not its frame's.
        {"lblcurrentplayer", "MS Sans Serif", 8.25, false, Qt::red},
        {"player1", "MS Sans Serif", 8.25, false, Qt::black},
    };
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        const std::string_view name(l.name);
        QWidget* c = w.control(Ctl{l.name, name == "machine" ? 1 : name == "setspeed" ? 2 : 0});
        ASSERT_NE(c, nullptr);
        const QVariant design = c->property("designFont");
        const QFont f = design.isValid() ? design.value<QFont>() : c->font();
        EXPECT_EQ(f.family(), QString::fromLatin1(l.family));
        EXPECT_DOUBLE_EQ(f.pointSizeF(), l.points);
        EXPECT_EQ(f.bold(), l.bold);
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(c)     ? QPalette::Text
                                         : qobject_cast<QPushButton*>(c) ? QPalette::ButtonText
                                                                         : QPalette::WindowText;
        EXPECT_EQ(c->palette().color(role), l.text);
    }
}

TEST_F(SecondaryWindows, TheCurrentPlayerCaptionIsWholeInsideAGoldLine) {
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    auto* label = widget<QLabel>(w, "lblcurrentplayer");
    ASSERT_NE(label, nullptr);
    face.setCaption("lblcurrentplayer", "Current Player   JOGGY PYGG");
    // 20 pixels high, line included: the line of type, descenders and
    // all, lies inside it.
    ASSERT_EQ(label->height(), 20);
    const QFontMetrics fm(label->font());
    EXPECT_LE(fm.height(), label->contentsRect().height());
    EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));

    const QImage shot = w.grab().toImage();
    const QRect r = placeIn(w, *label);
    for (const QPoint& edge : {QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()),
                               QPoint(r.left() + 100, r.top()), QPoint(r.left() + 100, r.bottom())})
        EXPECT_TRUE(goldLine(shot.pixelColor(edge))) << edge.x() << "," << edge.y();
    // The caption itself is red on cream.
    EXPECT_TRUE(cream(shot.pixelColor(r.right() - 4, r.top() + 3)));
    EXPECT_GT(inked(shot, r.adjusted(1, 1, -1, -1), Qt::red), 20);
}

TEST_F(SecondaryWindows, TheAboutBoxFeedbackCaptionKeepsOffTheBoxsEdge) {
    about_Click(m);
    SecondaryWindow& w = shown(layout::kAboutWindow);
    auto* label = widget<QLabel>(w, "lblfeedback");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->x(), 0);
    const QImage shot = w.grab().toImage();
    int leftmost = w.width();
    for (int y = label->y(); y < label->y() + label->height(); ++y)
        for (int x = 0; x < label->width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 120 && c.green() < 80) leftmost = std::min(leftmost, x);
        }
    ASSERT_LT(leftmost, 40) << "no red caption found";
    EXPECT_GE(leftmost, 3);
    // Still on one line, whole.
    const QFontMetrics fm(label->font());
    EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width());
}

TEST_F(SecondaryWindows, TheAboutBoxWearsTheMainWindowsLook) {
    about_Click(m);
    SecondaryWindow& w = shown(layout::kAboutWindow);
    const QImage shot = w.grab().toImage();
    const int middle = shot.height() / 2;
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
        const QFontInfo shown(c->font());
        EXPECT_FALSE(shown.family().contains(QStringLiteral("Serif")))
            << shown.family().toStdString();
        EXPECT_TRUE(c->font().bold() || std::string_view(name) == "cmdok");
        const QRect r = c->geometry();
        if (qobject_cast<QPushButton*>(c)) {
            EXPECT_TRUE(gold(shot.pixelColor(r.left() + 4, r.center().y())));
            EXPECT_GT(inked(shot, r, text), 20);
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
    auto inked = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(picture.pixel(x, y)) > 170;
        return n;
    };
    const QRect button(6195 / 15, 735 / 15, 1095 / 15, 495 / 15);
    EXPECT_EQ(w.control("Command1")->geometry(), button);
    EXPECT_EQ(inked(button.adjusted(-2, 0, 0, 0)), 0);
    // The note itself is there, left of the button, in the row of the coin.
    EXPECT_GT(inked(QRect(70, 44, button.left() - 72, 48)), 400);
}

TEST_F(SecondaryWindows, TheOptionsWindowWearsTheMainWindowsLook) {
    g.machinepay = 2; // "Loose" chosen, "Realistic" not
    g.soundonoff = kTrue;
    btnoptions_Click(m);
    SecondaryWindow& w = shown(layout::kOptionsWindow);
    const QImage shot = w.grab().toImage();
    // The rim, where no frame lies over it, and the ground below the frames.
    const int below = shot.height() - 6;
    EXPECT_TRUE(gold(shot.pixelColor(0, below)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() - 1, below)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() / 2, 0)));
    EXPECT_TRUE(gold(shot.pixelColor(shot.width() / 2, shot.height() - 1)));
    EXPECT_TRUE(darkBlue(shot.pixelColor(shot.width() / 2, below)));

    // Each frame: a gold line, its title in gold lettering clear of its left edge.
    for (const char* name : {"Framemain", "Frame1", "Framecounter", "soundonof", "Framespeed"}) {
        SCOPED_TRACE(name);
        QWidget* frame = w.control(name);
        ASSERT_NE(frame, nullptr);
        const QRect r = placeIn(w, *frame);
        EXPECT_TRUE(goldLine(shot.pixelColor(r.left(), r.center().y())));
        const QRect title(r.left(), r.top(), 90, 16);
        EXPECT_GT(inked(shot, title, QColor(242, 194, 48), 40), 25);
        EXPECT_EQ(inked(shot, QRect(r.left() + 3, r.top(), 5, 8), QColor(242, 194, 48), 40), 0);
    }
    // Gold plates with their designed caption colours.
    for (const auto& [name, text] :
         std::vector<std::pair<const char*, QColor>>{{"btnokplayer", Qt::blue},
                                                     {"Btndeletedetails", Qt::red},
                                                     {"cmdorigonal", Qt::blue},
                                                     {"cmdlargescreen", Qt::blue}}) {
        SCOPED_TRACE(name);
        const QRect r = placeIn(w, *w.control(name));
        EXPECT_TRUE(gold(shot.pixelColor(r.left() + 3, r.center().y())));
        EXPECT_GT(inked(shot, r, text), 20);
    }
    // Value boxes and notes: cream or a gold card in a gold line.
    for (const char* name : {"lblgames", "lblminorwon", "lblcurrentplayer", "Label1", "Text1"}) {
        SCOPED_TRACE(name);
        const QRect r = placeIn(w, *w.control(name));
        EXPECT_TRUE(goldLine(shot.pixelColor(r.left(), r.center().y())));
        const QColor inside = shot.pixelColor(r.left() + r.width() / 2, r.top() + 2);
        EXPECT_TRUE(inside.red() > 215 && inside.green() > 190 && inside.blue() > 100)
            << inside.name().toStdString();
    }
    // Option buttons: the chosen one's lamp lit, the others dark in a ring.
    auto lamp = [&](Ctl c) {
        const QRect r = placeIn(w, *w.control(c));
        return inked(shot, QRect(r.left(), r.top(), 16, r.height()), QColor(246, 200, 60), 40);
    };
    EXPECT_GT(lamp(Ctl{"Amtpayout", 1}), 10);
    EXPECT_LT(lamp(Ctl{"Amtpayout", 0}), 3);
    EXPECT_GT(lamp(Ctl{"sounds", 1}), 10);
    EXPECT_LT(lamp(Ctl{"sounds", 2}), 3);
    // Lettering on the ground in the face's light colours.
    for (const auto& [name, text] :
         std::vector<std::pair<Ctl, QColor>>{{Ctl{"lblplayername"}, QColor(140, 200, 255)},
                                             {Ctl{"machine", 2}, QColor(255, 128, 112)},
                                             {Ctl{"Amtpayout", 2}, QColor(180, 200, 240)},
                                             {Ctl{"fastslow"}, QColor(180, 200, 240)}}) {
        SCOPED_TRACE(std::string(name.name));
        EXPECT_GT(inked(shot, placeIn(w, *w.control(name)), text, 40), 15);
    }
    int digits = 0;
    for (int i = 0; i <= 4; ++i)
        digits +=
            inked(shot, placeIn(w, *w.control(Ctl{"setspeed", i})), QColor(255, 246, 220), 40);
    EXPECT_GT(digits, 15);
}

// The figures of the statistics stand in one column at the boxes' right
// edge, whole and apart from their words, up to the widest the record holds.
TEST_F(SecondaryWindows, TheStatisticsFiguresStandInOneColumnInsideTheirBoxes) {
    const char* const names[] = {"lblgames",    "lblwager",    "lbltotalwon",  "lblwinlose",
                                 "lblreturned", "lblinvested", "lblfreespins", "lblgrandwon",
                                 "lblmajorwon", "lblminorwon"};
    struct Record {
        i32 games, wager, total, invested, won;
        i16 freespins;
    };
    for (const Record& r : {Record{42, 1050, 980, 5000, 1, 2},
                            Record{2147483647, 2147483647, 0, -2147483647 - 1, 2147483647, -32768},
                            Record{7, 2000000000, -147483647, 1000000000, 999999999, 32767}}) {
        g.games = r.games;
        g.wager = r.wager;
        g.total = r.total;
        g.amountinvested = r.invested;
        g.grandwon = g.majorwon = g.minorwon = r.won;
        g.howmanyspins = r.freespins;
        btnoptions_Click(m);
        SecondaryWindow& w = shown(layout::kOptionsWindow);
        std::vector<int> rightEdges;
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + " " + face.caption(name));
            auto* label = widget<QLabel>(w, name);
            ASSERT_NE(label, nullptr);
            const QImage shot = label->grab().toImage();
            // Columns holding the caption's dark-blue ink, inside the line.
            std::vector<bool> ink(shot.width(), false);
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 2; y < shot.height() - 2; ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.blue() > c.red() + 40 && c.red() < 140) ink[x] = true;
                }
            int first = -1, last = -1, widestGap = 0, gap = 0;
            for (int x = 0; x < shot.width(); ++x) {
                if (!ink[x]) {
                    ++gap;
                    continue;
                }
                if (first >= 0) widestGap = std::max(widestGap, gap);
                if (first < 0) first = x;
                last = x;
                gap = 0;
            }
            ASSERT_GE(first, 2) << "no caption, or on the line";
            EXPECT_LE(last, shot.width() - 4);
            // Words and figure apart.
            EXPECT_GE(widestGap, 5);
            rightEdges.push_back(last);
        }
        const auto [low, high] = std::minmax_element(rightEdges.begin(), rightEdges.end());
        EXPECT_LE(*high - *low, 1) << "figures out of line";
        face.unloadWindow(layout::kOptionsWindow);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SecondaryWindows, ThePayTableWearsAGoldRimAndAGoldPlate) {
    mnuviewpaytable_Click(m);
    SecondaryWindow& w = shown(layout::kPaysWindow);
    const QImage shot = w.grab().toImage();
    for (const QPoint& p : {QPoint(0, 250), QPoint(shot.width() - 1, 250), QPoint(250, 0),
                            QPoint(250, shot.height() - 1)})
        EXPECT_TRUE(gold(shot.pixelColor(p))) << p.x() << "," << p.y();
    auto* button = widget<QPushButton>(w, "Command1");
    ASSERT_NE(button, nullptr);
    const QRect r = button->geometry();
    EXPECT_TRUE(gold(shot.pixelColor(r.left() + 3, r.center().y())));
    EXPECT_GT(inked(shot, r, Qt::black), 20);
    // Its caption whole on the plate, in the face's bold lettering.
    EXPECT_TRUE(button->font().bold());
    const QFontMetrics fm(button->font());
    for (const QString& row : button->text().split(QChar('\n')))
        EXPECT_LE(fm.horizontalAdvance(row), r.width() - 8) << row.toStdString();
    EXPECT_LE(fm.lineSpacing() * button->text().split(QChar('\n')).size(), r.height() - 2);
}

} // namespace
} // namespace velmora::qt
