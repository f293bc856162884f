// The designed face of the main window: every control with its container,
// place, size and state at start, and the timers with their intervals.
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

struct ControlSpec {
    std::string_view name;
    int index = 0;
    Kind kind = Kind::PictureBox;
    std::string_view container; // empty: the window
    int left = 0, top = 0, width = 0, height = 0; // twips
    bool visible = true;
    bool enabled = true;
    std::string_view caption;
    std::string_view tooltip;
};

struct TimerSpec {
    std::string_view name;
    int intervalMs;
};

const std::vector<ControlSpec>& mainControls();
const std::vector<TimerSpec>& mainTimers();

} // namespace velmora::layout
