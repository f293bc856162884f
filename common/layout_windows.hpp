// The designed face of the secondary windows: the options window, the about
// box and the pay-table window, each with its place, size and controls.
// Plain data: the Qt side builds real widgets from it, the fake face its
// recorded start state.
#pragma once

#include <string_view>
#include <vector>

namespace velmora::layout {

enum class WKind {
    Frame,         // a captioned frame holding controls
    Label,         // a caption
    TextBox,       // one line of typed text
    NoteBox,       // a text box of several lines with a fixed note
    CommandButton, // a push button
    OptionButton,  // one member of a group of option buttons (same name)
    Icon,          // the program's icon
};

enum class WAlign { Left, Centre, Right };

// Colours are 0xRRGGBB; kNone leaves the toolkit's own.
inline constexpr int kNone = -1;

struct WFont {
    std::string_view family; // empty: the toolkit's default
    double points = 0;
    bool bold = false;
};

struct WControl {
    std::string_view name;
    int index = 0;
    WKind kind = WKind::Label;
    std::string_view container;                   // empty: the window
    int left = 0, top = 0, width = 0, height = 0; // twips, inside the container
    std::string_view caption;                     // text of a text box
    WFont font{};
    int fore = kNone;
    int back = kNone;
    WAlign align = WAlign::Left;
    bool border = false;        // single border
    bool tabStop = true;        // reached with the Tab key
    bool chosen = false;        // option buttons: chosen at start
    bool isDefault = false;     // pressed by Enter
    bool isCancel = false;      // pressed by Escape
    bool figureAtRight = false; // a caption ending in a figure shows it at the right edge
};

struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    int left = 0, top = 0;                 // twips from the screen's top-left corner
    int clientWidth = 0, clientHeight = 0; // twips
    int back = kNone;                      // client colour
    std::string_view picture;              // background picture; empty: none
    bool faceGround = false;        // the main window's look: dark-blue ground, gold rim and plates
    std::vector<WControl> controls; // a container comes before its children
};

inline constexpr std::string_view kOptionsWindow = "velmoraoptions";
inline constexpr std::string_view kAboutWindow = "aboutvelmora";
inline constexpr std::string_view kPaysWindow = "velmorapays";

const std::vector<WindowSpec>& secondaryWindows();
// The window by name, or nullptr.
const WindowSpec* findWindow(std::string_view name);

} // namespace velmora::layout
