/*
 * Paints the jackpot feature's board and its winning banners into clear images, both laid on gold
 * medallions drawn by a shared helper. The board is a ring of sixteen prize tiles round a framed
 * middle panel with a pale wash. A banner carries its text on two lettered lines, with sparkles on
 * top. The banner's sparkle number chooses both which medallions glint and which of three sets of
 * sparkle places is used, so showing the frames in turn makes the banner shimmer.
 */
#include "platform/qt/art/jackpot.hpp"

#include "platform/qt/art/drawing.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace velmora::qt::art {

namespace {

// Fills r, and only r, with staggered rows of gold medallions, and seed shifts which of them
// glint. The save and restore keep the clip, pen and brush from reaching the caller.
void medallions(QPainter& p, const QRectF& r, int seed) {
    p.save();
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(90, 20, 30));
    g.setColorAt(1, QColor(40, 6, 20));
    p.fillRect(r, g);
    const qreal step = 34;
    int i = seed;
    // Rows are 27.2 apart (0.8 of the 34 step), and every other row is shifted by 17 so the
    // medallions interlock. Each row starts one step left of r and runs a step past its right
    // edge, so the clipped edges are filled too.
    for (qreal y = r.top() + 6; y < r.bottom(); y += step * 0.8) {
        const qreal shift = (static_cast<int>((y - r.top()) / (step * 0.8)) % 2) * step / 2;
        for (qreal x = r.left() - step + shift; x < r.right() + step; x += step) {
            QRadialGradient m(QPointF(x - 5, y - 5), 18);
            // 37 and 5 share no factor, so this picks each medallion whose running count is a
            // multiple of five and gives it a whiter centre (blue 240 rather than 200).
            const int glint = (i * 37) % 5 == 0 ? 40 : 0;
            m.setColorAt(0, QColor(255, 250, std::min(255, 200 + glint)));
            m.setColorAt(0.45, QColor(246, 200, 60));
            m.setColorAt(1, QColor(150, 90, 0));
            p.setPen(QPen(QColor(110, 60, 0), 1));
            p.setBrush(m);
            p.drawEllipse(QPointF(x, y), 14, 14);
            p.setPen(QPen(QColor(255, 240, 170, 160), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, y), 9, 9);
            ++i;
        }
    }
    p.restore();
}

} // namespace

QImage jackpotBoard() {
    constexpr int W = 675, H = 380;
    QImage img = blank(W, H);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, 0, W, H), {{0, QColor(40, 14, 70)}, {1, QColor(14, 6, 34)}}));
    p.drawRoundedRect(QRectF(0, 0, W, H), 14, 14);
    // The panel, 443 by 182 from (116, 99), sits inside the inner four columns and two rows of the
    // tile grid below, which span x 112.5 to 562.5 and y 95 to 285.
    medallions(p, QRectF(116, 99, W - 232, H - 198), 0);
    // A pale wash keeps the prize caption readable over the gold.
    p.fillRect(QRectF(116, 99, W - 232, H - 198), QColor(255, 250, 232, 165));
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(116, 99, W - 232, H - 198), 8, 8);
    // The track, clockwise from the top-left corner.
    struct Tile {
        int col, row;
        const char* text;
    };
    // The sixteen tiles are the outer ring of a six-by-four grid: six along the top, two down the
    // right, six along the bottom and two up the left.
    static constexpr std::array<Tile, 16> track{{
        {0, 0, "BET X 20"},
        {1, 0, "BET X 10"},
        {2, 0, "BET X 20"},
        {3, 0, "Grand"},
        {4, 0, "BET X 10"},
        {5, 0, "Minor"},
        {5, 1, "BET X 10"},
        {5, 2, "BET X 30"},
        {5, 3, "BET X 20"},
        {4, 3, "BET X 10"},
        {3, 3, "Minor"},
        {2, 3, "BET X 10"},
        {1, 3, "Major"},
        {0, 3, "BET X 10"},
        {0, 2, "BET X 20"},
        {0, 1, "BET X 30"},
    }};
    // Each grid cell is 112.5 by 95, and a tile is inset 4 pixels on every side of its cell.
    const qreal tw = W / 6.0, th = H / 4.0;
    for (const Tile& t : track) {
        const QRectF r(t.col * tw + 4, t.row * th + 4, tw - 8, th - 8);
        const QString text = QString::fromLatin1(t.text);
        QColor base(40, 110, 170);
        // The pool names are checked before the endings, and a tile that matches none of them,
        // such as BET X 10, keeps the default blue.
        if (text == "Grand")
            base = QColor(200, 30, 40);
        else if (text == "Major")
            base = QColor(30, 70, 210);
        else if (text == "Minor")
            base = QColor(20, 140, 70);
        else if (text.endsWith("30"))
            base = QColor(150, 40, 170);
        else if (text.endsWith("20"))
            base = QColor(190, 100, 20);
        p.setPen(QPen(QColor(60, 36, 0), 1));
        p.setBrush(goldFill(r));
        p.drawRoundedRect(r, 10, 10);
        const QRectF in = r.adjusted(4, 4, -4, -4);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(in, {{0, base.lighter(160)}, {0.5, base}, {1, base.darker(180)}}));
        p.drawRoundedRect(in, 7, 7);
        // A white sheen over the upper half of the inner plate, fading out by half height.
        p.setBrush(vertical(in, {{0, QColor(255, 255, 255, 90)}, {0.5, QColor(255, 255, 255, 0)}}));
        p.drawRoundedRect(in.adjusted(2, 1, -2, -in.height() / 2), 6, 6);
        // Pool tiles, meaning any whose text does not start with BET, are lettered in upper case,
        // larger and in gold; bet tiles are lettered in white.
        const bool pool = !text.startsWith("BET");
        outlinedText(p, in, pool ? text.toUpper() : text, font(kSans, pool ? 22 : 19, QFont::Black),
                     pool ? QBrush(goldFill(in)) : QBrush(Qt::white), QColor(20, 10, 0), 3);
    }
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 14, 14);
    return img;
}

QImage banner(const QString& text, int sparkle) {
    constexpr int W = 429, H = 162;
    QImage img = blank(W, H);
    QPainter p(&img);
    smooth(p);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, W - 2, H - 2), 18, 18);
    p.setClipPath(shape);
    // The sparkle number seeds the medallions, so their glints move from frame to frame.
    medallions(p, QRectF(0, 0, W, H), sparkle);
    // Darken the middle so the lettering stands out from the gold.
    QRadialGradient shade(QPointF(W / 2.0, H / 2.0), W / 1.8);
    shade.setColorAt(0, QColor(40, 0, 10, 200));
    shade.setColorAt(0.7, QColor(40, 0, 10, 150));
    shade.setColorAt(1, QColor(40, 0, 10, 40));
    p.fillRect(QRectF(0, 0, W, H), shade);
    // Clipping is lifted so the 5-pixel border stroke along the shape's edge is not cut in half.
    p.setClipping(false);
    p.setPen(QPen(goldFill(QRectF(0, 0, W, H)), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The first word becomes the large gold line and the rest the white line below, so "GRAND
    // JACKPOT WON" gives "GRAND" and "JACKPOT WON". A text without a space leaves the lower line
    // empty.
    const QStringList words = text.split(' ');
    const QString top = words.mid(0, 1).join(' ');
    const QString bottom = words.mid(1).join(' ');
    outlinedText(p, QRectF(0, 14, W, 70), top, font(kSans, 58, QFont::Black),
                 goldFill(QRectF(0, 20, W, 60)), QColor(60, 20, 0), 5);
    outlinedText(p, QRectF(0, 86, W, 60), bottom, font(kSans, 40, QFont::Black), Qt::white,
                 QColor(150, 10, 20), 5);
    // Sparkles at places that change from frame to frame.
    static constexpr std::array<std::array<QPointF, 5>, 3> spots{{
        {QPointF(30, 30), QPointF(398, 40), QPointF(210, 80), QPointF(80, 136), QPointF(350, 130)},
        {QPointF(60, 80), QPointF(380, 110), QPointF(140, 20), QPointF(300, 24), QPointF(220, 146)},
        {QPointF(24, 120), QPointF(410, 80), QPointF(260, 60), QPointF(120, 90), QPointF(330, 20)},
    }};
    // sparkle % 3 picks one set of five places. Each sparkle is a four-pointed star of eight
    // corners 45 degrees apart, alternately 14 and 3 out.
    for (const QPointF& at : spots[static_cast<std::size_t>(sparkle % 3)]) {
        QPainterPath star;
        for (int i = 0; i < 8; ++i) {
            const qreal r = i % 2 == 0 ? 14 : 3;
            const qreal a = i * std::numbers::pi / 4;
            const QPointF pt = at + QPointF(r * std::cos(a), r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(255, 255, 240, 235));
    }
    return img;
}

} // namespace velmora::qt::art
