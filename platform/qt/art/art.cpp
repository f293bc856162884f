#include "platform/qt/art/art.hpp"

#include "platform/qt/art/drawing.hpp"
#include "platform/qt/art/named_pictures.hpp"
#include "platform/qt/qt_strings.hpp"

#include <QThreadPool>

#include <cmath>
#include <utility>

namespace velmora::qt {

using namespace art;

// Built once on first call and shared by every caller.
const std::vector<PictureListSpec>& pictureLists() {
    static const std::vector<PictureListSpec> l{
        {"imagelistcards", 24}, {"morphing", 8},    {"jackpotwin", 9},
        {"ImageList3", 27},     {"ImageList1", 12},
    };
    return l;
}

const std::vector<QPixmap>& Art::list(std::string_view name) {
    auto it = lists_.find(name);
    if (it == lists_.end()) it = lists_.emplace(std::string(name), buildList(name)).first;
    return it->second;
}

std::vector<QPixmap> Art::buildList(std::string_view name) {
    // Work painted ahead is taken if there is any; an empty result means it is painted now.
    std::vector<QImage> out = takeAhead(name);
    if (out.empty()) out = paintList(name);
    std::vector<QPixmap> pixmaps;
    pixmaps.reserve(out.size());
    for (const QImage& img : out) pixmaps.push_back(QPixmap::fromImage(img));
    return pixmaps;
}

QPixmap Art::listPicture(std::string_view name, int n) {
    settle();
    const auto& l = list(name);
    // n counts from 1: for a list of 8 pictures, n = 8 gives l[7], while 0 or 9 give a null
    // pixmap.
    if (n < 1 || n > static_cast<int>(l.size())) return {};
    return l[static_cast<std::size_t>(n - 1)];
}

QImage Art::buildControl(std::string_view name) {
    const QString n = qs(name);
    // Only "reel" plus one character matches: "reel3" gives reelStrip(3), and "reel12" falls
    // through to the other cases.
    if (n.startsWith("reel") && n.size() == 5) return reelStrip(n.at(4).digitValue());
    if (name == "paytable") return payTable();
    const std::optional<Painting> painting = controlPainting(name);
    return painting ? painting->paint() : QImage();
}

QSizeF Art::pictureSize(std::string_view name) {
    if (const std::optional<Painting> painting = controlPainting(name);
        painting && !painting->size.isEmpty())
        return QSizeF(devicePixels(painting->size.width(), painting->size.height())) / g_scale;
    return controlPicture(name).deviceIndependentSize();
}

QPixmap Art::controlPicture(std::string_view name) {
    if (standingIn())
        if (QPixmap pm = standInControl(name); !pm.isNull()) return pm;
    settle();
    auto it = controls_.find(name);
    // A baked picture lands in controls_, so it is looked up again.
    if (it == controls_.end() && takeBaked(name)) it = controls_.find(name);
    if (it == controls_.end())
        it = controls_.emplace(std::string(name), QPixmap::fromImage(buildControl(name))).first;
    return it->second;
}

QPixmap Art::background() {
    return controlPicture("velmora");
}

bool Art::setScale(qreal scale) {
    // The same scale again waits for nothing being prepared.
    if (scale <= 0 || std::abs(scale - g_scale) < 1e-9) return false;
    settle();
    // Lists painted ahead are of the old size: left to finish on their own,
    // and painted again at the new one (the icon's sizes are its own).
    std::vector<std::string> stale;
    // Names are gathered first, because erasing from ahead_ inside this loop would break the
    // iteration.
    for (const auto& [name, job] : ahead_)
        if (name != kIconAhead) stale.push_back(name);
    for (const std::string& name : stale) {
        const auto it = ahead_.find(name);
        outgrown_.push_back(std::move(it->second));
        ahead_.erase(it);
    }
    if (atOwnSize()) {
        // Kept to stand in while the new size is painted.
        standInControls_ = std::move(controls_);
        for (const auto& [k, img] : symbols_) {
            const auto shown = symbolPixmaps_.find(k);
            // The pixmap already shown is preferred over converting the image again.
            standInCells_[k] =
                shown != symbolPixmaps_.end() ? shown->second : QPixmap::fromImage(img);
        }
    }
    g_scale = scale;
    // Everything is painted again at the new size, when next needed.
    lists_.clear();
    controls_.clear();
    symbols_.clear();
    symbolPixmaps_.clear();
    // Started after g_scale changes, so these paint at the new size.
    for (const std::string& name : stale) startAhead(name, [name] { return paintList(name); });
    return true;
}

QIcon Art::icon() {
    std::vector<QImage> sizes = takeAhead(kIconAhead);
    if (sizes.empty()) sizes = paintIcon();
    QIcon icon;
    // The images keep their own format.
    for (const QImage& img : sizes) icon.addPixmap(QPixmap::fromImage(img, Qt::NoFormatConversion));
    return icon;
}

} // namespace velmora::qt
