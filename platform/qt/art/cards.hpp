// The gamble cards: the back, the four aces, the suit symbols and the back
// peeling away.
#pragma once

#include <QImage>

namespace velmora::qt::art {

QImage cardBack();
QImage ace(int suit);
QImage suitSymbol(int suit);
// The card back peeling away from its bottom-right corner; t = 0 is the whole
// back, near 1 almost nothing is left.
QImage peelFrame(const QImage& back, qreal t);

} // namespace velmora::qt::art
