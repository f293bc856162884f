// What the real face draws: a control set to what it already shows draws
// nothing, so the heartbeat's ten captions a second cost no repaint.
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::qt {
namespace {

// Counts the paint events of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct FaceDrawing : ::testing::Test {
    FaceDrawing() {
        face.showWindow("velmora");
        face.setCaption("lblgrand", "$ 250");
        face.setPicture(Ctl{"flasher", 5}, "ImageList3", 27);
        face.setVisible(Ctl{"flasher", 5}, true);
        face.view().viewport()->installEventFilter(&counter);
        settle();
    }
    // Lets every pending paint run.
    int paintsAfter(const std::function<void()>& change) {
        settle();
        counter.paints = 0;
        change();
        settle();
        return counter.paints;
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(10);
    }
    QApplication& app = testing::app(); // before the face
    Art art;
    QtFace face{&art};
    PaintCounter counter;
};

TEST_F(FaceDrawing, AControlSetToWhatItShowsDrawsNothing) {
    const std::pair<const char*, std::function<void()>> same[] = {
        {"caption", [&] { face.setCaption("lblgrand", "$ 250"); }},
        {"text", [&] { face.setText("lblgrand", "$ 250"); }},
        {"picture",
         [&] {
             face.setPicture(Ctl{"flasher", 5}, "ImageList3", 27);
         }},
        {"visible", [&] { face.setVisible("btnspin", true); }},
        {"enabled", [&] { face.setEnabled("btnspin", true); }},
    };
    for (const auto& [what, change] : same) EXPECT_EQ(paintsAfter(change), 0) << what;
}

TEST_F(FaceDrawing, AChangedCaptionOrPictureIsDrawn) {
    EXPECT_GT(paintsAfter([&] { face.setCaption("lblgrand", "$ 251"); }), 0);
    EXPECT_EQ(face.caption("lblgrand"), "$ 251");
    EXPECT_GT(paintsAfter([&] { face.setPicture(Ctl{"flasher", 5}, "ImageList3", 1); }), 0);
    EXPECT_GT(paintsAfter([&] { face.setEnabled("btnspin", false); }), 0);
}

} // namespace
} // namespace velmora::qt

namespace velmora::qt {
namespace {

// Full screen paints the pictures at the screen's scale, the seen ones at
// once and the hidden ones when shown; back in the window they are as before.
TEST_F(FaceDrawing, PicturesArePaintedAtTheScaleTheyAreShown) {
    const QImage spinBefore = face.item("btnspin")->pixmap().toImage();
    face.rescale(1.28);
    const QPixmap spin = face.item("btnspin")->pixmap();
    EXPECT_DOUBLE_EQ(spin.devicePixelRatio(), 1.28);
    EXPECT_EQ(spin.size(), QSize(136, 70)); // 106 x 54 at 1.28, rounded up
    EXPECT_EQ(spin.deviceIndependentSize().toSize(), QSize(106, 55));
    EXPECT_DOUBLE_EQ(face.item(Ctl{"flasher", 5})->pixmap().devicePixelRatio(), 1.28);
    // Hidden: painted when shown.
    EXPECT_TRUE(face.item("takewin")->pending);
    face.setVisible("takewin", true);
    EXPECT_FALSE(face.item("takewin")->pending);
    EXPECT_DOUBLE_EQ(face.item("takewin")->pixmap().devicePixelRatio(), 1.28);

    face.rescale(1.0);
    EXPECT_EQ(face.item("btnspin")->pixmap().toImage(), spinBefore);
}

} // namespace
} // namespace velmora::qt
