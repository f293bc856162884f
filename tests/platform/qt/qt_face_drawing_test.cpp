// What the real face draws: a control set to what it already shows draws
// nothing, so the heartbeat's ten captions a second cost no repaint.
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"

#include <QElapsedTimer>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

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
    // The art's scale is the program's own: the next test finds it at 1.
    ~FaceDrawing() override {
        face.setFullScreen(false);
        face.rescale(1.0);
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

namespace velmora::qt {
namespace {

// In full screen a plate's picture is copied whole, pixel for pixel, centred
// in its button as in the window: the take-win plate is 169 x 30 in a
// 171 x 32 button, a menu plate 100 x 31 in 104 x 35.
TEST_F(FaceDrawing, APlatesPictureIsCopiedWholeInFullScreen) {
    face.setVisible("menupic", true);
    const struct {
        const char* name;
        QSize button;
        double inset;
    } plates[] = {{"takewin", {171, 32}, 1}, {"about", {104, 35}, 2}};
    for (double scale : {1.28, 1.8}) {
        face.rescale(scale);
        for (const auto& plate : plates) {
            ControlItem& it = *face.item(plate.name);
            face.setVisible(plate.name, true);
            const QImage picture =
                it.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage shown(QSize(200 * 2, 40 * 2), QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::transparent);
            QPainter p(&shown);
            p.setRenderHints(face.view().renderHints());
            p.scale(scale, scale);
            it.paint(&p, nullptr, nullptr);
            p.end();
            const int at = static_cast<int>(std::lround(plate.inset * scale));
            int differ = 0, opaque = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    if (qAlpha(picture.pixel(x, y)) < 255) continue;
                    ++opaque;
                    differ += shown.pixel(x + at, y + at) != picture.pixel(x, y);
                }
            EXPECT_GT(opaque, picture.width() * picture.height() / 2) << plate.name;
            EXPECT_EQ(differ, 0) << plate.name << " at " << scale;
        }
    }
}

// On a screen of another shape than the picture the bars beside or below it
// are plain: the tray, 805 x 86 from 519 down, does not stick out of the
// 800 x 600 picture.
TEST_F(FaceDrawing, FullScreenShowsNothingOutsideThePicture) {
    face.setFullScreen(true);
    settle();
    const QImage screen = face.view().viewport()->grab().toImage();
    const QColor bar(10, 16, 40);
    int seen = 0;
    for (QPointF outside :
         {QPointF(801.5, 560), QPointF(804, 560), QPointF(400, 601.5), QPointF(400, 604)}) {
        const QPoint at = face.view().mapFromScene(outside);
        if (!screen.rect().contains(at)) continue;
        ++seen;
        EXPECT_EQ(screen.pixelColor(at), bar) << outside.x() << "," << outside.y();
    }
    EXPECT_GT(seen, 0) << "the screen must leave a bar for this test";
    EXPECT_NE(screen.pixelColor(face.view().mapFromScene(QPointF(400, 595))), bar); // the tray
    face.setFullScreen(false);
}

} // namespace
} // namespace velmora::qt

namespace velmora::qt {
namespace {

// At the scale of a 1080-line screen (less the view's margin) a reel cell
// deep in the strip is still drawn on the reel's 125-pixel rows, where the
// cell overlays cover it.
TEST_F(FaceDrawing, ReelCellsStayOnTheirRowsInFullScreen) {
    const double scale = 1076.0 / 600;
    face.rescale(scale);
    ControlItem& reel = *face.item("reel3");
    for (int cell : {1, 20, 28}) {
        const QImage picture = art.stripCell("reel3", cell + 1)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        QPainter p(&shown);
        p.scale(scale, scale);
        p.translate(0, -125.0 * cell);
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 125.0 * cell, 125, 125);
        reel.paint(&p, &option, nullptr);
        p.end();
        int differ = 0;
        for (int y = 0; y < picture.height() - 1; ++y)
            for (int x = 0; x < picture.width(); ++x)
                differ += shown.pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(differ, 0) << "cell " << cell;
    }
}

} // namespace
} // namespace velmora::qt

namespace velmora::qt {
namespace {

// The pictures seen at start are painted on other threads while the machine
// starts; whenever the window is first drawn, it is drawn whole.
TEST(FirstPaint, ShowsTheBackgroundAndTheControlsPictures) {
    testing::app();
    Art art;
    QtFace face{&art};
    const QImage shown = face.view().viewport()->grab().toImage();
    const QImage background = art.background().toImage();
    const QImage spin = art.controlPicture("btnspin").toImage();
    for (QPoint at : {QPoint(400, 20), QPoint(30, 200), QPoint(400, 480)})
        EXPECT_EQ(shown.pixelColor(face.view().mapFromScene(at)), background.pixelColor(at))
            << at.x() << "," << at.y();
    // The middle of SPIN, on the tray.
    const QPointF spinAt = face.item("btnspin")->mapToScene(53, 27);
    EXPECT_EQ(shown.pixelColor(face.view().mapFromScene(spinAt)), spin.pixelColor(53, 27));
}

// Holds every thread of a pool, so that nothing queued there runs, until
// released or until a generous limit passes.
class PoolHeld {
  public:
    explicit PoolHeld(QThreadPool& pool) : threads_(pool.maxThreadCount()) {
        for (int t = 0; t < threads_; ++t)
            pool.start([this] {
                std::unique_lock lock(mutex_);
                ++holding_;
                changed_.notify_all();
                if (!changed_.wait_for(lock, std::chrono::seconds(30), [&] { return released_; }))
                    outlasted_ = true;
                --holding_;
                changed_.notify_all();
            });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return holding_ == threads_; });
    }
    ~PoolHeld() { release(); }
    void release() {
        std::unique_lock lock(mutex_);
        released_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return holding_ == 0; });
    }
    // True while every thread is still held as at the start.
    bool holding() {
        const std::lock_guard lock(mutex_);
        return !outlasted_ && !released_ && holding_ == threads_;
    }

  private:
    const int threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int holding_ = 0;
    bool released_ = false;
    bool outlasted_ = false;
};

// A face shown whole at `scale` device pixels per picture pixel, as in full
// screen, on the pictures the program carries.
struct ScaledFace {
    explicit ScaledFace(qreal scale) {
        face.view().setFixedSize(static_cast<int>(800 * scale), static_cast<int>(600 * scale));
        face.showWindow("velmora");
        face.view().setTransform(QTransform::fromScale(scale, scale));
    }
    ~ScaledFace() { face.rescale(1.0); }
    // Painting on a pool of their own, which the test may hold; Qt's pool
    // stays free for the drawing it splits.
    QThreadPool painters;
    Art art{Art::Baked::read(bakedPictures()), &painters};
    QtFace face{&art};
};

// True once `done` holds, letting events run meanwhile; false after a
// generous limit.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 30000) return false;
        QTest::qWait(10);
    }
    return true;
}

// A start in full screen paints its pictures at the screen's scale on Qt's
// pool; the first paint does not wait for them but shows those the program
// carries, drawn scaled, and they are replaced by the sharp ones once those
// are painted.
TEST(FullScreenStart, ShowsThePicturesAtTheirOwnSizeUntilTheSharpOnesArePainted) {
    testing::app();
    constexpr qreal scale = 1.25;
    ScaledFace start(scale);
    const QImage background = start.art.background().toImage();
    const QImage spin = start.art.controlPicture("btnspin").toImage();
    QImage first;
    {
        PoolHeld held(start.painters);
        start.face.rescale(scale);
        first = start.face.view().viewport()->grab().toImage();
        // Drawn while nothing could be painted at the new scale.
        EXPECT_TRUE(held.holding()) << "the first paint waited for the pool";
        EXPECT_EQ(start.face.item("btnspin")->pixmap().devicePixelRatio(), 1.0);
    }
    // Whole: the background and SPIN are there, if softer.
    const auto near = [&](QPointF at, const QImage& own, QPoint ownAt) {
        const QColor a = first.pixelColor(start.face.view().mapFromScene(at));
        const QColor b = own.pixelColor(ownAt);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               24;
    };
    for (QPoint at : {QPoint(120, 10), QPoint(30, 200), QPoint(400, 480)})
        EXPECT_TRUE(near(at, background, at)) << at.x() << "," << at.y();
    EXPECT_TRUE(near(start.face.item("btnspin")->mapToScene(53, 27), spin, QPoint(53, 27)));

    PaintCounter counter;
    start.face.view().viewport()->installEventFilter(&counter);
    EXPECT_TRUE(waitFor([&] {
        return start.face.item("btnspin")->pixmap().devicePixelRatio() == scale &&
               counter.paints > 0;
    })) << "the sharp pictures never replaced the soft ones";
    const QImage last = start.face.view().viewport()->grab().toImage();

    // The same as a face whose first paint came after the sharp pictures.
    ScaledFace sharp(scale);
    sharp.face.rescale(scale);
    sharp.art.background();
    EXPECT_TRUE(sharp.face.view().viewport()->grab().toImage() == last)
        << "the last picture is not the sharp face";
}

} // namespace
} // namespace velmora::qt

namespace velmora::qt {
namespace {

// The regions a widget is asked to repaint.
struct PaintedRegion : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A face started as the program starts it: shown, then loaded (which gives
// the pictures), and drawn once.
struct StartedFace {
    StartedFace() {
        face.afterFirstPaint([this] { painted = true; });
        face.showWindow("velmora");
        face.loadWindow("velmora");
        EXPECT_TRUE(waitFor([this] { return painted; }));
    }
    QApplication& app = testing::app();
    Art art{Art::Baked::read(bakedPictures())};
    QtFace face{&art};
    bool painted = false;
};

// What the start changed is drawn by the first paint: the first click after
// it repaints what it changes, not the reels and the tray as well.
TEST(FirstPaint, TheFirstChangeAfterItRepaintsOnlyItself) {
    StartedFace started;
    QtFace& face = started.face;
    PaintedRegion region;
    face.view().viewport()->installEventFilter(&region);
    face.setCaption("LABWIN", "Good Luck");
    face.setVisible("btnspin", false);
    EXPECT_TRUE(waitFor([&] { return !region.painted.isEmpty(); }));
    for (QPointF reel : {QPointF(130, 200), QPointF(670, 300)})
        EXPECT_FALSE(region.painted.contains(face.view().mapFromScene(reel)))
            << reel.x() << "," << reel.y();
    const QRect caption =
        face.view().mapFromScene(face.item("LABWIN")->sceneBoundingRect()).boundingRect();
    EXPECT_TRUE(region.painted.boundingRect().intersects(caption));
    face.view().viewport()->removeEventFilter(&region);
}

// The icon, some hundreds of kilobytes for the window system, is not sent
// while a game runs (its pending-events points), but once it has ended.
TEST(FirstPaint, TheIconComesOnceNoGameRuns) {
    QApplication::setWindowIcon(QIcon());
    {
        StartedFace started;
        QtFace& face = started.face;
        QElapsedTimer game;
        game.start();
        bool setInGame = false;
        while (game.elapsed() < 1500) {
            face.processEvents();
            setInGame |= !QApplication::windowIcon().isNull();
            QThread::msleep(2);
        }
        EXPECT_FALSE(setInGame);
        EXPECT_TRUE(waitFor([] { return !QApplication::windowIcon().isNull(); }));
        EXPECT_EQ(QApplication::windowIcon().availableSizes(), started.art.icon().availableSizes());
    }
    QApplication::setWindowIcon(QIcon());
}

} // namespace
} // namespace velmora::qt
