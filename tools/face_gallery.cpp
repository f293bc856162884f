// Developer tool: shows the machine face in each of its states (at rest, the
// no-credit panel, the menu, the overlays, the gamble panel, the jackpot
// board) and saves a picture of each, plus contact sheets of the picture
// lists, so the art can be looked at without playing to each state. With
// --fullscreen the states are shown in the full-screen presentation.
//   velmora_face_gallery OUTDIR [--fullscreen]
#include "common/reels.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QThread>

#include <cstdio>
#include <string>

using velmora::Ctl;
using velmora::qt::Art;
using velmora::qt::QtFace;

namespace {

void settle(QtFace& face) {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    face.refresh();
}

void save(QtFace& face, const QDir& dir, const char* name) {
    settle(face);
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    face.view().grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

void restCaptions(QtFace& f) {
    f.setCaption("lblgrand", "$ 1000");
    f.setCaption("lblmajor", "$ 500");
    f.setCaption("lblminor", "$ 100");
    f.setCaption("PANELBANK", "2000");
    f.setCaption("Lblcredit", "$ 20");
    f.setCaption("lbllines", "243");
    f.setCaption("lblbet", "1");
    f.setCaption("lbllast", "25    $0.25");
}

void contactSheet(Art& art, const QDir& dir) {
    for (const auto& l : velmora::qt::pictureLists()) {
        int w = 0, h = 0;
        for (int n = 1; n <= l.count; ++n) {
            const QPixmap pm = art.listPicture(l.name, n);
            w += pm.width() + 6;
            h = std::max(h, pm.height());
        }
        const int perRow = l.name == "jackpotwin" ? 3 : 9;
        const int rows = (l.count + perRow - 1) / perRow;
        QPixmap first = art.listPicture(l.name, 1);
        const int cw = l.name == "imagelistcards" ? 109 : first.width() + 6;
        QImage sheet(cw * perRow, (h + 6) * rows, QImage::Format_RGB32);
        sheet.fill(QColor(60, 60, 70));
        QPainter p(&sheet);
        for (int n = 1; n <= l.count; ++n) {
            const int i = n - 1;
            p.drawPixmap((i % perRow) * cw + 3, (i / perRow) * (h + 6) + 3,
                         art.listPicture(l.name, n));
        }
        const QString path = dir.filePath(
            QStringLiteral("list-") +
            QString::fromLatin1(l.name.data(), static_cast<int>(l.name.size())) + ".png");
        sheet.save(path);
        std::printf("%s\n", qPrintable(path));
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--fullscreen]\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    dir.mkpath(QStringLiteral("."));
    const bool fullScreen = argc > 2 && QByteArray(argv[2]) == "--fullscreen";

    Art art;
    QtFace face(&art);
    face.showWindow("velmora");
    restCaptions(face);

    // Full screen: every state again, as the screen shows it.
    if (fullScreen) face.setFullScreen(true);
    save(face, dir, "rest");

    face.setVisible("pannomoney", true);
    save(face, dir, "nomoney");
    face.setVisible("pannomoney", false);

    face.setVisible("menupic", true);
    save(face, dir, "menu");
    face.setVisible("menupic", false);

    // A won game: flashed cells, the bell on the logo, a wild coin with its
    // badge, bridges under fireworks, the hatching of left-out rows.
    face.setCaption("LABWIN", "150");
    face.setCaption("lblwin", "$ 1.5");
    face.setEnabled("btndouble", true);
    for (int cell : {2, 5, 8}) {
        face.setPicture(Ctl{"flasher", cell}, "ImageList3", 27);
        face.setVisible(Ctl{"flasher", cell}, true);
    }
    face.setPicture(Ctl{"flasher", 9}, "morphing", 1);
    face.setVisible(Ctl{"flasher", 9}, true);
    face.setPicture(Ctl{"flasher", 4}, "ImageList3", 3);
    face.setPictureOver(Ctl{"flasher", 4}, "ImageList3", 1, 14);
    face.setVisible(Ctl{"flasher", 4}, true);
    face.setPicture(Ctl{"flasher", 1}, "ImageList1", 5);
    face.setVisible(Ctl{"flasher", 1}, true);
    face.setPicture(Ctl{"flasher", 11}, "ImageList1", 9);
    face.setVisible(Ctl{"flasher", 11}, true);
    for (int s : {13, 15}) face.setVisible(Ctl{"Shape", s}, true);
    save(face, dir, "overlays");

    // Free games: the tray away, the message under it and the take-win plate.
    face.setVisible("panfreespin", false);
    face.setVisible("spinsleft", true);
    face.setCaption("spinsleft", "      Freespins Completed          ");
    face.setVisible("takewin", true);
    save(face, dir, "freegames");
    face.setVisible("panfreespin", true);
    face.setVisible("spinsleft", false);
    face.setVisible("takewin", false);
    for (int c = 1; c <= 15; ++c) face.setVisible(Ctl{"flasher", c}, false);
    for (int s : {13, 15}) face.setVisible(Ctl{"Shape", s}, false);

    // Three ways: every top and bottom cell of reels 2 to 5 hatched, at rest
    // and with the reels caught between cells as they spin.
    for (int s : {4, 6, 7, 9, 10, 12, 13, 15}) face.setVisible(Ctl{"Shape", s}, true);
    save(face, dir, "ways3");
    for (int r = 1; r <= 5; ++r)
        face.move(Ctl{"reel" + std::to_string(r)}, 0, -1875 * (3 * r + 2) - 137 * r);
    save(face, dir, "ways3-moving");
    for (int r = 1; r <= 5; ++r) face.move(Ctl{"reel" + std::to_string(r)}, 0, 0);
    for (int s : {4, 6, 7, 9, 10, 12, 13, 15}) face.setVisible(Ctl{"Shape", s}, false);

    // The gamble panel part-way through: the ace being revealed.
    face.setVisible("pandouble", true);
    face.setCaption("risklab", "At Risk  150");
    face.setCaption("lblsuit", "Suit Win = 600");
    face.setCaption("lblblackred", "Black/Red Win = 300");
    face.setVisible("lblsuit", true);
    face.setPictureOver("piccardholder", "imagelistcards", 1, 17);
    for (int k = 1; k <= 4; ++k) face.setPicture(Ctl{"suitbet", k}, "imagelistcards", k + 5);
    for (int h = 1; h <= 3; ++h) {
        face.setPicture(Ctl{"historypic", h}, "imagelistcards", 5 + h);
        face.setVisible(Ctl{"historypic", h}, true);
    }
    face.setVisible("gamblewin", false);
    face.setVisible("gamblelose", false);
    save(face, dir, "gamble");
    face.setPicture("piccardholder", "imagelistcards", 1);
    face.setVisible("gamblewin", true);
    face.move("gamblewin", 700, 4800);
    save(face, dir, "gamble-won");
    face.setVisible("pandouble", false);

    // The jackpot board: the ball on its way, then the prize banner.
    face.setVisible("panfreespin", false);
    face.move("jackpotframe", 945, 650);
    face.setVisible("jackpotframe", true);
    face.setVisible("jackpotpicture", false);
    face.setVisible("jackpotball21", false);
    face.setVisible("jackpotball31", false);
    face.move("jackpotball11", 5050, -120);
    save(face, dir, "jackpot-run");
    face.setCaption("lbljackpotwon", "BET X 10  = 250");
    save(face, dir, "jackpot-multiple");
    face.setVisible("jackpotball11", false);
    face.setPicture("jackpotpicture", "jackpotwin", 8);
    face.setVisible("jackpotpicture", true);
    face.setVisible("lbljackpotwon", false);
    save(face, dir, "jackpot-banner");

    if (fullScreen) return 0;
    contactSheet(art, dir);
    art.reelStrip(1).save(dir.filePath(QStringLiteral("strip-reel1.png")));
    // The reel symbols in their order, laid out as a list's sheet.
    QImage symbols(131 * velmora::kSymbolCount, 131, QImage::Format_RGB32);
    symbols.fill(QColor(60, 60, 70));
    {
        QPainter p(&symbols);
        for (int s = 0; s < velmora::kSymbolCount; ++s)
            p.drawImage(s * 131 + 3, 3, art.symbolCell(static_cast<velmora::Symbol>(s)));
    }
    symbols.save(dir.filePath(QStringLiteral("symbols.png")));
    art.payTable().save(dir.filePath(QStringLiteral("paytable.png")));
    return 0;
}
