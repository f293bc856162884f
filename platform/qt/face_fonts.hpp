// The fonts the design names, and the installed ones that stand in for them.
#pragma once

#include <QFont>

namespace velmora::qt {

// Fonts the design names, mapped to their nearest installed twins.
void registerFontSubstitutes();
// `font` under the installed family that stands in for it: itself when
// installed, else its first installed substitute. Qt picks the same one, but
// only after asking fontconfig to sort every font for each family and size
// it loads, which at start keeps the window waiting.
QFont installedTwin(QFont font);

} // namespace velmora::qt
