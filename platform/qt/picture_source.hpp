// What the face takes its pictures from; the art supplies them.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::qt {

// Supplies the pictures of named picture lists and of controls.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // Picture n (from 1) of a list; null when there is none.
    virtual QPixmap listPicture(std::string_view list, int n) = 0;
    // A control's designed picture by its name in the layout; null when none.
    virtual QPixmap controlPicture(std::string_view picture) = 0;
    // The size, in picture pixels, the designed picture has; the source may
    // tell it without making the picture.
    virtual QSizeF pictureSize(std::string_view picture) {
        return controlPicture(picture).deviceIndependentSize();
    }
    // Cell n (from 1) of the strip picture named `picture`, for a control
    // that shows a reel strip; null when `picture` is no strip or n is past
    // its end. The face draws a strip from its cells rather than holding
    // the whole picture.
    virtual QPixmap stripCell(std::string_view /*picture*/, int /*n*/) { return {}; }
    // The pictures of these controls ("velmora" for the background) will be
    // needed at once; a source may make them ahead, all together.
    virtual void prepare(const std::vector<std::string>& /*pictures*/) {}
    // The icon and these picture lists are needed soon, but not for the first
    // picture of the window: a source may paint them meanwhile, holding up
    // nothing else.
    virtual void paintAhead(const std::vector<std::string>& /*lists*/) {}
    // Pictures from now on are painted at `scale` device pixels per picture
    // pixel; true when that changed them.
    virtual bool setScale(qreal /*scale*/) { return false; }
    // While the pictures being prepared at a new scale are not ready, the
    // source may hand out the ones it has at their own size in their stead
    // (the view draws them scaled, softer). True when it does: `ready` then
    // runs on this thread once the prepared ones are there, and from then on
    // the source hands out those.
    virtual bool standIn(std::function<void()> /*ready*/) { return false; }
    // The window background.
    virtual QPixmap background() = 0;
    // The program's icon.
    virtual QIcon icon() = 0;
};

} // namespace velmora::qt
