// Wall time of a whole reel animation on the real face, against the sum of its
// frame sleeps (the floor): 169 x 2 ms at speed 1, 229 x 15 ms at speed 10.
// Run offscreen (QT_QPA_PLATFORM=offscreen) or in a real X window
// (bench/run_animation_bench.sh runs both, the second under Xvfb).
#include "platform/fake/fake_services.hpp"
#include "platform/qt/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/silent_sound.hpp"
#include "shell/velmora.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/reel_animation.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace velmora {
namespace {

int framesOf(i16 speed) {
    const SpeedRow row = speedRow(speed);
    const int perPass = framesPerPass(row.step);
    return 6 * perPass + 4 * row.passes * perPass + 31;
}

void BM_ReelAnimation(benchmark::State& state) {
    const auto speed = static_cast<i16>(state.range(0));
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
    face.showWindow("velmora");
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    const SpeedRow row = speedRow(speed);
    const double floorMs = framesOf(speed) * (row.reelspeed + row.speedpause);
    double totalMs = 0;
    for (auto _ : state) {
        for (int r = 1; r <= 5; ++r) m.reeltop[r] = -1875 * random->draw(22);
        const auto t0 = std::chrono::steady_clock::now();
        animateReels(m);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count() / 1000.0);
        totalMs += took.count();
        // Let the window settle between runs, as the event loop would.
        QCoreApplication::processEvents();
    }
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = totalMs / static_cast<double>(state.iterations()) / floorMs;
    state.SetLabel(QGuiApplication::platformName().toStdString());
}

BENCHMARK(BM_ReelAnimation)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReelAnimation)->Arg(10)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
