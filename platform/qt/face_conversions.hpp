// What the face's parts share: the design's twips and text as Qt takes it.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace velmora::qt {

inline constexpr double kTwipsPerPixel = 15.0;

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

} // namespace velmora::qt
