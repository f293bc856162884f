// One QApplication for every Qt test of the binary, made on first use and
// never destroyed: tearing it down among the static destructors at exit
// crashes in Qt's own input devices.
#pragma once

#include <QApplication>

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

} // namespace velmora::qt::testing
