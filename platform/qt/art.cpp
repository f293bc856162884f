#include "platform/qt/art.hpp"

#include "common/layout.hpp"
#include "common/layout_windows.hpp"
#include "spin/evaluate.hpp"

#include <QFile>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace velmora::qt {

const std::vector<PictureListSpec>& pictureLists() {
    static const std::vector<PictureListSpec> l{
        {"imagelistcards", 24}, {"morphing", 8},    {"jackpotwin", 9},
        {"ImageList3", 27},     {"ImageList1", 12},
    };
    return l;
}

namespace {

constexpr int kCell = kCellPixels;
const QColor kGold(242, 194, 48);
const QColor kGoldDark(138, 90, 0);
const QColor kNavy(10, 18, 60);

QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Device pixels per picture pixel: pictures are painted at the size they are
// shown (their device pixel ratio says so), and the painting code keeps to
// picture pixels. Each thread has its own: the UI thread's is the art's, set
// while nothing is painted, and a task on the pool paints at the one it was
// started with.
thread_local qreal g_scale = 1.0;

QSize devicePixels(int w, int h) {
    return {static_cast<int>(std::ceil(w * g_scale - 1e-6)),
            static_cast<int>(std::ceil(h * g_scale - 1e-6))};
}

QImage sized(int w, int h, QImage::Format format) {
    QImage img(devicePixels(w, h), format);
    img.setDevicePixelRatio(g_scale);
    return img;
}

QImage blank(int w, int h) {
    QImage img = sized(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void smooth(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
}

QSvgRenderer& svg(const QString& name) {
    // One set per thread: pictures may be painted on several at once.
    thread_local std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
    auto& r = cache[name];
    if (!r) r = std::make_unique<QSvgRenderer>(QStringLiteral(":/art/") + name + ".svg");
    return *r;
}

// Draws an SVG part (a whole file, or one element of it) into a rectangle.
void drawSvg(QPainter& p, const QString& name, const QRectF& target, const QString& element = {}) {
    QSvgRenderer& r = svg(name);
    if (element.isEmpty())
        r.render(&p, target);
    else
        r.render(&p, element, target);
}

QImage renderSvg(const QString& name, int w, int h) {
    QImage img = blank(w, h);
    QPainter p(&img);
    smooth(p);
    drawSvg(p, name, QRectF(0, 0, w, h));
    return img;
}

QFont font(const QString& family, qreal px, int weight = QFont::Bold, bool italic = false) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(px + 0.5)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");

// Text as a path at the font's size. Glyph outlines do not depend on the
// size, so the path is made at one size for every size of a face and scaled:
// a thread loads one font for all its lettering, not one per size, and Qt,
// which loads one font at a time for the whole program, is free sooner for
// the others.
QPainterPath textPath(const QFont& f, const QString& text) {
    constexpr int kOutlinePx = 100;
    QFont outlines = f;
    outlines.setPixelSize(kOutlinePx);
    QPainterPath path;
    path.addText(0, 0, outlines, text);
    const qreal k = static_cast<qreal>(f.pixelSize()) / kOutlinePx;
    return QTransform::fromScale(k, k).map(path);
}

// Text as a path, so it can carry a gradient and an outline.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& f,
                  const QBrush& fill, const QColor& outline, qreal outlineWidth,
                  bool shadow = true) {
    QPainterPath path = textPath(f, text);
    const QRectF b = path.boundingRect();
    const QPointF at(box.center().x() - b.center().x(), box.center().y() - b.center().y());
    path.translate(at);
    if (shadow) p.fillPath(path.translated(1.5, 2), QColor(0, 0, 0, 110));
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.fillPath(path, fill);
}

QLinearGradient vertical(const QRectF& r, std::initializer_list<std::pair<qreal, QColor>> stops) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

QLinearGradient goldFill(const QRectF& r) {
    return vertical(r, {{0, QColor(255, 246, 190)},
                        {0.45, QColor(246, 200, 60)},
                        {0.55, QColor(214, 150, 20)},
                        {1, QColor(255, 226, 120)}});
}

// How a picture is painted. The lettering of a large one may be painted
// apart, on a clear sheet of `size` that needs no ground, beside the ground
// and then laid over it.
struct Painting {
    std::function<QImage()> ground;     // all of the picture but such a sheet
    std::function<void(QImage&)> sheet; // the lettering on a sheet; empty when none
    QSize size;                         // in picture pixels, where known unpainted
    QImage letteredSheet() const {
        QImage img = blank(size.width(), size.height());
        sheet(img);
        return img;
    }
    static void layOver(QImage& ground, const QImage& sheet) {
        QPainter p(&ground);
        p.drawImage(0, 0, sheet);
    }
    QImage paint() const {
        QImage img = ground();
        if (sheet) layOver(img, letteredSheet());
        return img;
    }
};

// A raised plate with lettering: the buttons of the tray, the menu and the
// gamble panel.
QImage plate(int w, int h, const QString& text, QColor base, qreal fontPx,
             QColor textColour = Qt::white) {
    QImage img = blank(w, h);
    QPainter p(&img);
    smooth(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    const qreal rad = std::min<qreal>(h / 4.0, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.adjusted(1, 2, 0, 0), rad, rad);
    p.setPen(QPen(QColor(70, 46, 4), 1));
    p.setBrush(goldFill(r));
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), rad, rad);
    const QRectF in = r.adjusted(2.5, 2.5, -3.5, -3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(in, {{0, base.lighter(150)}, {0.5, base}, {1, base.darker(170)}}));
    p.drawRoundedRect(in, rad * 0.8, rad * 0.8);
    // Gloss on the upper half.
    QRectF gloss = in.adjusted(2, 1, -2, -in.height() * 0.5);
    p.setBrush(vertical(gloss, {{0, QColor(255, 255, 255, 120)}, {1, QColor(255, 255, 255, 10)}}));
    p.drawRoundedRect(gloss, rad * 0.6, rad * 0.6);
    outlinedText(p, in, text, font(kSans, fontPx), textColour, base.darker(300), 2.2);
    return img;
}

Painting platePainting(int w, int h, const QString& text, QColor base, qreal fontPx,
                       QColor textColour = Qt::white) {
    return {[=] { return plate(w, h, text, base, fontPx, textColour); }};
}

// ------------------------------------------------------------------ symbols

QImage cellGround() {
    QImage img = blank(kCell, kCell);
    QPainter p(&img);
    smooth(p);
    QRadialGradient g(QPointF(62.5, 50), 90);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.7, QColor(236, 242, 252));
    g.setColorAt(1, QColor(206, 216, 236));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(180, 192, 220), 1));
    p.drawLine(QPointF(0, 0.5), QPointF(kCell, 0.5));
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.drawLine(QPointF(0, 1.5), QPointF(kCell, 1.5));
    return img;
}

void cardLetter(QPainter& p, const QString& letter, QColor colour) {
    const QRectF box(0, 0, kCell, kCell);
    // A soft gem behind the letter.
    QRadialGradient halo(QPointF(62.5, 62.5), 52);
    halo.setColorAt(0, colour.lighter(190));
    halo.setColorAt(0.75, QColor(colour.red(), colour.green(), colour.blue(), 60));
    halo.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(box.adjusted(8, 8, -8, -8));
    QLinearGradient fill(QPointF(0, 14), QPointF(0, 110));
    fill.setColorAt(0, colour.lighter(170));
    fill.setColorAt(0.45, colour);
    fill.setColorAt(1, colour.darker(200));
    outlinedText(p, box.adjusted(0, 4, 0, 0), letter, font(kSerif, 100, QFont::Black), fill,
                 QColor(250, 236, 170), 5);
    outlinedText(p, box.adjusted(0, 4, 0, 0), letter, font(kSerif, 100, QFont::Black), fill,
                 colour.darker(300), 1.6, false);
}

void drawSymbol(QPainter& p, Symbol s) {
    const QRectF full(0, 0, kCell, kCell);
    switch (s) {
    case Symbol::J:
        cardLetter(p, QStringLiteral("J"), QColor(30, 150, 70));
        break;
    case Symbol::Q:
        cardLetter(p, QStringLiteral("Q"), QColor(140, 50, 190));
        break;
    case Symbol::K:
        cardLetter(p, QStringLiteral("K"), QColor(25, 100, 210));
        break;
    case Symbol::cap:
        drawSvg(p, "cap", full);
        break;
    case Symbol::coach:
        drawSvg(p, "coach", full);
        break;
    case Symbol::sentry:
        drawSvg(p, "sentry", full);
        break;
    case Symbol::clocktower:
        drawSvg(p, "clocktower", full);
        break;
    case Symbol::mailbox:
        drawSvg(p, "mailbox", full);
        break;
    case Symbol::metrosign:
        drawSvg(p, "metrosign", full);
        break;
    case Symbol::bridge:
        drawSvg(p, "bridge", full);
        break;
    case Symbol::bell:
        drawSvg(p, "bell", full.adjusted(6, 4, -6, -4));
        break;
    case Symbol::logo:
        drawSvg(p, "logo", full.adjusted(3, 3, -3, -3));
        break;
    case Symbol::coin:
        drawSvg(p, "coin", full.adjusted(3, 3, -3, -3));
        break;
    }
}

// ------------------------------------------------------------------- frames

// The bell swinging about its crown.
QImage bellFrame(const QImage& ground, qreal angle, bool ringing) {
    QImage img = ground;
    QPainter p(&img);
    smooth(p);
    if (ringing) {
        p.setPen(QPen(QColor(230, 160, 20, 200), 3, Qt::SolidLine, Qt::RoundCap));
        const qreal side = angle < 0 ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            const qreal x = 62.5 + side * (44 + k * 7);
            p.drawArc(QRectF(x - 10, 40 + k * 4, 20, 40 - k * 8), side > 0 ? -60 * 16 : 120 * 16,
                      120 * 16);
        }
    }
    // Smaller than the reel symbol, so that the swing stays inside the cell.
    const qreal scale = angle == 0 ? 1.0 : 0.84;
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
    const qreal angle = (k - 1) * 2 * std::numbers::pi / 10;
    const qreal c = std::cos(angle);
    const qreal w = std::max(0.08, std::abs(c));
    // Edge of the coin, seen when it is turned.
    const qreal edge = (1 - w) * 8;
    p.translate(62.5, 62.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 96, 8));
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
    static constexpr std::array<qreal, 4> scale{0.86, 0.95, 1.06, 1.0};
    const qreal s = scale[static_cast<std::size_t>(frame)];
    const QPointF c(86, 88);
    p.translate(c);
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
    p.setClipRect(QRectF(3, 3, kCell - 6, 74));
    struct Burst {
        QPointF at;
        int phase;
        int hue;
    };
    const std::array<Burst, 3> bursts{{
        {QPointF(34, 26), (k - 1) % 6, (k * 30) % 360},
        {QPointF(90, 34), (k + 2) % 6, (k * 30 + 130) % 360},
        {QPointF(62, 16), (k + 4) % 6, (k * 30 + 240) % 360},
    }};
    for (const Burst& b : bursts) {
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
        if (b.phase < 2) {
            p.setBrush(QColor(255, 255, 230, 220));
            p.drawEllipse(b.at, 3, 3);
        }
    }
    return img;
}

// ------------------------------------------------------------------- cards

QImage cardBack() {
    QImage img = renderSvg("cardback", 103, 156);
    QPainter p(&img);
    smooth(p);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(6, 6, 91, 144), 4, 4);
    QPainterPath medal;
    medal.addEllipse(QPointF(51.5, 78), 24, 24);
    p.setClipPath(inner.subtracted(medal));
    p.setPen(QPen(QColor(111, 134, 232, 150), 1));
    for (int i = -20; i < 30; ++i) {
        const qreal x = 6 + i * 8;
        p.drawLine(QPointF(x, 6), QPointF(x + 144, 150));
        p.drawLine(QPointF(x + 144, 6), QPointF(x, 150));
    }
    return img;
}

QImage ace(int suit) {
    static const char* ids[] = {"hearts", "clubs", "diamonds", "spades"};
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
    const qreal len = std::hypot(w, h);
    const QPointF d(w / len, h / len);
    const qreal s = len * (1 - t); // fold line: points p with p . d = s
    QPainter p(&img);
    smooth(p);
    // What is left of the back: the half-plane p . d < s.
    const QPointF n(-d.y(), d.x());
    const QPointF base = d * s;
    QPolygonF kept;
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
    p.drawPath(flap.translated(2, 2).intersected(keptPath).intersected(card));
    QLinearGradient g(base - d * 40, base);
    g.setColorAt(0, QColor(250, 250, 244));
    g.setColorAt(1, QColor(196, 196, 188));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawPath(flap);
    return img;
}

// ----------------------------------------------------------------- jackpot

void medallions(QPainter& p, const QRectF& r, int seed) {
    p.save();
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(90, 20, 30));
    g.setColorAt(1, QColor(40, 6, 20));
    p.fillRect(r, g);
    const qreal step = 34;
    int i = seed;
    for (qreal y = r.top() + 6; y < r.bottom(); y += step * 0.8) {
        const qreal shift = (static_cast<int>((y - r.top()) / (step * 0.8)) % 2) * step / 2;
        for (qreal x = r.left() - step + shift; x < r.right() + step; x += step) {
            QRadialGradient m(QPointF(x - 5, y - 5), 18);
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

QImage jackpotBoard() {
    constexpr int W = 675, H = 380;
    QImage img = blank(W, H);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, 0, W, H), {{0, QColor(40, 14, 70)}, {1, QColor(14, 6, 34)}}));
    p.drawRoundedRect(QRectF(0, 0, W, H), 14, 14);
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
    const qreal tw = W / 6.0, th = H / 4.0;
    for (const Tile& t : track) {
        const QRectF r(t.col * tw + 4, t.row * th + 4, tw - 8, th - 8);
        const QString text = QString::fromLatin1(t.text);
        QColor base(40, 110, 170);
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
        p.setBrush(vertical(in, {{0, QColor(255, 255, 255, 90)}, {0.5, QColor(255, 255, 255, 0)}}));
        p.drawRoundedRect(in.adjusted(2, 1, -2, -in.height() / 2), 6, 6);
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
    medallions(p, QRectF(0, 0, W, H), sparkle);
    // Darken the middle so the lettering stands out from the gold.
    QRadialGradient shade(QPointF(W / 2.0, H / 2.0), W / 1.8);
    shade.setColorAt(0, QColor(40, 0, 10, 200));
    shade.setColorAt(0.7, QColor(40, 0, 10, 150));
    shade.setColorAt(1, QColor(40, 0, 10, 40));
    p.fillRect(QRectF(0, 0, W, H), shade);
    p.setClipping(false);
    p.setPen(QPen(goldFill(QRectF(0, 0, W, H)), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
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

// -------------------------------------------------------------- background

// The title at the top of a framed box.
void boxTitle(QPainter& p, const QRectF& r, const QString& title) {
    if (title.isEmpty()) return;
    const QRectF in = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QColor(140, 200, 255));
    p.setFont(font(kSans, 10.5));
    p.drawText(in.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title);
}

void framedBox(QPainter& p, const QRectF& r, const QString& title, bool light = false) {
    p.setPen(QPen(QColor(60, 36, 0), 1));
    p.setBrush(goldFill(r));
    p.drawRoundedRect(r, 6, 6);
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
    QRectF nameRect() const { return QRectF(x + 2.5, 435.5, valueX - x - 5, 23); }
};
constexpr std::array<PoolPlate, 3> kPoolPlates{{
    {60, 171, 298, "GRAND", QColor(200, 30, 40)},
    {304, 405, 524, "MAJOR", QColor(30, 70, 210)},
    {530, 625, 742, "MINOR", QColor(20, 140, 70)},
}};

void poolPlateGround(QPainter& p, const PoolPlate& pool) {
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
    drawSvg(p, "skyline", QRectF(0, -14, 800, 60));
    p.fillRect(QRectF(0, 42, 800, 3), goldFill(QRectF(0, 42, 800, 3)));
    drawSvg(p, "logo", QRectF(300, 4, 34, 34));
    drawSvg(p, "logo", QRectF(466, 4, 34, 34));
    // Striped side bands.
    for (const qreal x0 : {0.0, 744.0}) {
        const QRectF side(x0, 45, 56, 384);
        p.save();
        p.setClipRect(side);
        p.fillRect(side, QColor(110, 14, 30));
        p.setPen(QPen(QColor(210, 160, 40), 5));
        for (qreal y = side.top() - 60; y < side.bottom() + 60; y += 18)
            p.drawLine(QPointF(x0, y), QPointF(x0 + 56, y + 30));
        p.restore();
        QLinearGradient shade(side.topLeft(), side.topRight());
        const bool left = x0 < 1;
        shade.setColorAt(left ? 0 : 1, QColor(0, 0, 0, 10));
        shade.setColorAt(left ? 1 : 0, QColor(0, 0, 0, 150));
        p.fillRect(side, shade);
    }
    // Reel windows.
    static constexpr std::array<qreal, 5> lefts{1000, 3030, 5080, 7120, 9150};
    for (const qreal l : lefts) {
        const QRectF win(l / 15.0, 730 / 15.0, 125, 375);
        const QRectF outer = win.adjusted(-6, -4, 6, 4);
        p.setPen(QPen(QColor(60, 36, 0), 1));
        p.setBrush(goldFill(outer));
        p.drawRoundedRect(outer, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(win, {{0, QColor(10, 24, 90)}, {1, QColor(4, 10, 50)}}));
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
    for (int y = 2; y < H; y += 3) p.drawLine(0, y, W, y);
    p.fillRect(QRectF(0, 0, W, 1.5), QColor(255, 255, 255, 170));
    // Wells under the six buttons.
    static constexpr std::array<std::pair<int, int>, 6> wells{
        {{750, 1635}, {2520, 1545}, {4220, 1590}, {5910, 1590}, {7455, 1560}, {9200, 1740}}};
    for (const auto& [left, width] : wells) {
        const QRectF r(left / 15.0 - 3, 0, width / 15.0 + 6, 60);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(vertical(r, {{0, QColor(30, 32, 40)}, {1, QColor(70, 74, 86)}}));
        p.drawRoundedRect(r.adjusted(0, -6, 0, 0), 7, 7);
    }
    p.fillRect(QRectF(0, 64, W, 2), goldFill(QRectF(0, 64, W, 2)));
    return img;
}

Painting resultPlate(const QString& text, QColor base) {
    return platePainting(150, 30, text, base, 22);
}

} // namespace

// ----------------------------------------------------------------------- Art

namespace {

// Bytes of baked pictures: a header, then for each picture the length of its
// name, its name (empty for a symbol), its symbol (-1 for a control), its
// size, whether it is premultiplied, and its pixels. Written and read as
// plain bytes in the machine's own order, like the pixels themselves.
constexpr std::uint32_t kBakedMagic = 0x56424b32; // "VBK2"
constexpr std::uint32_t kMostBaked = 4096;
constexpr std::uint32_t kLongestName = 256;
constexpr std::int32_t kLargestSide = 4096;

template <class T> void put(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putPicture(QByteArray& out, std::string_view name, int symbol, const QImage& img) {
    put(out, std::uint32_t(name.size()));
    out.append(name.data(), static_cast<qsizetype>(name.size()));
    put(out, std::int32_t(symbol));
    put(out, std::int32_t(img.width()));
    put(out, std::int32_t(img.height()));
    put(out, std::uint32_t(img.format() == QImage::Format_ARGB32_Premultiplied));
    const int line = img.width() * 4;
    for (int y = 0; y < img.height(); ++y)
        out.append(reinterpret_cast<const char*>(img.constScanLine(y)), line);
}

// Takes plain values from the front of some bytes; once they run short,
// every later take fails too.
class PlainBytes {
  public:
    explicit PlainBytes(std::string_view bytes) : rest_(bytes) {}
    template <class T> bool take(T& value) {
        if (rest_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return ok_;
    }
    bool take(std::string_view& bytes, std::size_t n) {
        if (rest_.size() < n) return ok_ = false;
        bytes = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return ok_;
    }

  private:
    std::string_view rest_;
    bool ok_ = true;
};

bool opaquePixels(const std::uint32_t* pixels, std::size_t n) {
    return std::all_of(pixels, pixels + n, [](std::uint32_t p) { return p >> 24 == 0xff; });
}

// A painted picture without a transparent pixel, which the screen is handed in
// its opaque format so that making it a pixmap has nothing left to convert.
bool opaque(const QImage& img) {
    if (img.format() != QImage::Format_ARGB32_Premultiplied) return false;
    for (int y = 0; y < img.height(); ++y)
        if (!opaquePixels(reinterpret_cast<const std::uint32_t*>(img.constScanLine(y)),
                          static_cast<std::size_t>(img.width())))
            return false;
    return true;
}

// A symbol's cell as the screen shows it; null when it has transparent
// pixels. The cell itself keeps its format for the pictures painted from it.
QImage shownCell(const QImage& cell) {
    return opaque(cell) ? cell.convertToFormat(QImage::Format_RGB32) : QImage();
}

// A baked picture as an image in `format` that shares its pixels; painting
// on it paints on a copy.
QImage sharedImage(const Art::Baked::Picture& p, QImage::Format format) {
    using Pixels = std::shared_ptr<const std::vector<std::uint32_t>>;
    auto* kept = new Pixels(p.pixels);
    return QImage(
        reinterpret_cast<const uchar*>((*kept)->data()), p.width, p.height, p.width * 4, format,
        [](void* k) { delete static_cast<Pixels*>(k); }, kept);
}

QImage sharedImage(const Art::Baked::Picture& p) {
    return sharedImage(p, p.premultiplied ? QImage::Format_ARGB32_Premultiplied
                                          : QImage::Format_RGB32);
}

bool atOwnSize() {
    return std::abs(g_scale - 1.0) < 1e-9;
}

} // namespace

// No Qt here: see Baked.
Art::Baked Art::Baked::read(std::string_view baked) {
    PlainBytes in(baked);
    std::uint32_t magic = 0, count = 0;
    if (!in.take(magic) || !in.take(count) || magic != kBakedMagic || count > kMostBaked) return {};
    Baked out;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0, premultiplied = 0;
        std::string_view name, pixels;
        std::int32_t symbol = -1, w = 0, h = 0;
        if (!in.take(nameLength) || nameLength > kLongestName || !in.take(name, nameLength) ||
            !in.take(symbol) || !in.take(w) || !in.take(h) || !in.take(premultiplied))
            return {};
        if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide || premultiplied > 1 ||
            symbol < -1 || symbol >= kSymbolCount || (symbol >= 0) != name.empty())
            return {};
        const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (!in.take(pixels, n * 4)) return {};
        auto copied = std::make_shared<std::vector<std::uint32_t>>(n);
        std::memcpy(copied->data(), pixels.data(), n * 4);
        Picture p{w, h, premultiplied == 1, opaquePixels(copied->data(), n), std::move(copied)};
        if (symbol >= 0)
            out.symbols[symbol] = std::move(p);
        else
            out.controls[std::string(name)] = std::move(p);
    }
    return out;
}

Art::Art(Baked baked, QThreadPool* pool)
    : baked_(std::move(baked)), pool_(pool ? pool : QThreadPool::globalInstance()) {}

QByteArray Art::bake(const std::vector<std::string>& pictures) {
    Art art;
    art.prepare(pictures);
    art.settle();
    QByteArray bytes;
    put(bytes, kBakedMagic);
    put(bytes, std::uint32_t(art.controls_.size() + art.symbols_.size()));
    for (const auto& [name, pixmap] : art.controls_) putPicture(bytes, name, -1, pixmap.toImage());
    for (const auto& [k, img] : art.symbols_) putPicture(bytes, {}, k, img);
    return bytes;
}

bool Art::takeBaked(std::string_view control) {
    if (!atOwnSize()) return false;
    auto it = baked_.controls.find(control);
    if (it == baked_.controls.end()) return false;
    controls_.emplace(it->first, QPixmap::fromImage(sharedImage(it->second)));
    baked_.controls.erase(it);
    return true;
}

bool Art::takeBaked(int symbol) {
    if (!atOwnSize()) return false;
    auto it = baked_.symbols.find(symbol);
    if (it == baked_.symbols.end()) return false;
    // An opaque cell is shown from the same pixels in the screen's opaque format.
    if (it->second.opaque)
        symbolPixmaps_[symbol] = QPixmap::fromImage(sharedImage(it->second, QImage::Format_RGB32));
    symbols_[symbol] = sharedImage(it->second);
    baked_.symbols.erase(it);
    return true;
}

namespace {
QImage paintSymbolCell(Symbol s) {
    QImage img = cellGround();
    QPainter p(&img);
    smooth(p);
    drawSymbol(p, s);
    return img;
}
} // namespace

QImage Art::symbolCell(Symbol s) {
    settle();
    const int key = static_cast<int>(s);
    auto it = symbols_.find(key);
    if (it == symbols_.end() && takeBaked(key)) it = symbols_.find(key);
    if (it != symbols_.end()) return it->second;
    QImage img = paintSymbolCell(s);
    symbols_[key] = img;
    return img;
}

namespace {
// Picture cell c of a reel's strip shows strip position c - 1, wrapped round
// the strip.
Symbol stripPictureSymbol(int reel, int c) {
    return kStrips[reel][((c - 2 + kStripLength) % kStripLength) + 1];
}

// The reel of a strip picture's name ("reel1" ... "reel5"), or 0.
int stripReel(std::string_view picture) {
    if (picture.size() != 5 || picture.substr(0, 4) != "reel") return 0;
    const int reel = picture[4] - '0';
    return reel >= 1 && reel <= kReels ? reel : 0;
}
} // namespace

QImage Art::reelStrip(int reel) {
    settle();
    QImage img = sized(kCell, kCell * kStripPictureCells, QImage::Format_RGB32);
    QPainter p(&img);
    for (int c = 1; c <= kStripPictureCells; ++c)
        p.drawImage(0, (c - 1) * kCell, symbolCell(stripPictureSymbol(reel, c)));
    return img;
}

QPixmap Art::stripCell(std::string_view picture, int n) {
    const int reel = stripReel(picture);
    if (reel == 0 || n < 1 || n > kStripPictureCells) return {};
    const Symbol s = stripPictureSymbol(reel, n);
    if (standingIn())
        if (QPixmap pm = standInCell(static_cast<int>(s)); !pm.isNull()) return pm;
    settle();
    auto it = symbolPixmaps_.find(static_cast<int>(s));
    if (it == symbolPixmaps_.end())
        it = symbolPixmaps_.emplace(static_cast<int>(s), QPixmap::fromImage(symbolCell(s))).first;
    return it->second;
}

namespace {
// How a control's designed picture is painted; none for the reel strips and
// the pay table, which the art makes itself.
std::optional<Painting> controlPainting(std::string_view name) {
    const QString n = q(name);
    if (name == "panfreespin") return Painting{paintTray};
    if (name == "btncredit") return platePainting(109, 54, "Inset Credit", QColor(20, 150, 80), 15);
    if (name == "btnlines") return platePainting(103, 54, "Select Ways", QColor(30, 90, 200), 15);
    if (name == "btnbet") return platePainting(106, 54, "Select Bet", QColor(120, 50, 190), 15);
    if (name == "btnspin") return platePainting(106, 54, "SPIN", QColor(220, 40, 30), 26);
    if (name == "btndouble") return platePainting(104, 54, "GAMBLE", QColor(210, 130, 10), 19);
    if (name == "autoplayon")
        return platePainting(116, 54, "Auto On/Off", QColor(10, 140, 150), 15);
    if (name == "btnoptions") return platePainting(74, 35, "OPTIONS", QColor(40, 60, 120), 12);
    if (name == "btnopenmenu") return platePainting(75, 35, "MENU", QColor(40, 60, 120), 15);
    if (name == "takewin") return platePainting(169, 30, "TAKE WIN", QColor(20, 150, 80), 18);
    if (name == "about") return platePainting(100, 31, "ABOUT", QColor(40, 60, 120), 15);
    if (name == "mnuviewpaytable") return platePainting(100, 31, "PAYS", QColor(40, 60, 120), 15);
    if (name == "btnhelp") return platePainting(100, 31, "HELP", QColor(40, 60, 120), 15);
    if (name == "xit") return platePainting(100, 31, "EXIT", QColor(180, 30, 30), 15);
    if (name == "betred") return platePainting(64, 26, "RED", QColor(210, 20, 36), 14);
    if (name == "cancelbet") return platePainting(100, 26, "TAKE WIN", QColor(20, 150, 80), 14);
    if (name == "betblack") return platePainting(64, 26, "BLACK", QColor(30, 30, 36), 13);
    if (name == "gamblewin") return resultPlate("WON", QColor(20, 150, 80));
    if (name == "gamblelose") return resultPlate("LOSE", QColor(190, 20, 30));
    if (name == "pandouble") {
        constexpr QSize map(270, 390);
        return Painting{[map] { return renderSvg("map", map.width(), map.height()); }, {}, map};
    }
    if (name == "piccardholder") return Painting{cardBack};
    if (name == "jackpotframe") return Painting{jackpotBoard};
    if (name == "velmora") return backgroundPainting();
    if (n.startsWith("jackpotball")) {
        // The same burst at three turns, so that showing them in turn sparkles.
        const int k = n.at(11).digitValue();
        return Painting{[k] {
            QImage img = blank(120, 120);
            QPainter p(&img);
            smooth(p);
            p.translate(60, 60);
            p.rotate((k - 1) * 15.0);
            p.translate(-60, -60);
            drawSvg(p, "spark", QRectF(0, 0, 120, 120));
            return img;
        }};
    }
    return std::nullopt;
}
} // namespace

// Qt's pool hands a task to its thread under Qt's own locks, which
// ThreadSanitizer cannot see into (Qt is not built with it): in such a build
// the hand-over is shown to it, so that what the starter did before is known
// to come first. Elsewhere a task is started as it is.
#if defined(__SANITIZE_THREAD__)
#define VELMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_THREAD_SANITIZER 1
#endif
#endif
#ifdef VELMORA_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace {
template <class Task> void startOnPool(QThreadPool* pool, Task task) {
#ifdef VELMORA_THREAD_SANITIZER
    static char handOver;
    std::function<void()> run = [task = std::move(task)] {
        __tsan_acquire(&handOver);
        task();
    };
    __tsan_release(&handOver);
    pool->start(std::move(run));
#else
    pool->start(std::move(task));
#endif
}
} // namespace

// Each job paints into its own image on Qt's thread pool, the largest first.
// A picture lettered on a sheet has its lettering painted by a task of its
// own while its ground is painted. The caches are filled afterwards, on the
// thread that uses the art.
struct Art::Preparing {
    struct Job {
        std::string control;
        std::optional<Symbol> symbol;
        Painting painting;
        QImage out;
        QImage shown; // a symbol's cell as the screen shows it
        QImage sheet;
        bool grounded = false, lettered = false; // of a picture lettered on a sheet
    };
    std::vector<Job> jobs; // not resized while the threads run
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t running = 0;      // painting tasks not yet finished
    std::function<void()> onDone; // run by the last task to finish, if set

    // Made ready for the screen here, off the UI thread.
    static void done(Job& j) {
        if (j.symbol)
            j.shown = shownCell(j.out);
        else if (opaque(j.out))
            j.out.convertTo(QImage::Format_RGB32);
    }

    // A picture lettered on a sheet is finished by the last of its two steps.
    void stepDone(Job& j, bool& step) {
        {
            const std::lock_guard lock(mutex);
            step = true;
            if (!j.grounded || !j.lettered) return;
        }
        Painting::layOver(j.out, j.sheet);
        j.sheet = QImage();
        done(j);
    }

    void paintPictures() {
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            if (j.painting.sheet) {
                j.out = j.painting.ground();
                stepDone(j, j.grounded);
            } else {
                j.out = j.painting.paint();
                done(j);
            }
        }
    }
    void finish() {
        const std::lock_guard lock(mutex);
        if (--running != 0) return;
        if (onDone) onDone();
        finished.notify_all();
    }
    void paintSheets() {
        for (Job& j : jobs) {
            if (!j.painting.sheet) continue;
            j.sheet = j.painting.letteredSheet();
            stepDone(j, j.lettered);
        }
    }
};

Art::~Art() {
    settle();
    dropAhead();
}

void Art::prepare(const std::vector<std::string>& pictures) {
    settle();
    auto p = std::make_unique<Preparing>();
    bool strips = false;
    std::set<std::string_view> named;
    for (const std::string& name : pictures) {
        if (stripReel(name) != 0) {
            strips = true;
        } else if (!controls_.contains(name) && !takeBaked(name) && named.insert(name).second) {
            if (std::optional<Painting> painting = controlPainting(name))
                p->jobs.push_back({name, std::nullopt, std::move(*painting)});
        }
    }
    if (strips)
        for (int k = 0; k < kSymbolCount; ++k)
            if (!symbols_.contains(k) && !takeBaked(k))
                p->jobs.push_back({{}, static_cast<Symbol>(k), Painting{[k] {
                                       return paintSymbolCell(static_cast<Symbol>(k));
                                   }}});
    if (p->jobs.empty()) return;
    // The largest first, so that none of them is left to the end: the
    // background, the tray, the symbols, then the rest.
    const auto order = [](const Preparing::Job& j) {
        return j.control == "velmora" ? 0 : j.control == "panfreespin" ? 1 : j.symbol ? 2 : 3;
    };
    std::stable_sort(p->jobs.begin(), p->jobs.end(),
                     [&](const auto& a, const auto& b) { return order(a) < order(b); });
    const bool sheets = std::any_of(p->jobs.begin(), p->jobs.end(),
                                    [](const Preparing::Job& j) { return bool(j.painting.sheet); });
    const std::size_t painters = std::min<std::size_t>(
        std::clamp(std::thread::hardware_concurrency(), 2u, 6u) - 1, p->jobs.size());
    // The painters run on Qt's own pool: the raster engine splits a large
    // fill from any other thread into parts for that pool and waits for them,
    // and six painters doing so at once spent more time handing parts over
    // than painting. Only the first task is started here, and it starts the
    // others: starting threads takes time the UI thread has better use for.
    p->running = painters + (sheets ? 1 : 0);
    QThreadPool* pool = pool_;
    startOnPool(pool, [q = p.get(), painters, sheets, pool, scale = g_scale] {
        g_scale = scale;
        for (std::size_t t = 1; t < painters; ++t)
            startOnPool(pool, [q, scale] {
                g_scale = scale;
                q->paintPictures();
                q->finish();
            });
        if (sheets)
            startOnPool(pool, [q, scale] {
                g_scale = scale;
                q->paintSheets();
                q->finish();
            });
        q->paintPictures();
        q->finish();
    });
    preparing_ = std::move(p);
}

void Art::settle() {
    if (!preparing_) return;
    const std::unique_ptr<Preparing> p = std::move(preparing_);
    {
        std::unique_lock lock(p->mutex);
        p->finished.wait(lock, [&] { return p->running == 0; });
    }
    for (Preparing::Job& j : p->jobs) {
        if (j.symbol) {
            const int k = static_cast<int>(*j.symbol);
            symbols_[k] = std::move(j.out);
            if (!j.shown.isNull()) symbolPixmaps_[k] = QPixmap::fromImage(std::move(j.shown));
        } else {
            controls_.emplace(j.control, QPixmap::fromImage(std::move(j.out)));
        }
    }
    standInControls_.clear();
    standInCells_.clear();
}

bool Art::standIn(std::function<void()> ready) {
    if (!preparing_ || atOwnSize()) return false;
    if (!here_) here_ = std::make_unique<QObject>();
    {
        const std::lock_guard lock(preparing_->mutex);
        if (preparing_->running == 0) return false;
        // Posted from the pool; a preparation that ends after the art has
        // gone posts to nothing, since the art waits for it and `here_` goes
        // with the art, taking what was posted to it.
        preparing_->onDone = [this, here = here_.get(), ready = std::move(ready)] {
            QMetaObject::invokeMethod(
                here,
                [this, ready] {
                    standingIn_ = false;
                    settle();
                    ready();
                },
                Qt::QueuedConnection);
        };
    }
    standingIn_ = true;
    return true;
}

QPixmap Art::standInControl(std::string_view control) {
    if (auto it = standInControls_.find(control); it != standInControls_.end()) return it->second;
    auto it = baked_.controls.find(control);
    if (it == baked_.controls.end()) return {};
    return standInControls_.emplace(it->first, QPixmap::fromImage(sharedImage(it->second)))
        .first->second;
}

QPixmap Art::standInCell(int symbol) {
    if (auto it = standInCells_.find(symbol); it != standInCells_.end()) return it->second;
    auto it = baked_.symbols.find(symbol);
    if (it == baked_.symbols.end()) return {};
    return standInCells_.emplace(symbol, QPixmap::fromImage(sharedImage(it->second))).first->second;
}

const std::vector<QPixmap>& Art::list(std::string_view name) {
    auto it = lists_.find(name);
    if (it == lists_.end()) it = lists_.emplace(std::string(name), buildList(name)).first;
    return it->second;
}

namespace {
// A picture list's pictures; any thread may paint them.
std::vector<QImage> paintList(std::string_view name) {
    std::vector<QImage> out;
    if (name == "imagelistcards") {
        for (int s = 1; s <= 4; ++s) out.push_back(ace(s));
        const QImage back = cardBack();
        out.push_back(back);
        for (int s = 1; s <= 4; ++s) out.push_back(suitSymbol(s));
        for (int k = 0; k < 15; ++k) out.push_back(peelFrame(back, k * 0.92 / 14.0));
    } else if (name == "morphing") {
        const QImage ground = cellGround();
        out.push_back(bellFrame(ground, 0, false));
        static constexpr std::array<qreal, 6> swing{-20, -8, 8, 20, 8, -8};
        for (std::size_t k = 0; k < swing.size(); ++k)
            out.push_back(bellFrame(ground, swing[k], std::abs(swing[k]) > 15));
        out.push_back(starredBell(ground));
    } else if (name == "jackpotwin") {
        for (const char* t : {"MINOR JACKPOT WON", "MAJOR JACKPOT WON", "GRAND JACKPOT WON"})
            for (int f = 0; f < 3; ++f) out.push_back(banner(QString::fromLatin1(t), f));
    } else if (name == "ImageList3") {
        const QImage ground = cellGround();
        for (int k = 1; k <= 10; ++k) out.push_back(coinFrame(ground, k));
        for (int m : {2, 3, 5, 10})
            for (int f = 0; f < 4; ++f) out.push_back(badgeFrame(m, f));
        QImage square = sized(kCell, kCell, QImage::Format_RGB32);
        square.fill(QColor(255, 255, 128));
        out.push_back(square);
    } else if (name == "ImageList1") {
        for (int k = 1; k <= 12; ++k) out.push_back(bridgeFrame(k));
    }
    return out;
}

// The icon's sizes are its own, whatever the window's scale.
std::vector<QImage> paintIcon() {
    std::vector<QImage> out;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        smooth(p);
        drawSvg(p, QStringLiteral("logo"), QRectF(0, 0, size, size));
        p.end();
        // In the window system's own icon format (alpha not premultiplied):
        // the icon is then handed over as it is, not converted.
        out.push_back(img.convertToFormat(QImage::Format_ARGB32));
    }
    return out;
}
} // namespace

std::vector<QPixmap> Art::buildList(std::string_view name) {
    std::vector<QImage> out = takeAhead(name);
    if (out.empty()) out = paintList(name);
    std::vector<QPixmap> pixmaps;
    pixmaps.reserve(out.size());
    for (const QImage& img : out) pixmaps.push_back(QPixmap::fromImage(img));
    return pixmaps;
}

// One picture list (or the icon) painted on Qt's pool; its first use waits for it.
struct Art::Ahead {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<QImage> out;
    // Waits for the pictures and hands them over.
    std::vector<QImage> take() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
        return std::move(out);
    }
};

void Art::paintAhead(const std::vector<std::string>& lists) {
    startAhead(std::string(kIconAhead), paintIcon);
    for (const std::string& name : lists)
        if (!lists_.contains(name)) startAhead(name, [name] { return paintList(name); });
}

void Art::startAhead(std::string name, std::function<std::vector<QImage>()> paint) {
    if (ahead_.contains(name)) return;
    auto job = std::make_shared<Ahead>();
    ahead_.emplace(std::move(name), job);
    startOnPool(pool_, [job, paint = std::move(paint), scale = g_scale] {
        g_scale = scale;
        std::vector<QImage> out = paint();
        const std::lock_guard lock(job->mutex);
        job->out = std::move(out);
        job->done = true;
        job->finished.notify_all();
    });
}

std::vector<QImage> Art::takeAhead(std::string_view name) {
    const auto it = ahead_.find(name);
    if (it == ahead_.end()) return {};
    const std::shared_ptr<Ahead> job = it->second;
    ahead_.erase(it);
    return job->take();
}

void Art::dropAhead() {
    while (!ahead_.empty()) takeAhead(ahead_.begin()->first);
    for (const std::shared_ptr<Ahead>& job : outgrown_) job->take();
    outgrown_.clear();
}

QPixmap Art::listPicture(std::string_view name, int n) {
    settle();
    const auto& l = list(name);
    if (n < 1 || n > static_cast<int>(l.size())) return {};
    return l[static_cast<std::size_t>(n - 1)];
}

QImage Art::buildControl(std::string_view name) {
    const QString n = q(name);
    if (n.startsWith("reel") && n.size() == 5) return reelStrip(n.at(4).digitValue());
    if (name == "paytable") return payTable();
    const std::optional<Painting> painting = controlPainting(name);
    return painting ? painting->paint() : QImage();
}

QSizeF Art::pictureSize(std::string_view name) {
    if (const std::optional<Painting> painting = controlPainting(name);
        painting && !painting->size.isEmpty())
        return QSizeF(devicePixels(painting->size.width(), painting->size.height())) / g_scale;
    return controlPicture(name).deviceIndependentSize();
}

QPixmap Art::controlPicture(std::string_view name) {
    if (standingIn())
        if (QPixmap pm = standInControl(name); !pm.isNull()) return pm;
    settle();
    auto it = controls_.find(name);
    if (it == controls_.end() && takeBaked(name)) it = controls_.find(name);
    if (it == controls_.end())
        it = controls_.emplace(std::string(name), QPixmap::fromImage(buildControl(name))).first;
    return it->second;
}

QPixmap Art::background() {
    return controlPicture("velmora");
}

bool Art::setScale(qreal scale) {
    // The same scale again waits for nothing being prepared.
    if (scale <= 0 || std::abs(scale - g_scale) < 1e-9) return false;
    settle();
    // Lists painted ahead are of the old size: left to finish on their own,
    // and painted again at the new one (the icon's sizes are its own).
    std::vector<std::string> stale;
    for (const auto& [name, job] : ahead_)
        if (name != kIconAhead) stale.push_back(name);
    for (const std::string& name : stale) {
        const auto it = ahead_.find(name);
        outgrown_.push_back(std::move(it->second));
        ahead_.erase(it);
    }
    if (atOwnSize()) {
        // Kept to stand in while the new size is painted.
        standInControls_ = std::move(controls_);
        for (const auto& [k, img] : symbols_) {
            const auto shown = symbolPixmaps_.find(k);
            standInCells_[k] =
                shown != symbolPixmaps_.end() ? shown->second : QPixmap::fromImage(img);
        }
    }
    g_scale = scale;
    // Everything is painted again at the new size, when next needed.
    lists_.clear();
    controls_.clear();
    symbols_.clear();
    symbolPixmaps_.clear();
    for (const std::string& name : stale) startAhead(name, [name] { return paintList(name); });
    return true;
}

QIcon Art::icon() {
    std::vector<QImage> sizes = takeAhead(kIconAhead);
    if (sizes.empty()) sizes = paintIcon();
    QIcon icon;
    for (const QImage& img : sizes) icon.addPixmap(QPixmap::fromImage(img, Qt::NoFormatConversion));
    return icon;
}

QImage Art::payTable() {
    settle();
    constexpr int W = 508, H = 510;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(),
               vertical(QRectF(0, 0, W, H), {{0, QColor(14, 22, 70)}, {1, QColor(30, 16, 66)}}));
    outlinedText(p, QRectF(0, 2, W, 36), QStringLiteral("PAY TABLE"), font(kSans, 28, QFont::Black),
                 goldFill(QRectF(0, 8, 1, 26)), QColor(40, 10, 0), 3);
    const QColor ink(236, 240, 255);
    // The wild coin.
    framedBox(p, QRectF(6, 40, W - 12, 56), {});
    p.drawImage(QRectF(12, 43, 50, 50), symbolCell(Symbol::coin));
    p.setPen(ink);
    // The note ends short of the window's close button, which lies over the
    // picture at the right of this row.
    qreal noteRight = W - 14;
    if (const layout::WindowSpec* pays = layout::findWindow(layout::kPaysWindow))
        for (const layout::WControl& c : pays->controls)
            if (c.kind == layout::WKind::CommandButton)
                noteRight = std::min(noteRight, c.left / 15.0 - 6);
    const QRectF note(70, 44, noteRight - 70, 48);
    const QString noteText = QStringLiteral("WILD shows on reels 2 and 4 only and stands for "
                                            "every other symbol. All pays are per coin bet, "
                                            "left to right.");
    qreal notePx = 13;
    while (
        notePx > 9 &&
        QFontMetricsF(font(kSans, notePx)).boundingRect(note, Qt::TextWordWrap, noteText).height() >
            note.height())
        notePx -= 0.5;
    p.setFont(font(kSans, notePx));
    p.drawText(note, Qt::AlignVCenter | Qt::TextWordWrap, noteText);
    // The nine paying symbols, highest first, with their pays for 5, 4, 3 (and
    // the cap's 2) of a kind from the machine's own pay table.
    static constexpr std::array<Symbol, 9> order{
        Symbol::metrosign, Symbol::sentry, Symbol::clocktower, Symbol::mailbox, Symbol::coach,
        Symbol::cap,       Symbol::K,      Symbol::Q,          Symbol::J};
    struct Row {
        Symbol s;
        int five, four, three, two;
    };
    std::array<Row, 9> rows{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& pay = kPayTable[static_cast<std::size_t>(order[i])];
        rows[i] = {order[i], pay[5], pay[4], pay[3], pay[2]};
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const QRectF tile(6 + (i % 3) * 166, 100 + (i / 3) * 92, 162, 88);
        framedBox(p, tile, {});
        p.drawImage(QRectF(tile.left() + 5, tile.top() + 8, 72, 72), symbolCell(r.s));
        QStringList lines{QStringLiteral("5  %1").arg(r.five), QStringLiteral("4  %1").arg(r.four),
                          QStringLiteral("3  %1").arg(r.three)};
        if (r.two > 0) lines << QStringLiteral("2  %1").arg(r.two);
        p.setFont(font(kSans, r.two > 0 ? 13 : 15));
        p.setPen(QColor(255, 214, 90));
        p.drawText(QRectF(tile.left() + 82, tile.top() + 4, 76, 70),
                   Qt::AlignVCenter | Qt::AlignLeft, lines.join('\n'));
        p.setFont(font(kSans, 9, QFont::Normal));
        p.setPen(QColor(150, 190, 255));
        p.drawText(QRectF(tile.left() + 82, tile.top() + 70, 76, 14), Qt::AlignLeft,
                   QStringLiteral("per coin"));
    }
    // The bridge scatter and the free games.
    const QRectF left(6, 378, 246, 126);
    framedBox(p, left, {});
    p.drawImage(QRectF(left.left() + 6, left.top() + 8, 68, 68), symbolCell(Symbol::bridge));
    p.setPen(QColor(255, 214, 90));
    p.setFont(font(kSans, 12));
    p.drawText(QRectF(left.left() + 80, left.top() + 6, 160, 74), Qt::AlignVCenter,
               QStringLiteral("3  %1 x total bet\n4  %2 x total bet\n5  %3 x total bet")
                   .arg(kBridgeMultiple[3])
                   .arg(kBridgeMultiple[4])
                   .arg(kBridgeMultiple[5]));
    p.setPen(ink);
    p.drawText(QRectF(left.left() + 8, left.top() + 80, 232, 42),
               Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("3, 4 or 5 bridges from reel 1 award 10, 20 or 30 FREE GAMES"));
    // The jackpot feature.
    const QRectF right(256, 378, 246, 126);
    framedBox(p, right, {});
    p.drawImage(QRectF(right.left() + 8, right.top() + 8, 60, 60), symbolCell(Symbol::bell));
    p.drawImage(QRectF(right.left() + 92, right.top() + 8, 60, 60), symbolCell(Symbol::logo));
    p.drawImage(QRectF(right.left() + 176, right.top() + 8, 60, 60),
                listPicture("morphing", 8).toImage());
    p.setPen(ink);
    p.drawText(QRectF(right.left() + 8, right.top() + 72, 232, 50),
               Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("3 clean bells on the first three reels start the JACKPOT feature"));
    return img;
}

} // namespace velmora::qt
