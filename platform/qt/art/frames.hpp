// The frames of the cell animations: the swinging bell, the turning coin and
// its multiplier badges, the bridge under a firework.
#pragma once

#include <QImage>

namespace velmora::qt::art {

// The bell swinging about its crown.
QImage bellFrame(const QImage& ground, qreal angle, bool ringing);
QImage starredBell(const QImage& ground);
// The coin seen at a turn: its face narrows, then its back comes round.
QImage coinFrame(const QImage& ground, int k);
// A multiplier badge on a clear ground, to be drawn over a coin.
QImage badgeFrame(int multiplier, int frame);
// The bridge at night under a firework whose colours change frame by frame.
QImage bridgeFrame(int k);

} // namespace velmora::qt::art
