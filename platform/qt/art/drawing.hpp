// What the pictures of the art are painted with: the scale they are painted
// at, the SVG parts, lettering, gradients and the raised plates, and how a
// picture is painted (Painting).
#pragma once

#include "common/reels.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

class QSvgRenderer;

namespace velmora::qt::art {

inline constexpr int kCell = kCellPixels;
inline const QColor kGold(242, 194, 48);

// Device pixels per picture pixel: pictures are painted at the size they are
// shown (their device pixel ratio says so), and the painting code keeps to
// picture pixels. Each thread has its own: the UI thread's is the art's, set
// while nothing is painted, and a task on the pool paints at the one it was
// started with.
extern thread_local qreal g_scale;

QSize devicePixels(int w, int h);
QImage sized(int w, int h, QImage::Format format);
// A clear picture of w x h picture pixels.
QImage blank(int w, int h);
void smooth(QPainter& p);
// The named SVG part of the resources, loaded once per thread.
QSvgRenderer& svg(const QString& name);
// Draws an SVG part (a whole file, or one element of it) into a rectangle.
void drawSvg(QPainter& p, const QString& name, const QRectF& target, const QString& element = {});
QImage renderSvg(const QString& name, int w, int h);
QFont font(const QString& family, qreal px, int weight = QFont::Bold, bool italic = false);

inline const QString kSans = QStringLiteral("Liberation Sans");
inline const QString kSerif = QStringLiteral("Liberation Serif");

// Text as a path at the font's size.
QPainterPath textPath(const QFont& f, const QString& text);
// Text as a path, so it can carry a gradient and an outline.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& f,
                  const QBrush& fill, const QColor& outline, qreal outlineWidth,
                  bool shadow = true);
QLinearGradient vertical(const QRectF& r, std::initializer_list<std::pair<qreal, QColor>> stops);
QLinearGradient goldFill(const QRectF& r);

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
             QColor textColour = Qt::white);
Painting platePainting(int w, int h, const QString& text, QColor base, qreal fontPx,
                       QColor textColour = Qt::white);

bool opaquePixels(const std::uint32_t* pixels, std::size_t n);
// A painted picture without a transparent pixel, which the screen is handed in
// its opaque format so that making it a pixmap has nothing left to convert.
bool opaque(const QImage& img);
// A symbol's cell as the screen shows it; null when it has transparent
// pixels. The cell itself keeps its format for the pictures painted from it.
QImage shownCell(const QImage& cell);
// Pictures are painted at their own size: one device pixel per picture pixel.
bool atOwnSize();

} // namespace velmora::qt::art
