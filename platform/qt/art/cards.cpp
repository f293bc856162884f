/*
 * Paints the gamble cards at the present scale: cardBack lays a crosshatch over the SVG card back,
 * ace and suitSymbol draw their suit from an element of the suits SVG, and peelFrame composes one
 * frame of a back peeling away from any back image it is given. Suits are numbered 1 to 4 and pick
 * their element as suit - 1 in the same id order.
 */
#include "platform/qt/art/cards.hpp"

#include "platform/qt/art/drawing.hpp"

#include <QPainter>
#include <QPainterPath>

namespace velmora::qt::art {

QImage cardBack() {
    QImage img = renderSvg("cardback", 103, 156);
    QPainter p(&img);
    smooth(p);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(6, 6, 91, 144), 4, 4);
    QPainterPath medal;
    medal.addEllipse(QPointF(51.5, 78), 24, 24);
    // The hatching is kept inside the inner rounded rectangle but off the round medal of radius 24
    // at the card's centre.
    p.setClipPath(inner.subtracted(medal));
    p.setPen(QPen(QColor(111, 134, 232, 150), 1));
    // Lines start at x = 6 + 8i, from -154 to 238, and each moves 144 across as it falls 144, so
    // both diagonals cover the whole 91 px inner area.
    for (int i = -20; i < 30; ++i) {
        const qreal x = 6 + i * 8;
        p.drawLine(QPointF(x, 6), QPointF(x + 144, 150));
        p.drawLine(QPointF(x + 144, 6), QPointF(x, 150));
    }
    return img;
}

QImage ace(int suit) {
    static const char* ids[] = {"hearts", "clubs", "diamonds", "spades"};
    // Suits 1 and 3, hearts and diamonds in the id table, are inked red.
    const bool red = suit == 1 || suit == 3;
    QImage img = blank(103, 156);
    QPainter p(&img);
    smooth(p);
    const QRectF r(0.5, 0.5, 102, 155);
    p.setPen(QPen(QColor(140, 140, 140), 1));
    p.setBrush(vertical(r, {{0, QColor(255, 255, 255)}, {1, QColor(240, 240, 232)}}));
    p.drawRoundedRect(r, 7, 7);
    const QString id = QString::fromLatin1(ids[suit - 1]);
    drawSvg(p, "suits", QRectF(21, 48, 61, 61), id);
    const QColor ink = red ? QColor(210, 20, 36) : QColor(20, 20, 20);
    p.setPen(ink);
    p.setFont(font(kSerif, 22));
    p.drawText(QRectF(5, 3, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
    drawSvg(p, "suits", QRectF(9, 27, 15, 15), id);
    p.save();
    // Turning half round about the card's far corner repeats the index letter and pip upside down
    // at the bottom right.
    p.translate(103, 156);
    p.rotate(180);
    p.drawText(QRectF(5, 3, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
    drawSvg(p, "suits", QRectF(9, 27, 15, 15), id);
    p.restore();
    return img;
}

QImage suitSymbol(int suit) {
    static const char* ids[] = {"hearts", "clubs", "diamonds", "spades"};
    QImage img = blank(50, 50);
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(vertical(QRectF(0, 0, 50, 50), {{0, Qt::white}, {1, QColor(232, 232, 224)}}));
    p.drawRoundedRect(QRectF(0.5, 0.5, 49, 49), 8, 8);
    drawSvg(p, "suits", QRectF(7, 7, 36, 36), QString::fromLatin1(ids[suit - 1]));
    return img;
}

// The card back peeling away from its bottom-right corner; t = 0 is the whole
// back, near 1 almost nothing is left. The peeled part is clear, so the card
// under it shows through.
QImage peelFrame(const QImage& back, qreal t) {
    const qreal w = back.deviceIndependentSize().width(), h = back.deviceIndependentSize().height();
    QImage img = blank(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (t <= 0) return back;
    // d is the unit diagonal from top-left to bottom-right; for a 103 x 156 back, len ≈ 186.9 and
    // t = 0.25 gives s ≈ 140.2 along it.
    const qreal len = std::hypot(w, h);
    const QPointF d(w / len, h / len);
    const qreal s = len * (1 - t); // fold line: points p with p . d = s
    QPainter p(&img);
    smooth(p);
    // What is left of the back: the half-plane p . d < s.
    const QPointF n(-d.y(), d.x());
    const QPointF base = d * s;
    QPolygonF kept;
    // The quadrilateral reaches 1000 px along the fold and back from it, wide enough to hold all
    // of the card on the kept side.
    kept << base + n * 1000 << base - n * 1000 << base - n * 1000 - d * 1000
         << base + n * 1000 - d * 1000;
    QPainterPath keptPath;
    keptPath.addPolygon(kept);
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 7, 7);
    p.setClipPath(keptPath.intersected(card));
    p.drawImage(0, 0, back);
    // The flap: the peeled part mirrored over the fold line, its face up.
    QTransform mirror(1 - 2 * d.x() * d.x(), -2 * d.x() * d.y(), -2 * d.x() * d.y(),
                      1 - 2 * d.y() * d.y(), 2 * s * d.x(), 2 * s * d.y());
    QPainterPath peeled = card.subtracted(keptPath);
    QPainterPath flap = mirror.map(peeled).intersected(card);
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The flap's shadow is offset 2 px down and right and kept only where it falls on the
    // remaining back.
    p.drawPath(flap.translated(2, 2).intersected(keptPath).intersected(card));
    // Lightest 40 px back from the fold, darkest at the fold itself.
    QLinearGradient g(base - d * 40, base);
    g.setColorAt(0, QColor(250, 250, 244));
    g.setColorAt(1, QColor(196, 196, 188));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawPath(flap);
    return img;
}

} // namespace velmora::qt::art
