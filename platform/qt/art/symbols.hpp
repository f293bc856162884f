// The reel symbols on their cell ground.
#pragma once

#include "common/reels.hpp"

#include <QImage>
#include <QPainter>

#include <string_view>

namespace velmora::qt::art {

// The ground of a symbol's cell, kCell square.
QImage cellGround();
void drawSymbol(QPainter& p, Symbol s);
// One symbol painted on its cell ground.
QImage paintSymbolCell(Symbol s);
// The reel of a strip picture's name ("reel1" ... "reel5"), or 0.
int stripReel(std::string_view picture);

} // namespace velmora::qt::art
