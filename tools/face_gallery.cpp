// Developer tool: shows the machine face in each of its states (at rest, the
// no-credit panel, the menu, the overlays, both feature bands, the gamble
// panel, the jackpot board, the widest amounts, the secondary windows and the
// help box over the face) and saves a picture of each, plus contact sheets of
// the picture lists, so the art can be looked at without playing to each
// state. With --fullscreen the states are shown in the full-screen
// presentation.
//   velmora_face_gallery OUTDIR [--fullscreen]
#include "common/reels.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/secondary_windows.hpp"
#include "platform/qt/services.hpp"
#include "platform/qt/silent_sound.hpp"
#include "platform/random.hpp"
#include "shell/menu.hpp"
#include "shell/velmora.hpp"
#include "tools/sample_record.hpp"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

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

// The face with a top-level window laid over it where the screen shows it.
void saveOver(QtFace& face, QWidget* window, const QDir& dir, const char* name) {
    settle(face);
    QImage shot = face.view().grab().toImage();
    if (window) {
        QPainter p(&shot);
        const QPoint at = window->mapToGlobal(QPoint(0, 0)) - face.view().mapToGlobal(QPoint(0, 0));
        p.drawPixmap(at, window->grab());
    }
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    shot.save(path);
    std::printf("%s\n", qPrintable(path));
}

// Pictures the next modal box over the face, then answers it.
void saveNextBox(QtFace& face, const QDir& dir, const char* name) {
    QTimer::singleShot(50, [&face, dir, name] {
        QWidget* box = QApplication::activeModalWidget();
        saveOver(face, box, dir, name);
        if (box) box->close();
    });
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

    QApplication::setApplicationName(QStringLiteral("velmora"));
    Art art;
    QtFace face(&art);
    velmora::qt::DesktopFace desktop(face);
    velmora::qt::SilentSound sound;
    auto random = velmora::makeSystemRandom();
    // The options window stores its record: keep it away from the player's.
    QTemporaryDir settingsFolder;
    auto store = velmora::qt::QSettingsStore::inFolder(settingsFolder.path());
    velmora::qt::QtDisplay display(face);
    velmora::qt::DesktopShell shell;
    velmora::qt::FileResources resources;
    velmora::Module g;
    velmora::Velmora m(velmora::Services{desktop, sound, *random, store, display, shell, resources},
                       g);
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
    face.setCaption("spinsleft", "** FREESPINS  AWARDED **");
    save(face, dir, "freegames-awarded");
    face.setCaption("spinsleft", "     Freespins Remaining = 29");
    save(face, dir, "freegames-remaining");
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
    face.setVisible("jackpotframe", false);
    face.setVisible("panfreespin", true);

    // The widest amounts each box can be given: 32-bit money, the widest stake.
    for (const char* pool : {"lblgrand", "lblmajor", "lblminor"})
        face.setCaption(pool, "$ 21474836.47");
    face.setCaption("PANELBANK", "2147483647");
    face.setCaption("Lblcredit", "$ 21474836.47");
    face.setCaption("lbllast", "125    $1.25");
    face.setCaption("LABWIN", "2147483647");
    face.setCaption("lblwin", "$ 21474836.47");
    save(face, dir, "widest");
    face.setCaption("LABWIN", "1234567");
    face.setCaption("lblwin", "$ 12345.67");
    save(face, dir, "win-7-digits");
    restCaptions(face);
    face.setCaption("LABWIN", "Good Luck");
    face.setCaption("lblwin", " ");

    // The windows around the face, each over it as the player sees it.
    velmora::tools::sampleRecord(g);
    velmora::btnoptions_Click(m);
    saveOver(face, desktop.window("velmoraoptions"), dir, "options");
    desktop.unloadWindow("velmoraoptions");
    // The widest figures the statistics can show.
    g.games = 2147483647;
    g.wager = 2147483647;
    g.total = 0;
    g.amountinvested = -2147483647 - 1;
    g.howmanyspins = -32768;
    g.grandwon = g.majorwon = g.minorwon = 2147483647;
    g.currentplayer = velmora::EmptyOr("WWWWWWWWWWWW");
    velmora::btnoptions_Click(m);
    saveOver(face, desktop.window("velmoraoptions"), dir, "options-widest");
    desktop.unloadWindow("velmoraoptions");
    velmora::about_Click(m);
    saveOver(face, desktop.window("aboutvelmora"), dir, "about");
    desktop.unloadWindow("aboutvelmora");
    velmora::mnuviewpaytable_Click(m);
    saveOver(face, desktop.window("velmorapays"), dir, "pays");
    desktop.unloadWindow("velmorapays");
    saveNextBox(face, dir, "help");
    velmora::btnhelp_Click(m);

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
