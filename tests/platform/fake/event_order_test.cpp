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

} // namespace
} // namespace velmora
