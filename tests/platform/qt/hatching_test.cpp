// The hatching of the cells that the chosen ways leave out, as the view draws
// it: a dark translucent veil, diagonal lines nine pixels apart and a black
// rim, over whatever the reels show beneath, on those cells and no others.
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "tests/platform/qt/qt_app.hpp"
#include "tests/platform/qt/started_face.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace velmora::qt {
namespace {

// The hatched cells (their `Shape` members) at each ways setting.
struct WaysCase {
    int ways;
    std::set<int> hatched;
};
const WaysCase kWays[] = {
    {3, {4, 6, 7, 9, 10, 12, 13, 15}},
    {9, {7, 9, 10, 12, 13, 15}},
    {27, {10, 12, 13, 15}},
    {81, {13, 15}},
    {243, {}},
};
constexpr int kMembers[] = {4, 6, 7, 9, 10, 12, 13, 15};

// The veil over a colour channel: the fill (8, 12, 30) at alpha 120, laid over
// `under` as a premultiplied colour is.
int veiled(int under, int fill) {
    const int premultiplied = (fill * 120 + 127) / 255;
    return premultiplied + (under * 135 + 127) / 255;
}

class Hatching : public testing::StartedFace {
  protected:
    void showHatched(const std::set<int>& hatched) {
        for (int s : kMembers) face_->setVisible(Ctl{"Shape", s}, hatched.contains(s));
    }
    QImage grab() { return face_->view().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The cell of a `Shape` member in the view's pixels.
    QRect cellOf(int member) {
        const ControlItem* it = face_->item(Ctl{"Shape", member});
        const QRectF scene = it->sceneBoundingRect();
        const QPointF corner = face_->view().mapFromScene(scene.topLeft());
        const QSizeF size =
            face_->view().transform().mapRect(QRectF(QPointF(), scene.size())).size();
        return QRectF(corner, size).toAlignedRect();
    }
    // Shows the picture at `scale` on a view of a 1024 x 768 screen, which
    // holds it whole up to the scale that fills that screen.
    void scaleView(qreal scale) {
        // The window's own resize shows the picture at its size again: it
        // comes first.
        face_->view().setFixedSize(1024, 768);
        (void)face_->view().grab();
        face_->view().setTransform(QTransform::fromScale(scale, scale));
    }
    // Moves every reel strip to the same Top, in twips.
    void moveReels(int top) {
        for (int r = 1; r <= 5; ++r) face_->move(Ctl{"reel" + std::to_string(r)}, 0, top);
    }
};

// Pixels of a cell drawn at its own size that differ from the reels beneath
// it, and how many of them follow the hatching's look.
struct CellLook {
    int changed = 0;
    int veilWrong = 0;  // between the lines: not the veil over what lies beneath
    int linesWrong = 0; // on a line: not clearly darker than the veil alone
    int rimWrong = 0;   // on the rim: not black
};
CellLook lookOf(const QImage& hatched, const QImage& bare, const QRect& cell) {
    CellLook look;
    for (int v = 0; v < cell.height(); ++v) {
        for (int u = 0; u < cell.width(); ++u) {
            const QPoint p = cell.topLeft() + QPoint(u, v);
            const QRgb h = hatched.pixel(p), b = bare.pixel(p);
            if (h != b) ++look.changed;
            const bool rim = u == 0 || v == 0 || u == cell.width() - 1 || v == cell.height() - 1;
            const bool corner =
                (u == 0 || u == cell.width() - 1) && (v == 0 || v == cell.height() - 1);
            if (corner) continue;
            if (rim) {
                look.rimWrong += (h & 0xffffff) != 0;
                continue;
            }
            // Lines run where u + v + 1 is a multiple of nine (pixel centres).
            const int off = (u + v + 1) % 9;
            const int r = veiled(qRed(b), 8), g = veiled(qGreen(b), 12), bl = veiled(qBlue(b), 30);
            if (off >= 2 && off <= 7) {
                look.veilWrong += std::abs(qRed(h) - r) > 1 || std::abs(qGreen(h) - g) > 1 ||
                                  std::abs(qBlue(h) - bl) > 1;
            } else if (off == 0) {
                look.linesWrong += qRed(h) + qGreen(h) + qBlue(h) > (r + g + bl) * 2 / 3 + 3;
            }
        }
    }
    return look;
}

TEST_F(Hatching, VeilsLinesAndRimsTheLeftOutCellsAtEveryWaysSettingOverStillAndMovingReels) {
    for (const int top : {0, -1875 * 7 - 613}) {
        moveReels(top);
        showHatched({});
        const QImage bare = grab();
        for (const auto& [ways, hatched] : kWays) {
            SCOPED_TRACE("ways " + std::to_string(ways) + ", reels at " + std::to_string(top));
            showHatched(hatched);
            const QImage shown = grab();
            for (int s : kMembers) {
                SCOPED_TRACE("Shape " + std::to_string(s));
                const QRect cell = cellOf(s);
                ASSERT_EQ(cell.size(), QSize(125, 125));
                const CellLook look = lookOf(shown, bare, cell);
                if (!hatched.contains(s)) {
                    EXPECT_EQ(look.changed, 0);
                    continue;
                }
                EXPECT_GT(look.changed, 125 * 125 * 9 / 10);
                EXPECT_EQ(look.veilWrong, 0);
                EXPECT_EQ(look.linesWrong, 0);
                EXPECT_EQ(look.rimWrong, 0);
            }
            // Nothing else on the face changes: the reel-1 cells, the middle
            // row, the tray.
            QImage outside = shown, bareOutside = bare;
            for (int s : kMembers) {
                for (QImage* img : {&outside, &bareOutside}) {
                    const QRect c = cellOf(s);
                    for (int y = c.top(); y <= c.bottom(); ++y)
                        for (int x = c.left(); x <= c.right(); ++x) img->setPixel(x, y, 0);
                }
            }
            EXPECT_TRUE(outside == bareOutside);
        }
    }
}

TEST_F(Hatching, FollowsTheViewsScaleAndStaysOnItsCells) {
    // The full screen's scale: the hatching, first drawn at its own size, is
    // drawn again at device pixels where the cells now stand, and nowhere else.
    scaleView(1.28);
    showHatched({});
    const QImage bare = grab();
    scaleView(1);
    showHatched({13, 15});
    (void)grab();
    scaleView(1.28);
    const QImage shown = grab();
    const QRect view(QPoint(0, 0), shown.size());
    auto mean = [](const QImage& img, const QRect& r) {
        double sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                sum += qRed(p) + qGreen(p) + qBlue(p);
            }
        return sum / r.width() / r.height();
    };
    int changedOutside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != bare.pixel(x, y) &&
                !cellOf(13).adjusted(-1, -1, 1, 1).contains(x, y) &&
                !cellOf(15).adjusted(-1, -1, 1, 1).contains(x, y))
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0);
    for (int s : {13, 15}) {
        const QRect cell = cellOf(s) & view;
        ASSERT_GT(cell.width(), 20);
        ASSERT_GT(cell.height(), 20);
        // Well inside the cell: the veil and lines darken it to about half.
        const QRect inner = cell.adjusted(4, 4, -4, -4);
        const double ratio = mean(shown, inner) / mean(bare, inner);
        EXPECT_GT(ratio, 0.35) << s;
        EXPECT_LT(ratio, 0.6) << s;
    }
}

} // namespace
} // namespace velmora::qt
