// The machine's own pictures: SVG parts from the resources rendered at their
// pixel sizes, and the composed pictures (reel strips, frames of the
// animations, plates and panels) painted from them.
#pragma once

#include "common/reels.hpp"
#include "platform/qt/picture_source.hpp"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::qt {

struct PictureListSpec {
    std::string_view name;
    int count;
};

// The five picture lists with their picture counts.
const std::vector<PictureListSpec>& pictureLists();

// The pictures that the program carries, painted by Art::bake at its build,
// as plain bytes in the program itself: reaching them needs no Qt.
std::string_view bakedPictures();

class Art final : public PictureSource {
  public:
    // Pictures painted ahead by bake(), read without any Qt: the program
    // reads them on a thread while QApplication is being made, and the
    // first thread to touch Qt would become Qt's main thread. Images are
    // made of them later, on the UI thread, sharing their pixels.
    struct Baked {
        struct Picture {
            int width = 0;
            int height = 0;
            bool premultiplied = false; // else in the screen's opaque format
            bool opaque = false;        // no transparent pixel
            std::shared_ptr<const std::vector<std::uint32_t>> pixels; // row after row
        };
        std::map<std::string, Picture, std::less<>> controls;
        std::map<int, Picture> symbols;
        // From bake()'s bytes; nothing from damaged ones.
        static Baked read(std::string_view bytes);
    };

    // `baked` is shown instead of painting those pictures while pictures are
    // painted at their own size. Pictures are painted ahead on `pool`, Qt's
    // own when none is given.
    explicit Art(Baked baked = {}, QThreadPool* pool = nullptr);
    ~Art() override;

    // Paints the named pictures (and the symbols of named strips) at their
    // own size, as bytes for a later Art to start from.
    static QByteArray bake(const std::vector<std::string>& pictures);

    QPixmap listPicture(std::string_view list, int n) override;
    QPixmap controlPicture(std::string_view picture) override;
    // Without painting the picture where its size is known beforehand.
    QSizeF pictureSize(std::string_view picture) override;
    QPixmap stripCell(std::string_view picture, int n) override;
    // Starts painting the named pictures (and the symbols of named strips) on
    // several threads at once and returns; the first use of the art waits
    // for them.
    void prepare(const std::vector<std::string>& pictures) override;
    // Starts painting the icon and the named picture lists on Qt's pool; the
    // first use of each waits for it, nothing else does.
    void paintAhead(const std::vector<std::string>& lists) override;
    bool setScale(qreal scale) override;
    bool standIn(std::function<void()> ready) override;
    QPixmap background() override;
    QIcon icon() override;

    // One symbol on its cell ground, 125 x 125.
    QImage symbolCell(Symbol s);
    // A reel's strip: 29 cells of 125 px; position p of the strip in cell p + 1,
    // and the cells the animation passes beyond the strip wrap round it.
    QImage reelStrip(int reel);
    // The pay schedule of the pay-table window, 508 x 510.
    QImage payTable();

  private:
    struct Preparing;
    struct Ahead;
    static constexpr std::string_view kIconAhead = "(icon)";
    void startAhead(std::string name, std::function<std::vector<QImage>()> paint);
    // What was painted ahead under `name`, once it is done; empty when none was.
    std::vector<QImage> takeAhead(std::string_view name);
    // Waits for everything painted ahead and drops it.
    void dropAhead();
    // Waits for pictures being prepared and files them with the rest.
    void settle();
    // Files a picture painted ahead, when there is one at the present size.
    bool takeBaked(std::string_view control);
    bool takeBaked(int symbol);
    // What stands in for a picture being prepared; null when nothing does.
    QPixmap standInControl(std::string_view control);
    QPixmap standInCell(int symbol);
    bool standingIn() const { return standingIn_ && preparing_; }
    const std::vector<QPixmap>& list(std::string_view name);
    std::vector<QPixmap> buildList(std::string_view name);
    QImage buildControl(std::string_view picture);

    std::map<std::string, std::vector<QPixmap>, std::less<>> lists_;
    std::map<std::string, QPixmap, std::less<>> controls_;
    std::map<int, QImage> symbols_;
    std::map<int, QPixmap> symbolPixmaps_;
    std::unique_ptr<Preparing> preparing_;
    std::map<std::string, std::shared_ptr<Ahead>, std::less<>> ahead_;
    // Painted ahead at a size since left: not waited for until the art goes.
    std::vector<std::shared_ptr<Ahead>> outgrown_;
    // Pictures painted ahead; each is taken into the caches when first needed.
    Baked baked_;
    // The pictures at their own size, kept when the scale leaves it until
    // those at the new scale are filed: they may stand in for them.
    std::map<std::string, QPixmap, std::less<>> standInControls_;
    std::map<int, QPixmap> standInCells_;
    bool standingIn_ = false;
    QThreadPool* pool_;
    // Where the end of a preparation is told, on the thread that uses the art.
    std::unique_ptr<QObject> here_;
};

} // namespace velmora::qt
