// The face stands still in its window: a wheel turn or a scrolling key moves
// nothing, in the window and in full screen, keys still reach the machine,
// and what the window holds is what a fresh paint of it shows.
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velmora::qt {
namespace {

struct KeySink : EventSink {
    std::vector<int> keys;
    void onEvent(Event& e) override {
        if (e.kind == EventKind::KeyPress) keys.push_back(e.keyAscii);
    }
};

struct FaceStill : ::testing::Test {
    FaceStill() {
        face.setEventSink(&sink);
        face.showWindow("velmora");
        face.setKeyPreview(true);
        settle();
    }
    ~FaceStill() override { face.setFullScreen(false); }
    void settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(10);
    }
    MainView& view() { return face.view(); }
    // What the window holds, as painted bit by bit since it showed.
    QImage held() {
        return view()
            .screen()
            ->grabWindow(view().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The whole window painted afresh.
    QImage fresh() { return view().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where the view shows the scene, and how far it could scroll.
    std::vector<int> placement() {
        return {view().horizontalScrollBar()->value(),   view().verticalScrollBar()->value(),
                view().horizontalScrollBar()->maximum(), view().verticalScrollBar()->maximum(),
                view().mapFromScene(QPointF(0, 0)).x(),  view().mapFromScene(QPointF(0, 0)).y()};
    }
    void wheel(QPoint angle) {
        const QPointF at = view().mapFromScene(QPointF(400, 250)); // over the reels
        QWheelEvent e(at, view().viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view().viewport(), &e);
    }

    QApplication& app = testing::app(); // before the face
    Art art;
    QtFace face{&art};
    KeySink sink;
};

TEST_F(FaceStill, WheelAndScrollingKeysLeaveTheFaceWhereItIs) {
    for (const bool full : {false, true}) {
        face.setFullScreen(full);
        settle();
        const std::vector<int> before = placement();
        const QImage shown = held();
        for (int turn = 0; turn < 4; ++turn) wheel(QPoint(0, -120));
        wheel(QPoint(0, 120));
        wheel(QPoint(-120, 0));
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                          Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(&view(), k);
        settle();
        EXPECT_EQ(placement(), before) << (full ? "full screen" : "window");
        EXPECT_EQ(held(), shown) << (full ? "full screen" : "window");
    }
    // The machine still has its keys.
    sink.keys.clear();
    QTest::keyClick(&view(), Qt::Key_Space);
    EXPECT_EQ(sink.keys, std::vector<int>{' '});
}

// Each caption goes from a longer text to a shorter one, after the wheel has
// been turned over the face: nothing of the longer stays on the screen.
TEST_F(FaceStill, AShorterCaptionLeavesNothingOfTheLongerOne) {
    for (int turn = 0; turn < 4; ++turn) wheel(QPoint(0, -120));
    struct Change {
        const char* control;
        const char* longer;
        const char* shorter;
    };
    face.setVisible("jackpotframe", true);
    const Change changes[] = {
        {"lbllines", "243", "9"},
        {"lbllast", "500    $5", "3    $0.03"},
        {"LABWIN", "1234567", "5"},
        {"lblwin", "$ 12345.67", "$ 5"},
        {"Lblcredit", "$ 123456.78", "$ 0"},
        {"lblgrand", "$ 2000000", "$ 20"},
        {"lbljackpotwon", "BET X 30  = 15000", "BET X 10  = 10"},
    };
    for (const Change& c : changes) {
        face.setCaption(c.control, c.longer);
        settle();
        face.setCaption(c.control, c.shorter);
        settle();
        EXPECT_EQ(held(), fresh()) << c.control;
    }
}

} // namespace
} // namespace velmora::qt

namespace velmora::qt {
namespace {

// Every prize caption the board can show (10, 20 and 30 times every stake up
// to 500) stands whole inside the board's middle panel, whose gold rim runs
// round (116, 99) to (559, 281) of the board; the widest is the largest
// multiple, drawn at the design's size.
TEST(PrizeCaption, EveryMultipleStandsWholeInsideTheBoardsPanel) {
    testing::app();
    Art art;
    QtFace face{&art};
    face.setVisible("jackpotframe", true);
    const QRectF panel(119, 102, 437, 176); // inside the rim
    ControlItem& label = *face.item("lbljackpotwon");
    QString widest;
    qreal widestWidth = 0;
    for (int stake = 1; stake <= 500; ++stake) {
        for (int times : {10, 20, 30}) {
            const std::string caption =
                "BET X " + std::to_string(times) + "  = " + std::to_string(times * stake);
            face.setCaption("lbljackpotwon", caption);
            const QRectF at = label.mapRectToParent(label.boundingRect());
            ASSERT_TRUE(panel.contains(at)) << caption;
            if (at.width() > widestWidth) {
                widestWidth = at.width();
                widest = QString::fromStdString(caption);
            }
        }
    }
    // The widest at the design's size, 37 pixels: it needed no smaller type.
    face.setCaption("lbljackpotwon", widest.toStdString());
    EXPECT_EQ(label.size().height(), std::ceil(QFontMetricsF(label.shownFont()).height()))
        << widest.toStdString();
    // Its letters as drawn: every pixel of ink lies inside the panel.
    QImage ink(label.boundingRect().size().toSize() + QSize(40, 20), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    QPainter p(&ink);
    p.translate(20, 10);
    label.paint(&p, nullptr, nullptr);
    p.end();
    QRect drawn;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(ink.pixel(x, y)) > 0) drawn |= QRect(x - 20, y - 10, 1, 1);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(panel.contains(label.mapRectToParent(QRectF(drawn))))
        << drawn.x() << " " << drawn.width();
}

} // namespace
} // namespace velmora::qt
