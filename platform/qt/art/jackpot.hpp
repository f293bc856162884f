// The jackpot feature's board and its winning banners.
#pragma once

#include <QImage>
#include <QString>

namespace velmora::qt::art {

QImage jackpotBoard();
QImage banner(const QString& text, int sparkle);

} // namespace velmora::qt::art
