// Reads the font configuration and the list of installed fonts on a thread of
// its own while the application starts, so that the first caption and the
// first picture with text do not wait for them.
#pragma once

#include <thread>

namespace velmora::qt {

class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    // Waits until the fonts are read.
    void wait();

  private:
    std::thread thread_;
};

} // namespace velmora::qt
