// Builds the real services and the machine, then runs the event loop.
#include "common/money.hpp"
#include "platform/qt/placeholder_pictures.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/services.hpp"
#include "platform/qt/silent_sound.hpp"
#include "platform/random.hpp"
#include "shell/velmora.hpp"

#include <QApplication>
#include <QLocale>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    // Dollar captions use the decimal separator of the user's locale.
    velmora::setDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    velmora::qt::PlaceholderPictures pictures;
    velmora::qt::QtFace face(&pictures);
    velmora::qt::SilentSound sound;
    auto random = velmora::makeSystemRandom();
    velmora::qt::QSettingsStore store;
    velmora::qt::QtDisplay display(face);
    velmora::qt::DesktopShell shell;
    velmora::qt::FileResources resources;
    velmora::Module module;
    velmora::Velmora machine(
        velmora::Services{face, sound, *random, store, display, shell, resources}, module);

    face.loadWindow("velmora");
    // TEMPORARY (spin branch only, until the start-up lands): a stake and some
    // credit so that the reels can be played.
    machine.bet = 1;
    machine.lines = 25;
    module.bank = 1000;
    module.machinepay = 3;
    module.reelspeed = 1;
    if (const char* speed = std::getenv("VELMORA_TEMP_REELSPEED"))
        module.reelspeed = static_cast<velmora::i16>(std::atoi(speed));
    face.showWindow("velmora");
    return QApplication::exec();
}
