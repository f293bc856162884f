// One frame of the reel animation on the real face (offscreen): five strips
// moved and the view repainted at once, as the animation does per frame; and
// the overlay composition that the coin animation asks for on every tick.
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "face_bench";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

void ReelFrame(benchmark::State& state) {
    app();
    velmora::qt::Art art;
    velmora::qt::QtFace face(&art);
    face.view().show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    int top = -41250;
    for (auto _ : state) {
        top = top >= -1875 ? -45300 : top + 400;
        for (const char* reel : {"reel1", "reel2", "reel3", "reel4", "reel5"})
            face.move(reel, 0, top);
        face.refresh();
    }
}
BENCHMARK(ReelFrame)->Unit(benchmark::kMicrosecond);

void CoinWithBadge(benchmark::State& state) {
    app();
    velmora::qt::Art art;
    velmora::qt::QtFace face(&art);
    int frame = 1;
    for (auto _ : state) {
        frame = frame % 10 + 1;
        face.setPictureOver(velmora::Ctl{"flasher", 5}, "ImageList3", frame, 14);
    }
}
BENCHMARK(CoinWithBadge)->Unit(benchmark::kMicrosecond);

} // namespace
