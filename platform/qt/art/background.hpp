// The window background with its pools and display boxes, the tray under the
// reels, and the plates of the gamble's result.
#pragma once

#include "platform/qt/art/drawing.hpp"

#include <QImage>
#include <QPainter>
#include <QString>

namespace velmora::qt::art {

// A box with a gold frame, its title at the top.
void framedBox(QPainter& p, const QRectF& r, const QString& title, bool light = false);
Painting backgroundPainting();
QImage paintTray();
Painting resultPlate(const QString& text, QColor base);

} // namespace velmora::qt::art
