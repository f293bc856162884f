#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include "common/reels.hpp"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace velmora::qt {
namespace {

// Hides SPIN on its mouse-down, as the spin start does, and records events.
struct HidingSink : EventSink {
    QtFace* face = nullptr;
    std::vector<std::pair<EventKind, std::string>> seen;
    void onEvent(Event& e) override {
        if (e.kind == EventKind::MouseMove) return;
        seen.emplace_back(e.kind, e.name);
        if (e.kind == EventKind::MouseDown && e.name == "btnspin")
            face->setVisible("btnspin", false);
    }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(QtFaceSpin, AButtonThatHidesOnMouseDownStillGetsItsMouseUp) {
    testing::app();
    Art art;
    QtFace face(&art);
    HidingSink sink;
    sink.face = &face;
    face.setEventSink(&sink);
    face.view().show();
    QApplication::processEvents();

    ControlItem* spin = face.item("btnspin");
    ASSERT_NE(spin, nullptr);
    const QPoint at = face.view().mapFromScene(spin->sceneBoundingRect().center());
    sendMouse(face.view().viewport(), QEvent::MouseButtonPress, at);
    EXPECT_FALSE(face.visible("btnspin"));
    sendMouse(face.view().viewport(), QEvent::MouseButtonRelease, at);

    const std::vector<std::pair<EventKind, std::string>> want{{EventKind::MouseDown, "btnspin"},
                                                              {EventKind::MouseUp, "btnspin"}};
    EXPECT_EQ(sink.seen, want);
}

TEST(QtFaceSpin, StripsMoveByTheirTopAndShowTheStripInItsCells) {
    testing::app();
    Art art;
    QtFace face(&art);
    face.move("reel3", 0, -1875 * 14);
    face.sleep(1);
    EXPECT_EQ(face.top("reel3"), -1875 * 14);
    EXPECT_EQ(face.item("reel3")->pos(), QPointF(0, -125 * 14));

    const QImage strip = art.reelStrip(3);
    EXPECT_EQ(strip.width(), kCellPixels);
    EXPECT_EQ(strip.height(), kCellPixels * kStripPictureCells);
    // Cells that show the same symbol look the same: picture cell p + 1 shows
    // position p, and the spare cells repeat the strip's ends.
    auto cell = [&](int pictureCell) {
        return strip.copy(0, (pictureCell - 1) * kCellPixels, kCellPixels, kCellPixels);
    };
    // Reel 3 shows cap at positions 2 and 24 (cells 3 and 25), and position
    // 24 again in spare cell 1.
    EXPECT_EQ(cell(3), cell(25));
    EXPECT_EQ(cell(1), cell(25));
    EXPECT_NE(cell(3), cell(4));
}

} // namespace
} // namespace velmora::qt
