// Helpers shared by a secondary window's controls and the face that
// reaches them: pixels from twips, the system's line breaks, and the fitting
// of a caption into its control's designed size.
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

namespace velmora::qt::window_controls {

inline constexpr int kTwips = 15;

QString qs(std::string_view s);
int px(int twips);
// Carriage returns are the system's line breaks.
QString lines(std::string_view s);
// Shows a caption whole in its control's designed size; see its definition.
void fitCaption(QWidget* w);

} // namespace velmora::qt::window_controls
