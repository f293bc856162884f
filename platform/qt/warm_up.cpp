#include "platform/qt/warm_up.hpp"

#include <QDBusConnection>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace velmora::qt {

WarmUp::WarmUp(std::function<void()> work) : thread_(std::move(work)) {}

WarmUp::~WarmUp() {
    wait();
}

void WarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

void readFontList() {
    // Fontconfig keeps both in its current configuration.
    if (!FcInit()) return;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
    if (all && fields)
        if (FcFontSet* fonts = FcFontList(nullptr, all, fields)) FcFontSetDestroy(fonts);
    if (fields) FcObjectSetDestroy(fields);
    if (all) FcPatternDestroy(all);
}

void fillFontDatabase() {
    QFontDatabase::families();
}

void connectSessionBus() {
    // Qt keeps the connection and hands it to whoever asks next.
    QDBusConnection::sessionBus();
}

} // namespace velmora::qt
