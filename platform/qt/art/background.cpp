/*
 * Paints the window background in two passes on one 800 x 600 image: backgroundGround lays the
 * gradients, title band, striped side bands, five reel windows, pool plates, display boxes and the
 * places of the option and menu plates, then backgroundLetters adds the title, the pool names and
 * the box titles. backgroundPainting pairs the two passes with their size. Both passes read the
 * same kPoolPlates and kDisplayBoxes tables, so each name lands on the plate or box painted for
 * it. paintTray paints the metal tray with its six button wells, and resultPlate makes a 150 x 30
 * plate lettered at 22 px.
 */
#include "platform/qt/art/background.hpp"

#include "common/layout.hpp"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace velmora::qt::art {

// The title at the top of a framed box.
void boxTitle(QPainter& p, const QRectF& r, const QString& title) {
    // An empty title paints nothing, so the ground pass can draw the display boxes untitled and
    // leave their titles to backgroundLetters.
    if (title.isEmpty()) return;
    // The same 2.5 px inset as framedBox's inner panel keeps the title inside the gold rim, one
    // pixel below its top.
    const QRectF in = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QColor(140, 200, 255));
    p.setFont(font(kSans, 10.5));
    p.drawText(in.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title);
}

void framedBox(QPainter& p, const QRectF& r, const QString& title, bool light) {
    p.setPen(QPen(QColor(60, 36, 0), 1));
    p.setBrush(goldFill(r));
    p.drawRoundedRect(r, 6, 6);
    // The inner panel is inset 2.5 px so a gold rim shows round it; light boxes get a cream panel
    // and the others a dark blue one.
    const QRectF in = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(Qt::NoPen);
    if (light)
        p.setBrush(vertical(in, {{0, QColor(255, 252, 236)}, {1, QColor(236, 226, 196)}}));
    else
        p.setBrush(vertical(in, {{0, QColor(4, 8, 30)}, {1, QColor(18, 28, 70)}}));
    p.drawRoundedRect(in, 4, 4);
    boxTitle(p, r, title);
}

// A pool's plate of the background: its name, from x, then its value's
// window from valueX to end.
struct PoolPlate {
    qreal x, valueX, end;
    const char* name;
    QColor base;
    // Inset 2.5 px inside the plate's 433 to 461 framed box: for GRAND that is x 62.5, width 171 -
    // 60 - 5 = 106, top 435.5, height 28 - 5 = 23.
    QRectF nameRect() const { return QRectF(x + 2.5, 435.5, valueX - x - 5, 23); }
};
constexpr std::array<PoolPlate, 3> kPoolPlates{{
    {60, 171, 298, "GRAND", QColor(200, 30, 40)},
    {304, 405, 524, "MAJOR", QColor(30, 70, 210)},
    {530, 625, 742, "MINOR", QColor(20, 140, 70)},
}};

void poolPlateGround(QPainter& p, const PoolPlate& pool) {
    // The light box spans the whole plate from x to end; the part right of the coloured name plate
    // stays cream as the value's window.
    framedBox(p, QRectF(pool.x, 433, pool.end - pool.x, 28), {}, true);
    const QRectF plateRect = pool.nameRect();
    const QColor base = pool.base;
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(plateRect, {{0, base.lighter(150)}, {0.5, base}, {1, base.darker(170)}}));
    p.drawRoundedRect(plateRect, 4, 4);
    drawSvg(p, "rainbowpot", QRectF(pool.x + 5, 436, 30, 21));
}

void poolPlateName(QPainter& p, const PoolPlate& pool) {
    const QRectF plateRect = pool.nameRect();
    // The rectangle is moved 30 px right so the centred name clears the pot drawn from x + 5 by
    // poolPlateGround.
    outlinedText(p, plateRect.adjusted(30, 0, 0, 0), QString::fromLatin1(pool.name),
                 font(kSans, 15, QFont::Black), goldFill(plateRect), QColor(40, 10, 0), 3, false);
}

// The display boxes of the background with their titles.
struct TitledBox {
    QRectF r;
    const char* title;
};
const std::array<TitledBox, 5> kDisplayBoxes{{
    {QRectF(40, 465, 164, 50), "CREDIT"},
    {QRectF(208, 465, 74, 50), "LINES"},
    {QRectF(286, 465, 70, 50), "BET"},
    {QRectF(360, 465, 98, 50), "TOTAL BET"},
    {QRectF(461, 465, 145, 50), "WINNER PAID"},
}};

// The background's lettering stands where nothing of its ground is painted
// over it, so it can be painted apart and laid over the ground.
QImage backgroundGround() {
    QImage img = sized(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), vertical(QRectF(0, 0, 800, 600), {{0, QColor(14, 22, 70)},
                                                             {0.7, QColor(30, 16, 66)},
                                                             {1, QColor(20, 10, 44)}}));
    // Title band.
    const QRectF band(0, 0, 800, 44);
    p.fillRect(band, vertical(band, {{0, QColor(30, 44, 120)}, {1, QColor(8, 12, 44)}}));
    // The skyline runs from y -14 to 46, so its top is cut off by the image and its foot lies
    // under the gold rule painted next.
    drawSvg(p, "skyline", QRectF(0, -14, 800, 60));
    p.fillRect(QRectF(0, 42, 800, 3), goldFill(QRectF(0, 42, 800, 3)));
    // The two logos flank the 334 to 466 box that backgroundLetters fills with the title: 300 + 34
    // = 334.
    drawSvg(p, "logo", QRectF(300, 4, 34, 34));
    drawSvg(p, "logo", QRectF(466, 4, 34, 34));
    // Striped side bands.
    for (const qreal x0 : {0.0, 744.0}) {
        const QRectF side(x0, 45, 56, 384);
        p.save();
        p.setClipRect(side);
        p.fillRect(side, QColor(110, 14, 30));
        p.setPen(QPen(QColor(210, 160, 40), 5));
        // Each stripe drops 30 px across the 56 px band, so starting 60 above and ending 60 below
        // fills the clipped corners; the clip keeps them in the band.
        for (qreal y = side.top() - 60; y < side.bottom() + 60; y += 18)
            p.drawLine(QPointF(x0, y), QPointF(x0 + 56, y + 30));
        p.restore();
        QLinearGradient shade(side.topLeft(), side.topRight());
        // The shade runs from alpha 10 to 150 toward the reels: rightward on the left band,
        // leftward on the right one.
        const bool left = x0 < 1;
        shade.setColorAt(left ? 0 : 1, QColor(0, 0, 0, 10));
        shade.setColorAt(left ? 1 : 0, QColor(0, 0, 0, 150));
        p.fillRect(side, shade);
    }
    // Reel windows.
    static constexpr std::array<qreal, 5> lefts{1000, 3030, 5080, 7120, 9150};
    for (const qreal l : lefts) {
        // Lefts are in fifteenths of a pixel: the first window starts at 1000 / 15 ≈ 66.7 and 730
        // / 15 ≈ 48.7 down, 125 x 375 like a reel's three cells.
        const QRectF win(l / 15.0, 730 / 15.0, 125, 375);
        const QRectF outer = win.adjusted(-6, -4, 6, 4);
        p.setPen(QPen(QColor(60, 36, 0), 1));
        p.setBrush(goldFill(outer));
        p.drawRoundedRect(outer, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(win, {{0, QColor(10, 24, 90)}, {1, QColor(4, 10, 50)}}));
        // The dark glass is 2 px wider and 1 px taller than the window on each side, still inside
        // the gold frame that is 6 px and 4 px larger.
        p.drawRect(win.adjusted(-2, -1, 2, 1));
    }
    // Pool plates.
    for (const PoolPlate& pool : kPoolPlates) poolPlateGround(p, pool);
    // Display boxes.
    for (const TitledBox& box : kDisplayBoxes) framedBox(p, box.r, {});
    // Places of the options and menu plates.
    for (const QRectF& r : {QRectF(609, 465, 81, 43), QRectF(690.5, 465, 82, 43)}) {
        p.setPen(QPen(QColor(196, 160, 72), 1));
        p.setBrush(QColor(6, 8, 24));
        p.drawRoundedRect(r, 6, 6);
    }
    // The light band behind the tray.
    const QRectF low(0, 517, 800, 83);
    p.fillRect(low, vertical(low, {{0, QColor(250, 246, 232)}, {1, QColor(206, 210, 222)}}));
    p.fillRect(QRectF(0, 515, 800, 2), goldFill(QRectF(0, 515, 800, 2)));
    return img;
}

void backgroundLetters(QImage& img) {
    QPainter p(&img);
    smooth(p);
    outlinedText(p, QRectF(334, 2, 132, 40), QStringLiteral("243 WAYS"),
                 font(kSans, 24, QFont::Black), goldFill(QRectF(0, 8, 1, 28)), QColor(40, 10, 0),
                 3);
    for (const PoolPlate& pool : kPoolPlates) poolPlateName(p, pool);
    for (const TitledBox& box : kDisplayBoxes) boxTitle(p, box.r, QString::fromLatin1(box.title));
}

Painting backgroundPainting() {
    // The largest picture, and the last done at start when lettered after
    // its ground.
    return {backgroundGround, backgroundLetters, QSize(800, 600)};
}

QImage paintTray() {
    constexpr int W = 803, H = 81;
    QImage img = sized(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), vertical(QRectF(0, 0, W, H), {{0, QColor(196, 202, 212)},
                                                         {0.08, QColor(150, 158, 172)},
                                                         {0.6, QColor(110, 118, 134)},
                                                         {1, QColor(70, 76, 90)}}));
    // Brushed metal.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // One faint line every 3 px, from y 2, gives the brushed look.
    for (int y = 2; y < H; y += 3) p.drawLine(0, y, W, y);
    p.fillRect(QRectF(0, 0, W, 1.5), QColor(255, 255, 255, 170));
    // Wells under the six buttons.
    static constexpr std::array<std::pair<int, int>, 6> wells{
        {{750, 1635}, {2520, 1545}, {4220, 1590}, {5910, 1590}, {7455, 1560}, {9200, 1740}}};
    for (const auto& [left, width] : wells) {
        // Also in fifteenths, widened 3 px each side: the first well spans 50 - 3 = 47 to 47 + 109
        // + 6 = 162.
        const QRectF r(left / 15.0 - 3, 0, width / 15.0 + 6, 60);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(vertical(r, {{0, QColor(30, 32, 40)}, {1, QColor(70, 74, 86)}}));
        // The top is moved 6 px above the image so only the lower corners show rounded.
        p.drawRoundedRect(r.adjusted(0, -6, 0, 0), 7, 7);
    }
    p.fillRect(QRectF(0, 64, W, 2), goldFill(QRectF(0, 64, W, 2)));
    return img;
}

Painting resultPlate(const QString& text, QColor base) {
    return platePainting(150, 30, text, base, 22);
}

} // namespace velmora::qt::art
