// One QApplication for every Qt test of the binary, made on first use and
// never destroyed: tearing it down among the static destructors at exit
// crashes in Qt's own input devices.
#pragma once

#include <QApplication>
#include <QTimer>

namespace velmora::qt::testing {

inline QApplication& app() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

// A test whose program ended leaves the application quitting, and every
// event loop after it (a modal box, a wait for a signal) would return at
// once: an application loop entered and left clears that.
inline void clearQuit() {
    QTimer::singleShot(0, &app(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace velmora::qt::testing
