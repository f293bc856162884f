// Wall time of a whole reel animation on the real face, against the sum of its
// frame sleeps (the floor): 169 x 2 ms at speed 1 ... 229 x 15 ms at speed 10,
// in the window and in the full-screen presentation (the view filling the
// screen), at each ways setting (fewer ways hatch the cells they leave out,
// over the moving reels). Each run starts on a fresh frame schedule; the ratio
// is reported as the median and the maximum over the runs.
// Run offscreen (QT_QPA_PLATFORM=offscreen) or in a real X window
// (bench/run_animation_bench.sh runs the window under Xvfb at two screen sizes).
#include "platform/fake/fake_services.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/silent_sound.hpp"
#include "shell/stake.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/reel_animation.hpp"

#include <QApplication>
#include <QScreen>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velmora {
namespace {

int framesOf(i16 speed) {
    const SpeedRow row = speedRow(speed);
    const int perPass = framesPerPass(row.step);
    return 6 * perPass + 4 * row.passes * perPass + 31;
}

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// The price factor of each ways setting.
i16 linesOf(int ways) {
    switch (ways) {
    case 3:
        return 1;
    case 9:
        return 3;
    case 27:
        return 7;
    case 81:
        return 15;
    default:
        return 25;
    }
}

// range(0): the reel speed; range(1): 1 for the full-screen presentation;
// range(2): the ways.
void BM_ReelAnimation(benchmark::State& state) {
    const auto speed = static_cast<i16>(state.range(0));
    const bool fullScreen = state.range(1) != 0;
    const int ways = static_cast<int>(state.range(2));
    qt::Art art;
    qt::QtFace face(&art);
    qt::SilentSound sound;
    auto random = makeSeededRandom(7);
    fake::MemoryStore store;
    fake::FakeDisplay display;
    fake::FakeShell shell;
    fake::MemoryResources resources;
    Module g;
    Velmora m(Services{face, sound, *random, store, display, shell, resources}, g);
    g.reelspeed = speed;
    m.lines = linesOf(ways);
    showHatching(m, m.lines);
    face.showWindow("velmora");
    if (fullScreen) face.setFullScreen(true);
    settle();

    const SpeedRow row = speedRow(speed);
    const double floorMs = framesOf(speed) * (row.reelspeed + row.speedpause);
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int r = 1; r <= 5; ++r) m.reeltop[r] = -1875 * random->draw(22);
        face.restartFrameSchedule();
        const auto t0 = std::chrono::steady_clock::now();
        animateReels(m);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count() / 1000.0);
        ratios.push_back(took.count() / floorMs);
        // Let the window settle between runs, as the event loop would.
        QCoreApplication::processEvents();
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    state.counters["floor_ms"] = floorMs;
    state.counters["median"] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    state.counters["max"] = ratios.back();
    const QSize view = face.view().size();
    state.SetLabel(QGuiApplication::platformName().toStdString() + (fullScreen ? " full " : " ") +
                   std::to_string(view.width()) + "x" + std::to_string(view.height()) + " " +
                   std::to_string(ways) + " ways");
}

// Every ways setting at the fastest and the slowest speed, the speeds between
// at 3 ways (the most hatching); runs per speed: about seven seconds of
// animation at speeds 1 to 4, ten at 8 and 10.
void registerAll() {
    auto add = [](int speed, int runs, int ways) {
        for (const int full : {0, 1})
            benchmark::RegisterBenchmark(full ? "BM_ReelAnimation/full" : "BM_ReelAnimation/window",
                                         BM_ReelAnimation)
                ->Args({speed, full, ways})
                ->Iterations(runs)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    };
    for (const int ways : {3, 9, 27, 81, 243}) add(1, 20, ways);
    for (const auto& [speed, runs] : {std::pair{2, 10}, {4, 5}, {8, 3}}) add(speed, runs, 3);
    for (const int ways : {3, 9, 27, 81, 243}) add(10, 3, ways);
}

} // namespace
} // namespace velmora

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velmora::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
