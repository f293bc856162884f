// Work that Qt would otherwise do on the UI thread when it first needs it,
// done beforehand on a thread of its own while the program starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace velmora::qt {

class WarmUp {
  public:
    explicit WarmUp(std::function<void()> work);
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;
    // Waits until the work is done.
    void wait();

  private:
    std::thread thread_;
};

// Reads the font configuration and the list of installed fonts, which Qt's
// font database reads next, while the application object is made: the first
// caption and the first picture with text then do not wait for them.
void readFontList();

// Fills Qt's font database from that list, once the application object
// exists; the first caption then waits only for its own font.
void fillFontDatabase();

// Connects to the session bus. Qt's accessibility asks it whether a screen
// reader listens when the window first shows, and until the connection is
// made (or a bus is found to be missing) the window waits.
void connectSessionBus();

// Where no session bus runs (no address, nothing at the runtime folder's
// "bus") and no dbus-launch could start one, libdbus still forks the whole
// program to look for that launcher, once for Qt's bus and once for SDL's,
// and the fork stalls the UI thread at start. The address that says so at
// once, for DBUS_SESSION_BUS_ADDRESS; empty where a bus may be found or
// started. `env` reads the environment; `ownFolder` is where libdbus looks
// for the launcher before the path.
std::string noSessionBusAddress(const std::function<const char*(const char*)>& env,
                                std::string_view ownFolder = "/usr/bin");

// Sets that address, when there is one. Called before any other thread runs:
// setting the environment is not safe beside threads that read it.
void tellNoSessionBus();

} // namespace velmora::qt
