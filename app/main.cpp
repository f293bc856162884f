// Builds the real services and the machine, then runs the event loop.
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/services.hpp"
#include "platform/qt/silent_sound.hpp"
#include "platform/random.hpp"
#include "shell/velmora.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));

    velmora::qt::Art art;
    velmora::qt::QtFace face(&art);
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
    face.showWindow("velmora");
    return QApplication::exec();
}
