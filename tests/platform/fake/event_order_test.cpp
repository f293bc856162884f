// The fake face's order of timers and input, on the script that the Qt test
// beside it (tests/platform/qt/event_order_test.cpp) plays in Qt's own loop.
#include "platform/event_order.hpp"
#include "platform/fake/fake_face.hpp"
#include "platform/fake/rig.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing_support::EventOrderScript;

TEST(FakeFaceOrder, ABusySpellsTimersComeBeforeItsInputAsInQt) {
    fake::FakeFace face;
    fake::applyDesignedLayout(face);
    EventOrderScript script(
        face, {[&](Ctl c) { face.queueTap(c); }, [&](int key) { face.queueKey(key); }});
    face.setEventSink(&script);
    face.setTimerEnabled("Tmrtick", true);
    face.tap("btnspin");
    EXPECT_EQ(script.seen, EventOrderScript::expected());
    EXPECT_TRUE(face.visible("btnspin"));
}

// The fake face repeats a held key on its own clock, as the X server does.
TEST(FakeFaceOrder, AHeldKeysRepeatsArriveFlaggedAtThePendingPointAsInQt) {
    fake::FakeFace face;
    fake::applyDesignedLayout(face);
    testing_support::KeyRepeatScript script(face);
    face.setEventSink(&script);
    face.holdKey(' ');
    face.releaseKey();
    face.advance(2'000); // let go: no more repeats
    face.key(' ');
    EXPECT_EQ(script.seen, testing_support::KeyRepeatScript::expected());
}

} // namespace
} // namespace velmora
