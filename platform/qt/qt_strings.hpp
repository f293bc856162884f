// Text between the machine's UTF-8 strings and Qt's.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace velmora::qt {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

} // namespace velmora::qt
