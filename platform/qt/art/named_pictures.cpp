/*
 * Maps the names the face asks for to pictures. controlPainting gives a Painting for a control,
 * most of them a raised plate of a set size, colour and lettering. paintList paints every frame of
 * a named picture list in a fixed order, and paintIcon paints the window icon at fixed sizes. A
 * name none of them knows gets no painting or an empty list.
 */
#include "platform/qt/art/named_pictures.hpp"

#include "platform/qt/art/background.hpp"
#include "platform/qt/art/cards.hpp"
#include "platform/qt/art/frames.hpp"
#include "platform/qt/art/jackpot.hpp"
#include "platform/qt/art/symbols.hpp"
#include "platform/qt/qt_strings.hpp"

#include <QPainter>

#include <array>
#include <cmath>

namespace velmora::qt::art {

// How a control's designed picture is painted; none for the reel strips and
// the pay table, which the art makes itself.
std::optional<Painting> controlPainting(std::string_view name) {
    // The name is made a QString only for the jackpotball prefix test and its digit; every other
    // name is compared exactly.
    const QString n = qs(name);
    // A Painting built from a function alone has no lettering sheet and no known size, so its
    // ground paints the whole picture.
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
        // The map's size is given as well, so it is known before the map is painted.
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

// A picture list's pictures; any thread may paint them.
std::vector<QImage> paintList(std::string_view name) {
    std::vector<QImage> out;
    if (name == "imagelistcards") {
        for (int s = 1; s <= 4; ++s) out.push_back(ace(s));
        const QImage back = cardBack();
        out.push_back(back);
        for (int s = 1; s <= 4; ++s) out.push_back(suitSymbol(s));
        // Twenty-four pictures: the aces at 0 to 3, the back at 4, the suit symbols at 5 to 8,
        // then fifteen peel frames from 0 to 0.92 in steps of about 0.066, all peeled from the
        // same back.
        for (int k = 0; k < 15; ++k) out.push_back(peelFrame(back, k * 0.92 / 14.0));
    } else if (name == "morphing") {
        // The ground is painted once and shared by every frame of the list.
        const QImage ground = cellGround();
        out.push_back(bellFrame(ground, 0, false));
        // Eight pictures: the still bell, six swing frames of which only the two at 20 degrees
        // either way ring, and then the starred bell.
        static constexpr std::array<qreal, 6> swing{-20, -8, 8, 20, 8, -8};
        for (std::size_t k = 0; k < swing.size(); ++k)
            out.push_back(bellFrame(ground, swing[k], std::abs(swing[k]) > 15));
        out.push_back(starredBell(ground));
    } else if (name == "jackpotwin") {
        // Nine banners: three sparkle frames for each jackpot, minor first.
        for (const char* t : {"MINOR JACKPOT WON", "MAJOR JACKPOT WON", "GRAND JACKPOT WON"})
            for (int f = 0; f < 3; ++f) out.push_back(banner(QString::fromLatin1(t), f));
    } else if (name == "ImageList3") {
        const QImage ground = cellGround();
        // Ten coin frames, then four badge frames for each of 2, 3, 5 and 10, then a plain opaque
        // yellow square, for twenty-seven pictures in all.
        for (int k = 1; k <= 10; ++k) out.push_back(coinFrame(ground, k));
        for (int m : {2, 3, 5, 10})
            for (int f = 0; f < 4; ++f) out.push_back(badgeFrame(m, f));
        QImage square = sized(kCell, kCell, QImage::Format_RGB32);
        square.fill(QColor(255, 255, 128));
        out.push_back(square);
    } else if (name == "ImageList1") {
        for (int k = 1; k <= 12; ++k) out.push_back(bridgeFrame(k));
    }
    // A name that none of the branches knows gives an empty list.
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
        // The painter is ended before the image is converted, so the conversion reads the finished
        // drawing.
        p.end();
        // In the window system's own icon format (alpha not premultiplied):
        // the icon is then handed over as it is, not converted.
        out.push_back(img.convertToFormat(QImage::Format_ARGB32));
    }
    return out;
}

} // namespace velmora::qt::art
