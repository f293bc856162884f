/*
 * Paints the single frames of the cell animations with a QPainter, each call standing alone and
 * sharing no state. The bell and coin frames take the cell's ground from the caller and draw over
 * a copy of it, so one ground can serve a whole run of frames. The badge and bridge frames start
 * from a clear cell of kCell picture pixels. The frame number or angle passed in alone decides
 * which picture is painted.
 */
#include "platform/qt/art/frames.hpp"

#include "platform/qt/art/drawing.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace velmora::qt::art {

// The bell swinging about its crown.
QImage bellFrame(const QImage& ground, qreal angle, bool ringing) {
    // Painting on img leaves the caller's ground as it was, because Qt's images are shared only
    // until one is written, so the same ground serves every frame.
    QImage img = ground;
    QPainter p(&img);
    smooth(p);
    if (ringing) {
        p.setPen(QPen(QColor(230, 160, 20, 200), 3, Qt::SolidLine, Qt::RoundCap));
        // The waves go on the side the bell swings away from: a negative angle puts them right of
        // the crown, any other angle puts them left.
        const qreal side = angle < 0 ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            // With side 1 the three arcs stand at x 106.5, 113.5 and 120.5, and their boxes, 40,
            // 32 and 24 high from y 40, 44 and 48, all centre on y 60. Qt counts arc angles in
            // sixteenths of a degree, so a start of -60*16 with a span of 120*16 opens the arc to
            // the right, and a start of 120*16 opens it to the left.
            const qreal x = 62.5 + side * (44 + k * 7);
            p.drawArc(QRectF(x - 10, 40 + k * 4, 20, 40 - k * 8), side > 0 ? -60 * 16 : 120 * 16,
                      120 * 16);
        }
    }
    // Smaller than the reel symbol, so that the swing stays inside the cell.
    const qreal scale = angle == 0 ? 1.0 : 0.84;
    // The drawing's point (62.5, 6), its crown, is placed at (62.5, 10), and the rotation and
    // scale between the two translations turn and shrink the bell about that point.
    p.translate(62.5, 10);
    p.rotate(angle);
    p.scale(scale, scale);
    p.translate(-62.5, -6);
    drawSvg(p, "bell", QRectF(6, 4, 113, 117));
    return img;
}

QImage starredBell(const QImage& ground) {
    QImage img = bellFrame(ground, 0, false);
    QPainter p(&img);
    smooth(p);
    QPainterPath star;
    constexpr int points = 16;
    // Thirty-two corners run round the cell's centre from the top. Even corners are tips,
    // alternately 60 and 44 out (i 0, 4, 8 are the long ones), and odd corners sit at 9.
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? (i % 4 == 0 ? 60 : 44) : 9;
        const qreal a = i * std::numbers::pi / points - std::numbers::pi / 2;
        const QPointF pt(62.5 + r * std::cos(a), 62.5 + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(255, 230, 120), 1.5));
    p.setBrush(QColor(10, 10, 10, 235));
    p.drawPath(star);
    p.setBrush(QColor(255, 240, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(62.5, 62.5), 4, 4);
    return img;
}

// The coin seen at a turn: its face narrows, then its back comes round.
QImage coinFrame(const QImage& ground, int k) {
    QImage img = ground;
    QPainter p(&img);
    smooth(p);
    // k runs 1 to 10 over one turn, 36 degrees apart. k 1 is face-on (cos 1) and k 3 gives cos
    // 0.309. k 4 to 8 have a negative cosine, so the back shows for those five frames.
    const qreal angle = (k - 1) * 2 * std::numbers::pi / 10;
    const qreal c = std::cos(angle);
    // The width never drops below 0.08, so the edge-on frames still show a thin sliver, and at
    // that width the edge is (1 - 0.08) * 8 = 7.36 wide.
    const qreal w = std::max(0.08, std::abs(c));
    // Edge of the coin, seen when it is turned.
    const qreal edge = (1 - w) * 8;
    p.translate(62.5, 62.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 96, 8));
    // The rim is drawn before the horizontal squeeze and 2 pixels right of the face, so at k 1 (w
    // 1, edge 0) it peeks out as a 2-pixel band on the right.
    p.drawEllipse(QRectF(-59 * w - edge / 2 + 2, -59, 118 * w + edge, 118));
    p.scale(w, 1);
    if (c >= 0) {
        drawSvg(p, "coin", QRectF(-59.5, -59.5, 119, 119));
    } else {
        QRadialGradient g(QPointF(-15, -18), 80);
        g.setColorAt(0, QColor(255, 248, 200));
        g.setColorAt(0.5, QColor(236, 176, 30));
        g.setColorAt(1, QColor(120, 70, 0));
        p.setPen(QPen(QColor(74, 40, 0), 2));
        p.setBrush(g);
        p.drawEllipse(QRectF(-58, -58, 116, 116));
        p.setPen(QPen(QColor(150, 96, 8), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(-44, -44, 88, 88));
        p.setBrush(QColor(192, 16, 58));
        p.setPen(Qt::NoPen);
        QPainterPath star;
        // Ten corners from the top, at radius 30 and 12 in turn, make the five-pointed star on the
        // back.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 == 0 ? 30 : 12;
            const qreal a = i * std::numbers::pi / 5 - std::numbers::pi / 2;
            const QPointF pt(r * std::cos(a), r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
    return img;
}

// A multiplier badge on a clear ground, to be drawn over a coin.
QImage badgeFrame(int multiplier, int frame) {
    QImage img = blank(kCell, kCell);
    QPainter p(&img);
    smooth(p);
    QColor base;
    // 2, 3 and 5 have colours of their own, and any other multiplier, 10 among them, is red.
    switch (multiplier) {
    case 2:
        base = QColor(30, 160, 70);
        break;
    case 3:
        base = QColor(30, 100, 220);
        break;
    case 5:
        base = QColor(150, 50, 200);
        break;
    default:
        base = QColor(220, 30, 40);
        break;
    }
    // frame picks one of these four sizes, so it must run 0 to 3. Over the four frames the badge
    // grows past full size and then settles back.
    static constexpr std::array<qreal, 4> scale{0.86, 0.95, 1.06, 1.0};
    const qreal s = scale[static_cast<std::size_t>(frame)];
    const QPointF c(86, 88);
    p.translate(c);
    // The burst's corners are 11.25 degrees apart, so each frame turns the burst by one corner and
    // its tips trade places with its notches.
    p.rotate(frame * 11.25);
    p.scale(s, s);
    QPainterPath burst;
    for (int i = 0; i < 32; ++i) {
        const qreal r = i % 2 == 0 ? 38 : 30;
        const qreal a = i * std::numbers::pi / 16;
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        i == 0 ? burst.moveTo(pt) : burst.lineTo(pt);
    }
    burst.closeSubpath();
    p.setPen(QPen(QColor(90, 50, 0), 1.5));
    p.setBrush(goldFill(QRectF(-38, -38, 76, 76)));
    p.drawPath(burst);
    QRadialGradient g(QPointF(-8, -10), 36);
    g.setColorAt(0, base.lighter(170));
    g.setColorAt(1, base.darker(160));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawEllipse(QRectF(-27, -27, 54, 54));
    // The turn is undone before the lettering so the multiplier stays upright, while the pulsing
    // scale still applies. "x10" is set smaller so its three characters fit the disc.
    p.rotate(-frame * 11.25);
    outlinedText(p, QRectF(-27, -27, 54, 54), QStringLiteral("x%1").arg(multiplier),
                 font(kSans, multiplier == 10 ? 24 : 28, QFont::Black), Qt::white, base.darker(250),
                 3);
    return img;
}

// The bridge at night under a firework whose colours change frame by frame.
QImage bridgeFrame(int k) {
    QImage img = blank(kCell, kCell);
    QPainter p(&img);
    smooth(p);
    drawSvg(p, "bridge", QRectF(0, 0, kCell, kCell));
    // The firework is kept to the band of sky at the top of the cell, above the bridge.
    p.setClipRect(QRectF(3, 3, kCell - 6, 74));
    struct Burst {
        QPointF at;
        int phase;
        int hue;
    };
    // Phase runs 0 to 5 and hue moves 30 degrees a frame, with the three bursts offset in both.
    // With k 1 the phases are 0, 3 and 5 and the hues 30, 160 and 270; k 12 brings the hues round
    // to 0, 130 and 240.
    const std::array<Burst, 3> bursts{{
        {QPointF(34, 26), (k - 1) % 6, (k * 30) % 360},
        {QPointF(90, 34), (k + 2) % 6, (k * 30 + 130) % 360},
        {QPointF(62, 16), (k + 4) % 6, (k * 30 + 240) % 360},
    }};
    for (const Burst& b : bursts) {
        // A burst widens and fades with its phase: radius 7 and alpha 255 at phase 0, radius 32
        // and alpha 130 at phase 5.
        const qreal r = 7 + b.phase * 5;
        const int alpha = 255 - b.phase * 25;
        QRadialGradient glow(b.at, r * 1.3);
        glow.setColorAt(0, QColor::fromHsv(b.hue, 120, 255, alpha / 3));
        glow.setColorAt(1, QColor::fromHsv(b.hue, 200, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(b.at, r * 1.3, r * 1.3);
        const QColor c = QColor::fromHsv(b.hue, 200, 255, alpha);
        const QColor inner = QColor::fromHsv((b.hue + 50) % 360, 120, 255, alpha);
        constexpr int rays = 14;
        for (int i = 0; i < rays; ++i) {
            const qreal a = i * 2 * std::numbers::pi / rays + b.phase * 0.1;
            const QPointF dir(std::cos(a), std::sin(a));
            p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(b.at + dir * (r * 0.4), b.at + dir * r);
            p.setPen(Qt::NoPen);
            p.setBrush(inner);
            p.drawEllipse(b.at + dir * (r + 2), 2, 2);
        }
        // Only a fresh burst, in its first two phases, keeps a bright core.
        if (b.phase < 2) {
            p.setBrush(QColor(255, 255, 230, 220));
            p.drawEllipse(b.at, 3, 3);
        }
    }
    return img;
}

} // namespace velmora::qt::art
