// Where no session bus can be found or started, the program says so to
// libdbus at once rather than let it fork to look for a launcher.
#include "platform/qt/warm_up.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace velmora::qt {
namespace {

namespace fs = std::filesystem;

// A scratch tree: run stands for the runtime folder with no bus socket yet. bin holds a read-only,
// non-executable dbus-launch. launcher holds an executable dbus-launch script. The whole tree is
// removed on destruction.
struct Folders {
    Folders() {
        char name[] = "/tmp/velmora-bus-XXXXXX";
        // mkdtemp rewrites the XXXXXX in the writable array and returns it.
        root = ::mkdtemp(name);
        for (const char* d : {"run", "bin", "launcher"}) fs::create_directories(root / d);
        std::ofstream(root / "launcher" / "dbus-launch") << "#!/bin/sh\n";
        fs::permissions(root / "launcher" / "dbus-launch", fs::perms::owner_all);
        std::ofstream(root / "bin" / "dbus-launch") << "not a program\n";
        fs::permissions(root / "bin" / "dbus-launch", fs::perms::owner_read);
    }
    ~Folders() { fs::remove_all(root); }
    fs::path root;
};

TEST(NoSessionBus, SaidOnlyWhereNoBusCanBeFoundOrLaunched) {
    Folders f;
    const std::string run = (f.root / "run").string(), bin = (f.root / "bin").string(),
                      launcher = (f.root / "launcher").string();
    // Expected answer when nothing is found: the bus path under the runtime folder, which does not
    // exist yet.
    const std::string none = "unix:path=" + run + "/bus";
    using Env = std::map<std::string, std::string>;
    const Env base{{"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", run}, {"PATH", bin}};
    // Copy of base with changes applied; an empty value removes the variable instead of setting
    // it.
    auto with = [&](Env changes) {
        Env e = base;
        for (auto& [k, v] : changes) v.empty() ? void(e.erase(k)) : void(e[k] = v);
        return e;
    };
    const struct {
        const char* what;
        Env env;
        std::string expected;
        // Passed as noSessionBusAddress's second argument; it stays empty except in the fifth
        // case.
        std::string ownFolder; // where libdbus looks first: none here
    } cases[] = {
        {"no bus, no launcher", base, none},
        {"a bus address", with({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/x"}}), ""},
        {"no display: libdbus launches nothing", with({{"DISPLAY", ""}}), ""},
        {"a launcher on the path", with({{"PATH", bin + ":" + launcher}}), ""},
        {"a launcher in libdbus's own folder", base, "", launcher},
        {"no runtime folder", with({{"XDG_RUNTIME_DIR", ""}}), "unix:path=/nonexistent/bus"},
    };
    for (const auto& c : cases) {
        const Env& env = c.env;
        // The lambda stands in for getenv, returning the case's value or null for an absent name.
        const std::string got = noSessionBusAddress(
            [&](const char* name) -> const char* {
                const auto it = env.find(name);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            c.ownFolder);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A bus at the runtime folder's usual place is found there.
    std::ofstream(f.root / "run" / "bus") << "";
    // Passing bin as libdbus's own folder adds no launcher, since bin's dbus-launch is not
    // executable; the empty answer comes from the bus file now present.
    EXPECT_EQ(noSessionBusAddress(
                  [&](const char* name) -> const char* {
                      const auto it = base.find(name);
                      return it == base.end() ? nullptr : it->second.c_str();
                  },
                  bin),
              "");
}

} // namespace
} // namespace velmora::qt
