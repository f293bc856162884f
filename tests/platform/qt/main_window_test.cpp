// The main window's start-up, presses and shut-down on the real face.
#include "platform/fake/fake_services.hpp"
#include "platform/qt/qt_face.hpp"
#include "queued_input.hpp"
#include "shell/velmora.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora {
namespace {

// Made before the window: Qt needs its application first.
struct AppFirst {
    AppFirst() { qt::testing::app(); }
};

struct RealWindow : testing::Test, AppFirst {
    RealWindow() {
        store.set("velmora", "notice", "firststart", "-1");
        store.set("velmora", "player1", "bank", "1000");
    }
    // The tests after this one run their own event loops.
    void TearDown() override {
        if (face.ended()) qt::testing::clearQuit();
    }
    qt::QtFace face;
    fake::RecordingSound sound;
    fake::ScriptedRandom random;
    fake::MemoryStore store;
    fake::FakeDisplay display;
    fake::FakeShell shell;
    fake::MemoryResources resources;
    Module g;
    Velmora m{Services{face, sound, random, store, display, shell, resources}, g};

    // A player's click at the middle of a control.
    void click(Ctl c) {
        qt::ControlItem* item = face.item(c);
        ASSERT_NE(item, nullptr);
        const QPoint at = face.view().mapFromScene(item->mapToScene(item->boundingRect().center()));
        QTest::mouseClick(face.view().viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(RealWindow, AButtonThatHidesOnPressStillGetsItsRelease) {
    face.loadWindow("velmora");
    ASSERT_EQ(g.bank, 1000);
    click("btnbet");
    EXPECT_TRUE(face.visible("btnbet"));
    click("btnbet");
    EXPECT_EQ(m.bet, 5);
    EXPECT_EQ(face.caption("lblbet"), "5");
    click("btnlines");
    click("btnlines");
    EXPECT_EQ(face.caption("lbllines"), "9");
    click("btncredit");
    EXPECT_EQ(g.bank, 6000);
    EXPECT_TRUE(face.visible("btncredit"));
}

// Press and release queued together: the release comes while the press's
// procedure processes pending events, after the button hid itself. Four taps
// in a row come as double clicks; each steps the bet once.
TEST_F(RealWindow, ATappedButtonShowsAgainAndStepsOncePerTap) {
    face.loadWindow("velmora");
    face.view().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&face.view()));
    qt::testing::QueuedInput input{face};
    for (int i = 0; i < 4; ++i) input.tap("btnbet");
    for (int i = 0; i < 20 && m.bet != 20; ++i) QTest::qWait(50);
    EXPECT_EQ(m.bet, 20);
    EXPECT_EQ(face.caption("lblbet"), "20");
    EXPECT_TRUE(face.visible("btnbet"));
    g.bank = 10;
    input.tap("btnspin"); // refused: too little credit
    for (int i = 0; i < 20 && !face.visible("pannomoney"); ++i) QTest::qWait(50);
    ASSERT_TRUE(face.visible("pannomoney"));
    EXPECT_TRUE(face.visible("btnspin"));
    EXPECT_EQ(g.games, 0);
}

// Four taps in a row on each stake and credit button, queued together: the
// second and fourth come as double clicks, and each is a press of its own.
TEST_F(RealWindow, EveryTapOfAFastBurstDoesItsWorkOnce) {
    face.loadWindow("velmora");
    face.view().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&face.view()));
    qt::testing::QueuedInput input{face};
    struct Case {
        const char* button;
        std::function<bool()> done; // the four taps' work, not more
    };
    const Case cases[] = {
        {"btnlines", [&] { return m.lines == 15 && face.caption("lbllines") == "81"; }},
        {"btnbet", [&] { return m.bet == 20 && face.caption("lblbet") == "20"; }},
        {"btncredit", [&] { return g.bank == 1000 + 4 * 5000 && g.amountinvested == 4 * 5000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < 4; ++i) input.tap(c.button);
        for (int i = 0; i < 40 && !c.done(); ++i) QTest::qWait(50);
        QTest::qWait(100); // a fifth step would come now
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(face.visible(c.button));
    }
}

TEST_F(RealWindow, TheMenuOpensUnderThePointerAndAClickOnItsPlateClosesIt) {
    face.loadWindow("velmora");
    QWidget* port = face.view().viewport();
    const QPoint plate =
        face.view().mapFromScene(face.item("btnopenmenu")->sceneBoundingRect().center());
    const QPoint ground = face.view().mapFromScene(QPointF(400, 455));
    QTest::mouseMove(port, ground);
    QTest::mouseMove(port, plate);
    EXPECT_TRUE(face.visible("menupic"));
    // Pressed and released where it stands: the release closes the menu, and
    // the pointer has not moved since.
    QTest::mouseClick(port, Qt::LeftButton, {}, plate);
    QCoreApplication::processEvents();
    EXPECT_FALSE(face.visible("menupic"));
    // A move over the plate opens it again; one over the ground closes it.
    QTest::mouseMove(port, plate + QPoint(3, 0));
    EXPECT_TRUE(face.visible("menupic"));
    QTest::mouseMove(port, ground);
    EXPECT_FALSE(face.visible("menupic"));
}

TEST_F(RealWindow, AMessageBoxIsWideEnoughForItsTitle) {
    face.loadWindow("velmora");
    face.view().show();
    int boxWidth = 0, titleWidth = 0;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        boxWidth = box->width();
        box->close();
    });
    // The shortest message the machine shows, under its usual title.
    face.messageBox("Name Too Long", MsgIcon::Information, MsgButtons::Ok, "Didov_velmora");
    ASSERT_GT(titleWidth, 0);
    // Room beside the title for a window manager's icon and three buttons.
    EXPECT_GE(boxWidth, titleWidth + 100);
}

TEST_F(RealWindow, ALargeFontScreenIsRefusedBeforeTheWindowShows) {
    display.dpi = 120;
    store.clear();
    QString title, text;
    bool windowShown = true;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        windowShown = face.view().isVisible();
        box->close();
    });
    face.loadWindow("velmora");
    EXPECT_TRUE(face.ended());
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(face.view().isVisible());
    EXPECT_EQ(title.toStdString(), "               LARGE FONTS BEING USED !!!");
    EXPECT_EQ(text.count(QLatin1Char('\n')), 11);
    EXPECT_TRUE(text.startsWith("You are still using Large Fonts!!,This Game Will Not Run"));
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(resources.files.empty());
}

TEST_F(RealWindow, TheHelpBoxKeepsEachOfItsLinesWhole) {
    face.loadWindow("velmora");
    int labelWidth = 0, widestLine = 0;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            labelWidth = label->width();
            for (const QString& line : box->text().split(QChar('\n')))
                widestLine = std::max(widestLine, label->fontMetrics().horizontalAdvance(line));
        }
        box->close();
    });
    Event help{.kind = EventKind::Click, .name = "btnhelp"};
    face.deliver(help);
    ASSERT_GT(widestLine, 500);
    EXPECT_GE(labelWidth, widestLine);
}

// Every message box, the help box among them, wears the face's look: the
// dark-blue ground in a gold rim, light lettering, gold plates, a gold
// information icon.
TEST_F(RealWindow, TheHelpBoxWearsTheFacesLook) {
    face.loadWindow("velmora");
    QImage shot;
    QRect ok, label, icon;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shot = box->grab().toImage();
        auto place = [box](const QWidget* w) {
            return w ? QRect(w->mapTo(box, QPoint(0, 0)), w->size()) : QRect();
        };
        ok = place(box->button(QMessageBox::Ok));
        label = place(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
        icon = place(box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")));
        box->close();
    });
    Event help{.kind = EventKind::Click, .name = "btnhelp"};
    face.deliver(help);
    ASSERT_FALSE(shot.isNull());
    auto count = [&](QRect r, const std::function<bool(QColor)>& is) {
        int n = 0;
        r &= shot.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += is(shot.pixelColor(x, y));
        return n;
    };
    auto gold = [](QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; };
    auto darkBlue = [](QColor c) { return c.blue() > c.red() + 15 && c.blue() > 30; };
    auto light = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 170; };
    const int h = shot.height(), w = shot.width();
    for (const QPoint& p :
         {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_TRUE(gold(shot.pixelColor(p))) << p.x() << "," << p.y();
    EXPECT_TRUE(darkBlue(shot.pixelColor(6, h - 6)));
    EXPECT_TRUE(darkBlue(shot.pixelColor(w / 2, h - 6)));
    ASSERT_FALSE(ok.isEmpty());
    EXPECT_TRUE(gold(shot.pixelColor(ok.left() + 3, ok.center().y())));
    EXPECT_GT(count(label, light), 500);
    EXPECT_LT(count(label, [](QColor c) { return c.red() + c.green() + c.blue() > 600; }),
              count(label, light) + 1);
    EXPECT_GT(count(icon, gold), 100);
}

TEST_F(RealWindow, TheCloseBoxStoresTheRecordAndEnds) {
    face.loadWindow("velmora");
    EXPECT_EQ(face.view().windowTitle().toStdString(), "Current Player       ");
    g.bank = 4321;
    g.playerno = "3";
    face.view().close();
    EXPECT_TRUE(face.ended());
    EXPECT_EQ(store.get("velmora", "player3", "bank"), "4321");
    EXPECT_EQ(display.calls, std::vector<std::string>{"restore"});
}

} // namespace
} // namespace velmora
