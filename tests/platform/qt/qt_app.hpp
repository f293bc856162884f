// One QApplication for every Qt test of the binary, made on first use.
#pragma once

#include <QApplication>

namespace velmora::qt::testing {

inline QApplication& app() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

} // namespace velmora::qt::testing
