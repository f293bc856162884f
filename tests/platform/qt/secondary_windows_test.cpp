#include "common/layout_windows.hpp"
#include "platform/fake/fake_services.hpp"
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/secondary_windows.hpp"
#include "qt_app.hpp"
#include "shell/menu.hpp"
#include "shell/velmora.hpp"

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

} // namespace
} // namespace velmora::qt
