// The display: pixels per inch, screen size and the 800 x 600 presentation.
#pragma once

namespace velmora {

class Display {
  public:
    virtual ~Display() = default;
    virtual int logicalDpi() const = 0;
    virtual int screenWidth() const = 0;  // pixels
    virtual int screenHeight() const = 0; // pixels
    // Presents the machine at the given size (full screen at 800 x 600).
    virtual void changeResolution(int width, int height) = 0;
    // Back to the desktop's own presentation.
    virtual void restoreResolution() = 0;
};

// Opens a link (web page or mail message) with the desktop.
class Shell {
  public:
    virtual ~Shell() = default;
    // 0 on success, else an error code to show.
    virtual int openLink(const char* url) = 0;
};

} // namespace velmora
