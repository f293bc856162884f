// The pay-table picture and the program's icon, drawn with QPainter.
#include "platform/qt/secondary_windows.hpp"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace velmora::qt {

namespace {

// These colours are this file's own: this kGold (255, 206, 84) is not look::kGold.
const QColor kGold(255, 206, 84);
const QColor kInk(235, 240, 255);
const QColor kNight(14, 22, 52);

// Builds a star of `points` tips, alternating outer and inner radii over 2 * points vertices, each
// pi / points apart. The first vertex lies at -pi/2, straight up, because y grows downward. With 5
// points there are 10 vertices 36 degrees apart and a tip at the top.
QPainterPath star(QPointF c, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // Closing joins the last inner vertex back to the top tip.
    path.closeSubpath();
    return path;
}

void coin(QPainter& p, const QRectF& r) {
    // The highlight is moved up and left by 15 % of the size, and its radius of 60 % of the width
    // carries the shading out past the rim.
    QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.15), r.width() * 0.6);
    g.setColorAt(0, QColor(255, 240, 170));
    g.setColorAt(1, QColor(200, 140, 20));
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(QPen(QColor(150, 100, 10), 1));
    p.setBrush(QColor(255, 225, 110));
    // The star's radii are 30 % and 13 % of the coin's width, so it stays inside the disc at any
    // size.
    p.drawPath(star(r.center(), r.width() * 0.3, r.width() * 0.13, 5));
}

void bell(QPainter& p, const QRectF& r) {
    const double w = r.width(), h = r.height();
    QPainterPath path;
    // The outline starts low on the left at 78 % of the height, curves up to the top centre at 12
    // % and down to the matching point on the right; closeSubpath then draws the straight lip.
    path.moveTo(r.left() + w * 0.12, r.top() + h * 0.78);
    path.cubicTo(r.left() + w * 0.25, r.top() + h * 0.65, r.left() + w * 0.22, r.top() + h * 0.12,
                 r.center().x(), r.top() + h * 0.12);
    path.cubicTo(r.right() - w * 0.22, r.top() + h * 0.12, r.right() - w * 0.25, r.top() + h * 0.65,
                 r.right() - w * 0.12, r.top() + h * 0.78);
    path.closeSubpath();
    // A left-to-right gradient, brightest 40 % across, shades the body as if lit from the left.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(170, 110, 10));
    g.setColorAt(0.4, QColor(255, 226, 120));
    g.setColorAt(1, QColor(170, 110, 10));
    p.setPen(QPen(QColor(110, 70, 0), 1.2));
    p.setBrush(g);
    p.drawPath(path);
    // The clapper hangs below the lip at 86 % of the height, and the next ellipse is the loop on
    // top; both use the bell's pen and gradient.
    p.drawEllipse(QPointF(r.center().x(), r.top() + h * 0.86), w * 0.08, h * 0.08);
    p.drawEllipse(QPointF(r.center().x(), r.top() + h * 0.09), w * 0.05, h * 0.04);
}

// Our own simple drawings of the symbols, used when no art is supplied.
QPixmap drawnSymbol(std::string_view symbol, int size) {
    // The pixmap is cleared because its contents start undefined; a name that matches no branch
    // below comes back fully transparent.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are placed as fractions of s so they scale with the size, but some radii and dots are
    // in plain pixels (3, 4, 5, 1.8) and keep their size.
    const double s = size;
    const QRectF r(0, 0, s, s);
    // Draws the letter twice: a darker copy 1.5 pixels down and right as a shadow, then the colour
    // on top. The font's pixel size is 80 % of s.
    auto letter = [&](const QString& text, QColor c) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(static_cast<int>(s * 0.8));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QPen(c.darker(180), 1));
        p.drawText(r.translated(1.5, 1.5), Qt::AlignCenter, text);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, text);
    };
    // Names are matched exactly and with case, in this order.
    if (symbol == "J")
        letter(QStringLiteral("J"), QColor(90, 200, 255));
    else if (symbol == "Q")
        letter(QStringLiteral("Q"), QColor(255, 120, 200));
    else if (symbol == "K")
        letter(QStringLiteral("K"), QColor(120, 235, 120));
    else if (symbol == "cap") {
        p.setPen(QPen(QColor(20, 20, 60), 1.2));
        p.setBrush(QColor(40, 70, 170));
        // Chord angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
        // ellipse: the cap's crown.
        p.drawChord(QRectF(s * 0.18, s * 0.25, s * 0.64, s * 0.6), 0, 180 * 16);
        p.setBrush(QColor(25, 25, 40));
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.52, s * 0.5, s * 0.1), 3, 3);
        p.setBrush(kGold);
        // The gold band is drawn last, so it lies over the crown and the peak.
        p.drawRect(QRectF(s * 0.2, s * 0.46, s * 0.6, s * 0.06));
    } else if (symbol == "coach") {
        p.setPen(QPen(QColor(60, 0, 0), 1.2));
        p.setBrush(QColor(210, 30, 40));
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.2, s * 0.8, s * 0.55), 5, 5);
        p.setBrush(QColor(190, 225, 255));
        // Three windows start at 0.16, 0.40 and 0.64 of s, each 0.18 wide with 0.06 between them.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(s * (0.16 + i * 0.24), s * 0.28, s * 0.18, s * 0.16));
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(s * 0.3, s * 0.77), s * 0.08, s * 0.08);
        p.drawEllipse(QPointF(s * 0.7, s * 0.77), s * 0.08, s * 0.08);
    } else if (symbol == "sentry") {
        p.setPen(QPen(QColor(10, 10, 10), 1.2));
        p.setBrush(QColor(25, 25, 25));
        p.drawRoundedRect(QRectF(s * 0.34, s * 0.06, s * 0.32, s * 0.36), s * 0.15, s * 0.15);
        p.setBrush(QColor(240, 200, 160));
        p.drawEllipse(QRectF(s * 0.39, s * 0.36, s * 0.22, s * 0.16));
        p.setBrush(QColor(200, 20, 30));
        p.drawRoundedRect(QRectF(s * 0.3, s * 0.52, s * 0.4, s * 0.4), 4, 4);
        p.setBrush(kGold);
        // Three buttons down the coat, at 0.6, 0.7 and 0.8 of s.
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(s * 0.5, s * (0.6 + i * 0.1)), 1.8, 1.8);
    } else if (symbol == "clocktower") {
        p.setPen(QPen(QColor(60, 40, 10), 1.2));
        p.setBrush(QColor(200, 170, 110));
        p.drawRect(QRectF(s * 0.34, s * 0.3, s * 0.32, s * 0.64));
        QPolygonF roof{QPointF(s * 0.3, s * 0.3), QPointF(s * 0.5, s * 0.04),
                       QPointF(s * 0.7, s * 0.3)};
        p.setBrush(QColor(70, 110, 90));
        p.drawPolygon(roof);
        p.setBrush(QColor(250, 245, 225));
        p.drawEllipse(QPointF(s * 0.5, s * 0.45), s * 0.11, s * 0.11);
        // The hands use the current pen from the centre: one straight up, one toward the right.
        p.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.5, s * 0.37));
        p.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.56, s * 0.47));
    } else if (symbol == "mailbox") {
        p.setPen(QPen(QColor(70, 0, 0), 1.2));
        p.setBrush(QColor(220, 25, 30));
        QPainterPath box;
        // The radii are in absolute units (s * 0.2), not percentages of the rectangle.
        box.addRoundedRect(QRectF(s * 0.28, s * 0.12, s * 0.44, s * 0.8), s * 0.2, s * 0.2);
        p.drawPath(box);
        p.setBrush(QColor(30, 10, 10));
        p.drawRect(QRectF(s * 0.36, s * 0.36, s * 0.28, s * 0.05));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(s * 0.24, s * 0.86, s * 0.52, s * 0.08));
    } else if (symbol == "metrosign") {
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(s * 0.46, s * 0.5, s * 0.08, s * 0.45));
        p.setBrush(QColor(20, 90, 200));
        p.drawRoundedRect(QRectF(s * 0.16, s * 0.08, s * 0.68, s * 0.46), 5, 5);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(s * 0.34, s * 0.16, s * 0.32, s * 0.26), 4, 4);
        p.setBrush(QColor(20, 90, 200));
        p.drawRect(QRectF(s * 0.38, s * 0.2, s * 0.24, s * 0.09));
        p.setBrush(QColor(255, 210, 60));
        p.drawEllipse(QPointF(s * 0.42, s * 0.36), 1.8, 1.8);
        p.drawEllipse(QPointF(s * 0.58, s * 0.36), 1.8, 1.8);
    } else if (symbol == "bridge") {
        // The bridge alone draws a tile ground of its own, a dark rounded square inset by one
        // pixel.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 30, 80));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(QPen(QColor(255, 140, 60), s * 0.07));
        p.drawLine(QPointF(s * 0.3, s * 0.2), QPointF(s * 0.3, s * 0.78));
        p.drawLine(QPointF(s * 0.7, s * 0.2), QPointF(s * 0.7, s * 0.78));
        p.setPen(QPen(QColor(255, 200, 120), s * 0.025));
        QPainterPath cable;
        cable.moveTo(s * 0.04, s * 0.55);
        // The cable hangs from the left edge to the tops of the towers at 0.22 of s and sags
        // between them, its control point at 0.75.
        cable.quadTo(s * 0.17, s * 0.62, s * 0.3, s * 0.22);
        cable.quadTo(s * 0.5, s * 0.75, s * 0.7, s * 0.22);
        cable.quadTo(s * 0.83, s * 0.62, s * 0.96, s * 0.55);
        // Without clearing the brush, the cable path would be filled with the previous dark blue.
        p.setBrush(Qt::NoBrush);
        p.drawPath(cable);
        p.setPen(QPen(QColor(230, 230, 240), s * 0.05));
        p.drawLine(QPointF(s * 0.04, s * 0.64), QPointF(s * 0.96, s * 0.64));
        p.setPen(QPen(QColor(80, 140, 255), s * 0.04));
        p.drawLine(QPointF(s * 0.04, s * 0.86), QPointF(s * 0.96, s * 0.86));
    } else if (symbol == "coin") {
        // The coin is inset 8 % on every side.
        coin(p, r.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
    } else if (symbol == "bell") {
        bell(p, r.adjusted(s * 0.06, s * 0.04, -s * 0.06, -s * 0.04));
    } else if (symbol == "logo") {
        p.setPen(QPen(QColor(120, 80, 0), 1.5));
        QRadialGradient g(r.center(), s * 0.45);
        g.setColorAt(0, QColor(120, 40, 160));
        g.setColorAt(1, QColor(40, 10, 70));
        p.setBrush(g);
        p.drawEllipse(r.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06));
        p.setBrush(kGold);
        p.drawPath(star(r.center(), s * 0.34, s * 0.14, 5));
    } else if (symbol == "starredbell") {
        // A starred bell is the bell with an eight-point, nearly opaque black star laid over its
        // centre.
        bell(p, r.adjusted(s * 0.06, s * 0.04, -s * 0.06, -s * 0.04));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 220));
        p.drawPath(star(r.center(), s * 0.42, s * 0.12, 8));
    }
    return pm;
}

// One paying symbol and its pays, read by payTablePicture.
struct Tile {
    std::string_view symbol;
    std::array<int, 4> pays; // 5, 4, 3 and 2 of a kind; 0 for none
};

// The pays of the ways table, in units of the bet, highest symbol first.
constexpr std::array<Tile, 9> kTiles{{
    {"metrosign", {1500, 1000, 500, 0}},
    {"sentry", {1250, 500, 100, 0}},
    {"clocktower", {1000, 200, 100, 0}},
    {"mailbox", {800, 150, 80, 0}},
    {"coach", {200, 100, 50, 0}},
    {"cap", {100, 50, 20, 2}},
    {"K", {100, 40, 20, 0}},
    {"Q", {60, 20, 15, 0}},
    {"J", {40, 20, 10, 0}},
}};

// Sizes are in pixels, so the picture does not change with the screen's DPI.
QFont font(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void panel(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(40, 56, 120));
    g.setColorAt(1, QColor(24, 32, 78));
    p.setPen(QPen(QColor(255, 206, 84, 170), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
}

} // namespace

// Asks `art` for each symbol and falls back to drawnSymbol when `art` is empty or returns a null
// pixmap. Art is scaled to fit size x size with its aspect kept, so art that is not square comes
// out smaller than that on one side. The whole picture is a fixed 508 x 510 pixels.
QPixmap payTablePicture(const std::function<QPixmap(std::string_view, int)>& art) {
    auto symbol = [&](std::string_view name, int size) {
        QPixmap pm = art ? art(name, size) : QPixmap();
        return pm.isNull() ? drawnSymbol(name, size)
                           : pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    QPixmap pm(508, 510);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    QLinearGradient bg(0, 0, 0, 510);
    bg.setColorAt(0, QColor(28, 40, 96));
    bg.setColorAt(1, kNight);
    p.fillRect(pm.rect(), bg);

    // Heading.
    p.setFont(font(26, true));
    // The heading is drawn twice: dark brown two pixels down and right as a shadow, then gold on
    // top.
    p.setPen(QColor(120, 60, 0));
    p.drawText(QRectF(2, 6, 506, 38), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("PAY TABLE"));
    p.setPen(kGold);
    p.drawText(QRectF(0, 4, 506, 38), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("PAY TABLE"));
    p.setPen(QPen(kGold, 1.5));
    p.drawLine(QPointF(24, 44), QPointF(484, 44));

    // The wild coin; the close button lies to its right.
    const QRectF wild(8, 50, 396, 44);
    // The wild panel ends at x 404, leaving the right of the row free.
    panel(p, wild);
    p.drawPixmap(14, 53, symbol("coin", 38));
    p.setFont(font(12, true));
    p.setPen(kGold);
    p.drawText(QRectF(58, 53, 340, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("WILD COIN"));
    p.setFont(font(11));
    p.setPen(kInk);
    p.drawText(QRectF(58, 69, 340, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Shows on reels 2 and 4 only and stands for every other symbol"));

    // Nine tiles of the paying symbols.
    constexpr double tileW = 160, tileH = 84, gap = 6, left = 8, top = 100;
    // The nine tiles form a 3 x 3 grid, column i % 3 and row i / 3. For i = 5, the cap: x = 8 + 2
    // * 166 = 340 and y = 100 + 90 = 190, so the tile's right edge falls at 500.
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        const double x = left + (i % 3) * (tileW + gap);
        const double y = top + (i / 3) * (tileH + gap);
        const QRectF tile(x, y, tileW, tileH);
        panel(p, tile);
        p.drawPixmap(QPointF(x + 6, y + 18), symbol(kTiles[i].symbol, 54));
        p.setFont(font(9, true));
        p.setPen(QColor(255, 206, 84, 220));
        p.drawText(QRectF(x + 4, y + 2, tileW - 8, 13), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("PAYS PER COIN"));
        const auto& pays = kTiles[i].pays;
        // A fourth row shows only when two of a kind pays something, which in kTiles is the cap
        // alone; its rows shrink from 20 to 16 pixels.
        const int rows = pays[3] ? 4 : 3;
        const double rowH = rows == 4 ? 16 : 20;
        // Centres the rows in the 66 pixels below the tile's caption: three rows of 20 leave an
        // offset of 3, four rows of 16 an offset of 1.
        const double rowTop = y + 15 + (66 - rows * rowH) / 2;
        for (int k = 0; k < rows; ++k) {
            const QRectF row(x + 68, rowTop + k * rowH, tileW - 76, rowH);
            p.setFont(font(12, true));
            p.setPen(QColor(170, 190, 255));
            // Row k is labelled 5 - k, matching the pays' order of 5, 4, 3 and 2 of a kind.
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(5 - k) + QStringLiteral(" ×"));
            p.setFont(font(rows == 4 ? 13 : 15, true));
            p.setPen(kInk);
            p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(pays[k]));
        }
    }

    // The bridge scatter.
    const double by = top + 3 * (tileH + gap);
    // The row starts at y 370 (100 + 3 * 90), just under the grid, and is 66 pixels tall.
    const QRectF bridgeRow(8, by, 492, 66);
    panel(p, bridgeRow);
    p.drawPixmap(QPointF(14, by + 5), symbol("bridge", 56));
    p.setFont(font(12, true));
    p.setPen(kGold);
    p.drawText(QRectF(78, by + 3, 410, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("BRIDGES PAY ON ADJACENT REELS FROM REEL 1"));
    const std::array<std::array<const char*, 3>, 3> bridgePays{{
        {"3 bridges", "2 × total bet", "10 free games"},
        {"4 bridges", "10 × total bet", "20 free games"},
        {"5 bridges", "100 × total bet", "30 free games"},
    }};
    for (int k = 0; k < 3; ++k) {
        // Three columns at x 78, 216 and 354, each 134 pixels wide.
        const double cx = 78 + k * 138;
        p.setFont(font(11, true));
        p.setPen(QColor(170, 190, 255));
        p.drawText(QRectF(cx, by + 20, 134, 14), Qt::AlignLeft,
                   QString::fromUtf8(bridgePays[k][0]));
        p.setPen(kInk);
        p.drawText(QRectF(cx, by + 34, 134, 14), Qt::AlignLeft,
                   QString::fromUtf8(bridgePays[k][1]));
        p.setPen(QColor(140, 240, 160));
        p.drawText(QRectF(cx, by + 48, 134, 14), Qt::AlignLeft,
                   QString::fromUtf8(bridgePays[k][2]));
    }

    // The jackpot bells.
    const double jy = by + 72;
    // The last panel begins at 442 and fills to 6 pixels above the bottom: 510 - 442 - 6 = 62
    // pixels tall.
    const QRectF jackpotRow(8, jy, 492, 510 - jy - 6);
    panel(p, jackpotRow);
    p.drawPixmap(QPointF(14, jy + 6), symbol("bell", 46));
    p.drawPixmap(QPointF(62, jy + 6), symbol("logo", 46));
    p.drawPixmap(QPointF(110, jy + 6), symbol("starredbell", 46));
    p.setFont(font(12, true));
    p.setPen(kGold);
    p.drawText(QRectF(166, jy + 4, 328, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("JACKPOT FEATURE"));
    p.setFont(font(11));
    p.setPen(kInk);
    p.drawText(QRectF(166, jy + 21, 328, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Three clean bells on the first three reels start the jackpot "
                              "feature. The logo on reel 3 turns into a clean bell or a starred "
                              "bell, which does not count."));
    return pm;
}

// Uses the application's window icon at 32 x 32 when one is set; otherwise it draws a blue rounded
// square with a gold five-point star of radii 12 and 5 around its centre.
QPixmap programIcon() {
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) return icon.pixmap(32, 32);
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(30, 50, 130));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setBrush(kGold);
    p.drawPath(star(QPointF(16, 16), 12, 5, 5));
    return pm;
}

} // namespace velmora::qt
