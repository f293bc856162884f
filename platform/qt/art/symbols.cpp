/*
 * The file paints the reel symbols onto their square cell ground and hands them out to the rest of
 * the art. cellGround makes the ground, drawSymbol lays either a card letter or a drawing on it,
 * and paintSymbolCell joins the two. Art::symbolCell keeps each symbol's image in symbols_ once it
 * is made or taken from takeBaked. reelStrip stacks those cells into one tall strip image.
 * stripCell gives one cell of a strip picture named reel1 to reel5 as a pixmap, cached separately
 * in symbolPixmaps_.
 */
#include "platform/qt/art/symbols.hpp"

#include "platform/qt/art/art.hpp"
#include "platform/qt/art/drawing.hpp"

#include <QPainter>
#include <QPainterPath>

namespace velmora::qt::art {

QImage cellGround() {
    QImage img = blank(kCell, kCell);
    QPainter p(&img);
    smooth(p);
    // The light's centre sits above the cell's middle, so the ground shades darker toward the
    // bottom and the corners.
    QRadialGradient g(QPointF(62.5, 50), 90);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.7, QColor(236, 242, 252));
    g.setColorAt(1, QColor(206, 216, 236));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(180, 192, 220), 1));
    // A one pixel pen on the half-pixel rows fills rows 0 and 1 exactly. That gives a dark line
    // with a white line under it along the cell's top.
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
    // The same letter is drawn a second time with the same fill and a thin dark outline over the
    // wide pale one. This leaves a pale rim between the dark edge and the outside.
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
        // The bell, logo and coin are drawn in a rectangle inset from the cell, so they stand
        // smaller than the other drawings.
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

QImage paintSymbolCell(Symbol s) {
    QImage img = cellGround();
    QPainter p(&img);
    smooth(p);
    drawSymbol(p, s);
    return img;
}

namespace {
// Picture cell c of a reel's strip shows strip position c - 1, wrapped round
// the strip.
Symbol stripPictureSymbol(int reel, int c) {
    // Strip positions run from 1 to kStripLength. Adding kStripLength keeps the remainder from
    // going negative when c is 1. With a length of 20, c = 1 gives position 20, c = 2 gives 1, and
    // c = 22 gives 1 again.
    return kStrips[reel][((c - 2 + kStripLength) % kStripLength) + 1];
}
} // namespace

// The reel of a strip picture's name ("reel1" ... "reel5"), or 0.
int stripReel(std::string_view picture) {
    // Only a five character name starting with reel is taken. A last character whose distance from
    // '0' is outside 1 to kReels, as in reel0 or reelx, gives 0.
    if (picture.size() != 5 || picture.substr(0, 4) != "reel") return 0;
    const int reel = picture[4] - '0';
    return reel >= 1 && reel <= kReels ? reel : 0;
}

} // namespace velmora::qt::art

namespace velmora::qt {

using namespace art;

QImage Art::symbolCell(Symbol s) {
    settle();
    const int key = static_cast<int>(s);
    auto it = symbols_.find(key);
    // On a miss, takeBaked is tried before painting. If it reports success the lookup runs again,
    // so an image it placed in symbols_ is used.
    if (it == symbols_.end() && takeBaked(key)) it = symbols_.find(key);
    if (it != symbols_.end()) return it->second;
    QImage img = paintSymbolCell(s);
    symbols_[key] = img;
    return img;
}

QImage Art::reelStrip(int reel) {
    settle();
    // Cell c goes at height (c - 1) times kCell, so the image is exactly one cell wide and
    // kStripPictureCells cells tall.
    QImage img = sized(kCell, kCell * kStripPictureCells, QImage::Format_RGB32);
    QPainter p(&img);
    for (int c = 1; c <= kStripPictureCells; ++c)
        p.drawImage(0, (c - 1) * kCell, symbolCell(stripPictureSymbol(reel, c)));
    return img;
}

QPixmap Art::stripCell(std::string_view picture, int n) {
    const int reel = stripReel(picture);
    // An unknown picture name or a cell number outside 1 to kStripPictureCells gives a null
    // pixmap.
    if (reel == 0 || n < 1 || n > kStripPictureCells) return {};
    const Symbol s = stripPictureSymbol(reel, n);
    if (standingIn())
        if (QPixmap pm = standInCell(static_cast<int>(s)); !pm.isNull()) return pm;
    settle();
    // The pixmap cache is kept apart from the image cache, so each symbol is turned into a pixmap
    // only once.
    auto it = symbolPixmaps_.find(static_cast<int>(s));
    if (it == symbolPixmaps_.end())
        it = symbolPixmaps_.emplace(static_cast<int>(s), QPixmap::fromImage(symbolCell(s))).first;
    return it->second;
}

} // namespace velmora::qt
