// Qt's own order of timers and input around a busy spell, on the script that
// the fake face plays beside it (tests/platform/fake/event_order_test.cpp).
// Input is queued as the window system queues it while the program is busy.
#include "platform/event_order.hpp"
#include "platform/qt/qt_face.hpp"
#include "qt_app.hpp"
#include "queued_input.hpp"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing_support::EventOrderScript;
TEST(QtEventOrder, ABusySpellsTimersComeBeforeItsInput) {
    qt::testing::app();
    qt::QtFace face;
    qt::testing::QueuedInput player{face};
    EventOrderScript script(face, {[&](Ctl c) { player.tap(c); }, [&](int k) { player.key(k); }});
    face.setEventSink(&script);
    face.view().show();
    face.view().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&face.view()));

    face.setTimerEnabled("Tmrtick", true);
    player.tap("btnspin");
    QElapsedTimer waited;
    waited.start();
    while (script.seen.size() < EventOrderScript::expected().size() && waited.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(script.seen, EventOrderScript::expected());
    EXPECT_TRUE(face.visible("btnspin"));
}

TEST(QtEventOrder, AHeldKeysRepeatsArriveFlaggedAtThePendingPoint) {
    qt::testing::app();
    qt::QtFace face;
    qt::testing::QueuedInput player{face};
    testing_support::KeyRepeatScript script(face);
    // The second repeat as Qt gives it when the display is read late: the
    // face tells it by its moment.
    script.repeatWhileBusy = [&] {
        player.repeat(' ');
        player.unmarkedRepeat(' ', 987'654);
    };
    face.setEventSink(&script);
    face.view().show();
    face.view().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&face.view()));

    player.press(' ');
    const auto waitFor = [&](std::size_t n) {
        QElapsedTimer waited;
        waited.start();
        while (script.seen.size() < n && waited.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    waitFor(3);
    player.release(' ');
    // A new press comes later than the release, never in the same moment:
    // X sends a release and a press of the same moment only for a repeat.
    QTest::qWait(20);
    player.press(' ');
    player.release(' ');
    waitFor(4);
    EXPECT_EQ(script.seen, testing_support::KeyRepeatScript::expected());
}

} // namespace
} // namespace velmora
