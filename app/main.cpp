// Builds the real services and the machine, then runs the event loop.
#include "platform/qt/qt_face.hpp"
#include "platform/qt/sdl_sound.hpp"
#include "platform/qt/services.hpp"
#include "platform/random.hpp"
#include "shell/velmora.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));

    velmora::qt::QtFace face;
    // Falls back to silence, with one line on the log, when there is no sound device.
    velmora::qt::SdlSound sound;
    auto random = velmora::makeSystemRandom();
    velmora::qt::QSettingsStore store;
    velmora::qt::QtDisplay display(face);
    velmora::qt::DesktopShell shell;
    velmora::qt::FileResources resources;
    velmora::Module module;
    velmora::Velmora machine(
        velmora::Services{face, sound, *random, store, display, shell, resources}, module);

    face.loadWindow("velmora");
    face.showWindow("velmora");
    return QApplication::exec();
}
