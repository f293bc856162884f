#include "platform/qt/art/drawing.hpp"

#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace velmora::qt::art {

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
void drawSvg(QPainter& p, const QString& name, const QRectF& target, const QString& element) {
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

QFont font(const QString& family, qreal px, int weight, bool italic) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(px + 0.5)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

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
                  const QBrush& fill, const QColor& outline, qreal outlineWidth, bool shadow) {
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

// A raised plate with lettering: the buttons of the tray, the menu and the
// gamble panel.
QImage plate(int w, int h, const QString& text, QColor base, qreal fontPx, QColor textColour) {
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
                       QColor textColour) {
    return {[=] { return plate(w, h, text, base, fontPx, textColour); }};
}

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

bool atOwnSize() {
    return std::abs(g_scale - 1.0) < 1e-9;
}

} // namespace velmora::qt::art
