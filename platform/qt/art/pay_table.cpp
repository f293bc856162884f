/*
 * Art::payTable paints the machine's pay table as one fixed 508 by 510 picture. Top to bottom, it
 * shows a title, a row with the wild coin and its note, a three by three grid of tiles for the
 * nine paying symbols, and two boxes for the bridge scatter and the jackpot feature. Pays and
 * multiples come from kPayTable and kBridgeMultiple, so the picture follows the game's numbers.
 * Every symbol picture comes through symbolCell, which shares its cache with the reels.
 */
#include "platform/qt/art/art.hpp"

#include "common/layout_windows.hpp"
#include "common/pays.hpp"
#include "platform/qt/art/background.hpp"
#include "platform/qt/art/drawing.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace velmora::qt {

using namespace art;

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
    // The pays window's controls give Left in twips, and dividing by 15 turns that into pixels. A
    // command button with Left 6900 gives 460 pixels, so the note ends at 454. With no such window
    // or button, the note runs to W - 14, which is 494.
    if (const layout::WindowSpec* pays = layout::findWindow(layout::kPaysWindow))
        for (const layout::WControl& c : pays->controls)
            if (c.kind == layout::WKind::CommandButton)
                noteRight = std::min(noteRight, c.left / 15.0 - 6);
    const QRectF note(70, 44, noteRight - 70, 48);
    const QString noteText = QStringLiteral("WILD shows on reels 2 and 4 only and stands for "
                                            "every other symbol. All pays are per coin bet, "
                                            "left to right.");
    // The type shrinks half a pixel at a time from 13 until the wrapped note fits the 48 pixel
    // box. It stops at 9 even if the note still does not fit.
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
        // The pay table is indexed first by the symbol's enum value and then by how many of a
        // kind. The 2 entry is read for every symbol.
        const auto& pay = kPayTable[static_cast<std::size_t>(order[i])];
        rows[i] = {order[i], pay[5], pay[4], pay[3], pay[2]};
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Tiles run left to right and then down. i = 4 gives column 1 and row 1, so the tile
        // stands at 172, 192. The last row ends at 372, which is clear of the boxes that start at
        // 378.
        const QRectF tile(6 + (i % 3) * 166, 100 + (i / 3) * 92, 162, 88);
        framedBox(p, tile, {});
        p.drawImage(QRectF(tile.left() + 5, tile.top() + 8, 72, 72), symbolCell(r.s));
        QStringList lines{QStringLiteral("5  %1").arg(r.five), QStringLiteral("4  %1").arg(r.four),
                          QStringLiteral("3  %1").arg(r.three)};
        // A 2 line appears only when that pay is above zero. The four lines then use 13 pixel type
        // instead of 15 so they still fit the 70 pixel text box.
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
    // kBridgeMultiple is indexed by the number of bridges, from 3 to 5. These pays are in total
    // bet, not per coin like the tiles above.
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
