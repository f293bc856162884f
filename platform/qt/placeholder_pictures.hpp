// Plain stand-in pictures until the real art is drawn: strips lettered with
// their symbols in strip order, lettered plates, a dark window ground.
#pragma once

#include "platform/qt/qt_face.hpp"

namespace velmora::qt {

class PlaceholderPictures final : public PictureSource {
  public:
    QPixmap listPicture(std::string_view list, int n) override;
    QPixmap controlPicture(std::string_view name, int index) override;
    QPixmap background() override;
};

// The strip picture of a reel (1..5): 29 cells of 125 px; cell p + 1 shows
// strip position p, and the spare cells repeat the strip's ends.
QPixmap placeholderStrip(int reel);

} // namespace velmora::qt
