#include "platform/qt/placeholder_pictures.hpp"

#include "common/reels.hpp"

#include <QLinearGradient>
#include <QPainter>

namespace velmora::qt {
namespace {

// Ink for a strip cell's frame and lettering; every symbol not listed here shares the same dark
// grey.
QColor symbolColour(Symbol s) {
    switch (s) {
    case Symbol::bridge:
        return QColor(40, 70, 160);
    case Symbol::bell:
        return QColor(200, 160, 20);
    case Symbol::logo:
        return QColor(150, 40, 150);
    case Symbol::coin:
        return QColor(210, 140, 20);
    default:
        return QColor(60, 60, 60);
    }
}

// Paints a top-to-bottom gradient, a 2 px half-transparent black border inset by one pixel, then
// the text centred and wrapped; the letters are a third of the height, so a 54 px button gets 18
// px text.
QPixmap plate(QSize size, const QString& text, QColor top, QColor bottom, QColor ink) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // A QPixmap made from a size has undefined contents, and this gradient covers every pixel of
    // it.
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2));
    p.drawRect(QRectF(pm.rect()).adjusted(1, 1, -1, -1));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(size.height() / 3);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(pm.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pm;
}

} // namespace

QPixmap placeholderStrip(int reel) {
    // One column of square cells stacked top to bottom, each kCellPixels on a side.
    QPixmap pm(kCellPixels, kCellPixels * kStripPictureCells);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    for (int cell = 0; cell < kStripPictureCells; ++cell) {
        // Picture cell p + 1 (counted from 1) shows position p; the spare
        // cells before and after wrap round the strip.
        int pos = cell;
        // For example, cell 0 gives pos 0, which wraps to kStripLength, so the spare cell above
        // the strip shows its last symbol.
        if (pos < 1) pos += kStripLength;
        if (pos > kStripLength) pos -= kStripLength;
        const Symbol s = kStrips[reel][pos];
        const QRect r(0, cell * kCellPixels, kCellPixels, kCellPixels);
        // Every other cell gets an off-white ground so that neighbouring symbols stand apart.
        p.fillRect(r.adjusted(4, 4, -4, -4), cell % 2 ? QColor(240, 240, 232) : Qt::white);
        p.setPen(QPen(symbolColour(s), 3));
        p.drawRoundedRect(r.adjusted(8, 8, -8, -8), 12, 12);
        p.setPen(symbolColour(s));
        const std::string_view name = symbolName(s);
        p.drawText(r, Qt::AlignCenter,
                   QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    }
    return pm;
}

QPixmap PlaceholderPictures::listPicture(std::string_view list, int n) {
    // Only these list pictures exist; any other list or number falls through to a null pixmap.
    if (list == "morphing" && (n == 1 || n == 8)) {
        return plate(QSize(kCellPixels, kCellPixels),
                     n == 1 ? QStringLiteral("BELL") : QStringLiteral("BELL *"),
                     QColor(255, 230, 120), QColor(200, 150, 20), QColor(60, 30, 0));
    }
    if (list == "ImageList3" && n == 27) {
        QPixmap pm(kCellPixels, kCellPixels);
        pm.fill(QColor(255, 255, 128));
        return pm;
    }
    return {};
}

QPixmap PlaceholderPictures::controlPicture(std::string_view name, int) {
    for (int r = 1; r <= kReels; ++r)
        if (name == std::string("reel") + char('0' + r)) return placeholderStrip(r);
    struct Plate {
        std::string_view name;
        const char* text;
        int w, h;
    };
    // Sizes are in pixels; every button shares the same light plate and dark blue ink.
    static constexpr Plate plates[] = {
        {"btncredit", "Inset Credit", 109, 54}, {"btnlines", "Select Ways", 103, 54},
        {"btnbet", "Select Bet", 106, 54},      {"btnspin", "SPIN", 106, 54},
        {"btndouble", "GAMBLE", 104, 54},       {"autoplayon", "Auto On/Off", 116, 54},
        {"btnoptions", "options", 74, 35},      {"btnopenmenu", "MENU", 75, 35},
    };
    for (const Plate& pl : plates) {
        if (pl.name == name)
            return plate(QSize(pl.w, pl.h), QString::fromLatin1(pl.text), QColor(250, 250, 250),
                         QColor(170, 175, 190), QColor(20, 30, 80));
    }
    // The free-spin panel is a darker plate with no text.
    if (name == "panfreespin") {
        return plate(QSize(803, 81), QString(), QColor(150, 155, 165), QColor(90, 95, 105),
                     Qt::black);
    }
    return {};
}

QPixmap PlaceholderPictures::background() {
    QPixmap pm(800, 600);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(20, 30, 70));
    g.setColorAt(1, QColor(5, 10, 30));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(230, 200, 90));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(0, 8, 800, 30), Qt::AlignCenter, QStringLiteral("VELMORA"));
    f.setPixelSize(13);
    p.setFont(f);
    const char* plates[] = {"GRAND", "MAJOR", "MINOR"};
    const int platesLeft[] = {100, 334, 554};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(platesLeft[i] + 10, 438, 70, 20), Qt::AlignLeft, plates[i]);
    const char* boxes[] = {"CREDIT", "LINES", "BET", "TOTAL BET", "WINNER PAID"};
    const int boxLeft[] = {40, 212, 292, 362, 462};
    const int boxWidth[] = {165, 72, 62, 92, 150};
    for (int i = 0; i < 5; ++i) {
        const QRect r(boxLeft[i], 472, boxWidth[i], 40);
        p.setPen(QColor(120, 130, 170));
        p.drawRect(r);
        p.setPen(QColor(230, 200, 90));
        // The caption's rectangle is raised by 16 px and its text is top-aligned, so with the box
        // top at 472 the caption starts at 456, just above the box.
        p.drawText(r.adjusted(0, -16, 0, 0), Qt::AlignHCenter | Qt::AlignTop, boxes[i]);
    }
    return pm;
}

} // namespace velmora::qt
