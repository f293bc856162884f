#include "platform/qt/warm_up.hpp"

#include <QDBusConnection>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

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

std::string noSessionBusAddress(const std::function<const char*(const char*)>& env,
                                std::string_view ownFolder) {
    auto set = [&](const char* name) {
        const char* v = env(name);
        return v && *v;
    };
    // libdbus launches a bus only for an X display.
    if (set("DBUS_SESSION_BUS_ADDRESS") || !set("DISPLAY")) return {};
    std::error_code ec;
    const std::filesystem::path runtimeBus =
        set("XDG_RUNTIME_DIR") ? std::filesystem::path(env("XDG_RUNTIME_DIR")) / "bus"
                               : std::filesystem::path();
    if (!runtimeBus.empty() && std::filesystem::exists(runtimeBus, ec)) return {};
    // libdbus tries its own folder first, then the path.
    const std::string path =
        std::string(ownFolder) + ":" + (set("PATH") ? env("PATH") : "/usr/local/bin:/usr/bin:/bin");
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find(':', at), path.size());
        const std::filesystem::path dir(path.substr(at, end - at));
        if (!dir.empty() && ::access((dir / "dbus-launch").c_str(), X_OK) == 0) return {};
        at = end + 1;
    }
    // Where a session bus would be, were one running: nothing answers there.
    return "unix:path=" +
           (runtimeBus.empty() ? std::string("/nonexistent/bus") : runtimeBus.string());
}

void tellNoSessionBus() {
    const std::string address =
        noSessionBusAddress([](const char* name) { return std::getenv(name); });
    if (!address.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 0);
}

} // namespace velmora::qt
