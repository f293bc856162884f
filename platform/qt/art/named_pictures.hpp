// Which painting makes each picture the face asks for by name: the controls'
// designed pictures, the picture lists and the icon.
#pragma once

#include "platform/qt/art/drawing.hpp"

#include <QImage>

#include <optional>
#include <string_view>
#include <vector>

namespace velmora::qt::art {

// How a control's designed picture is painted; none for the reel strips and
// the pay table, which the art makes itself.
std::optional<Painting> controlPainting(std::string_view name);
// A picture list's pictures; any thread may paint them.
std::vector<QImage> paintList(std::string_view name);
// The icon's sizes are its own, whatever the window's scale.
std::vector<QImage> paintIcon();

} // namespace velmora::qt::art
