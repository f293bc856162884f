// Paints the pictures seen at start, at their own size, into the file the
// program carries: a start in a window then shows them without painting.
// Usage: velmora_bake_art OUTPUT
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    // No display is needed, only Qt's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray bytes = velmora::qt::Art::bake(velmora::qt::startPictures());
    QSaveFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
