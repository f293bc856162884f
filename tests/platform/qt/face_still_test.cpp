// The face stands still in its window: a wheel turn or a scrolling key moves
// nothing, in the window and in full screen, keys still reach the machine,
// and what the window holds is what a fresh paint of it shows.
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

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
