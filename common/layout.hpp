// The designed face of the main window: every control with its container,
// place, size, look and state at start, and the timers with their intervals.
// Plain data: the Qt face builds its scene from it and the fake face its
// recorded start state.
#pragma once

#include <string_view>
#include <vector>

namespace velmora::layout {

enum class Kind {
    Window,
    PictureBox,
    Label,
    Image,
    Shape,
    Panel,
    PictureButton,
    CommandButton,
    BallControl,
};

enum class Align { Left, Centre, Right };

// How a control shows its picture.
enum class Fit {
    TopLeft, // from the top-left corner, clipped to the control
    Centre,  // centred; a picture larger than the control is scaled down to fit
    Stretch, // stretched to the control's size
};

// Colours are 0xRRGGBB; kNoColour means none (a transparent ground, or the
// toolkit's default foreground).
inline constexpr int kNoColour = -1;

// The system colours the design names, as on the classic desktop scheme.
inline constexpr int kWindowText = 0x000000;
inline constexpr int kWindowBackground = 0xFFFFFF;
inline constexpr int kHighlightText = 0xFFFFFF;
inline constexpr int kMenuText = 0x000000;
inline constexpr int kRed = 0xFF0000;
inline constexpr int kBlue = 0x0000FF;
inline constexpr int kYellow = 0xFFFF00;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0x000000;
inline constexpr int kDarkBlue = 0x000080;

inline constexpr int kNormal = 400;
inline constexpr int kSemiBold = 600;
inline constexpr int kBold = 700;

struct FontSpec {
    std::string_view family; // empty: the container's font
    double points = 0;
    int weight = kNormal;
    bool italic = false;
};

struct ControlSpec {
    std::string_view name;
    int index = 0;
    Kind kind = Kind::PictureBox;
    std::string_view container;                   // empty: the window
    int left = 0, top = 0, width = 0, height = 0; // twips
    bool visible = true;
    bool enabled = true;
    std::string_view caption;
    std::string_view tooltip;
    // Look.
    FontSpec font{};
    int foreColour = kNoColour;
    int backColour = kNoColour; // kNoColour: transparent
    Align align = Align::Left;
    bool autoSize = false; // labels: to the text; picture boxes: to the picture
    // An auto-sized label stays whole inside its designed width: placed in
    // it by its alignment, in smaller type when its caption is wider.
    bool fitWidth = false;
    // A control further along the same row: while it shows (a label: while
    // its caption is not blank), this label's width ends a few pixels before it.
    std::string_view fitUntil;
    bool border = false; // a single black border
    Fit fit = Fit::TopLeft;
    std::string_view picture; // the designed picture's name; empty: none
};

struct TimerSpec {
    std::string_view name;
    int intervalMs;
};

inline constexpr int kTwipsPerPixel = 15;

// In creation order: a container comes before its children, and among the
// controls of one container a later one lies above an earlier one of its
// layer (labels, images and shapes below everything else).
const std::vector<ControlSpec>& mainControls();
const std::vector<TimerSpec>& mainTimers();

// The control by name and index, or nullptr.
const ControlSpec* findControl(std::string_view name, int index = 0);

// Labels, images and shapes lie on their container's own surface, under its
// picture boxes, buttons and panels.
constexpr bool drawnOnContainer(Kind k) {
    return k == Kind::Label || k == Kind::Image || k == Kind::Shape;
}

} // namespace velmora::layout
