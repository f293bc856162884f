// Shows one secondary window over the main window, for looking at it:
//   velmora_windows_demo options|about|pays
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/secondary_windows.hpp"
#include "platform/qt/services.hpp"
#include "platform/qt/silent_sound.hpp"
#include "platform/random.hpp"
#include "shell/menu.hpp"
#include "shell/velmora.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    // Any argument other than "about" or "pays", or no argument at all, makes the timer below open
    // the options window.
    const char* which = argc > 1 ? argv[1] : "options";

    velmora::qt::Art art;
    velmora::qt::QtFace mainFace(&art);
    velmora::qt::DesktopFace face(mainFace);
    velmora::qt::SilentSound sound;
    auto random = velmora::makeSystemRandom();
    // The options window stores the demo's record: keep it away from the
    // player's own settings.
    QTemporaryDir settingsFolder;
    // QTemporaryDir deletes its folder when settingsFolder goes out of scope at the end of main,
    // so the demo leaves no settings behind.
    auto store = velmora::qt::QSettingsStore::inFolder(settingsFolder.path());
    velmora::qt::QtDisplay display(mainFace);
    velmora::qt::DesktopShell shell;
    velmora::qt::FileResources resources;
    velmora::Module g;
    velmora::Velmora m(velmora::Services{face, sound, *random, store, display, shell, resources},
                       g);
    // Sample player and game values are set on g for the secondary windows to display.
    g.playerno.assign(1, '1');
    g.currentplayer = velmora::EmptyOr("Ann");
    g.games = 42;
    g.wager = 1050;
    g.total = 980;
    g.bank = 4930;
    g.amountinvested = 5000;
    g.howmanyspins = 2;
    g.minorwon = 1;
    g.machinepay = 2;
    g.reelspeed = 4;
    g.winroll = 1;
    g.soundonoff = velmora::kTrue;
    // The main window is shown first so that the secondary window can appear over it.
    face.showWindow("velmora");
    face.setVisible("pandouble", false);

    // The single shot timer only fires once the event loop below is running, so the chosen window
    // opens 300 ms after the main window is up.
    QTimer::singleShot(300, [&] {
        if (std::strcmp(which, "about") == 0)
            velmora::about_Click(m);
        else if (std::strcmp(which, "pays") == 0)
            velmora::mnuviewpaytable_Click(m);
        else
            velmora::btnoptions_Click(m);
    });
    return QApplication::exec();
}
