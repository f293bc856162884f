#include "platform/fake/fake_face.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace velmora::fake {
namespace {

// Routes events to lambdas by control or timer name.
class Script : public EventSink {
  public:
    std::map<std::string, std::function<void(Event&)>> on;
    std::vector<std::string> seen;
    void onEvent(Event& e) override {
        seen.push_back(e.name.empty() ? "<window>" : e.name);
        auto it = on.find(e.name);
        if (it != on.end()) it->second(e);
    }
};

TEST(FakeFaceTimers, TickOnlyAtTopLevelOrPendingEvents) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("tick", 100);
    face.setTimerEnabled("tick", true);
    // A long procedure that sleeps past several intervals gets no ticks ...
    s.on["long"] = [&](Event&) {
        face.sleep(350);
        EXPECT_TRUE(s.seen.size() == 1);
        // ... until it processes pending events: then the timer ticks once.
        face.processEvents();
        EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "tick"), 1);
        face.processEvents(); // not due again at the same instant
        EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "tick"), 1);
    };
    face.click("long");
    EXPECT_EQ(face.now(), 350);
    // The next tick is due at the next interval boundary after 350.
    face.advance(49);
    EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "tick"), 1);
    face.advance(1);
    EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "tick"), 2);
}

TEST(FakeFaceTimers, AdvanceFiresInDueOrderAndDisabledTimersStop) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("a", 300);
    face.defineTimer("b", 200);
    face.setTimerEnabled("a", true);
    face.setTimerEnabled("b", true);
    s.on["a"] = [&](Event&) { face.setTimerEnabled("b", false); };
    face.advance(1000);
    // b at 200, b at 400 ... a at 300 stops b: so b, a, then a every 300.
    EXPECT_EQ(s.seen, (std::vector<std::string>{"b", "a", "a", "a"}));
}

TEST(FakeFaceTimers, EnablingAnEnabledTimerChangesNothing) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("t", 100);
    face.setTimerEnabled("t", true);
    face.advance(60);
    face.setTimerEnabled("t", true);
    face.advance(40);
    EXPECT_EQ(s.seen.size(), 1u);
}

TEST(FakeFaceTimers, ATimerDoesNotReenterItself) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("t", 100);
    face.setTimerEnabled("t", true);
    int depth = 0, maxDepth = 0;
    s.on["t"] = [&](Event&) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        face.sleep(250);
        face.processEvents();
        --depth;
    };
    face.advance(1000);
    EXPECT_EQ(maxDepth, 1);
}

TEST(FakeFaceInput, QueuedInputArrivesAtThePendingEventsPoint) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    s.on["spin"] = [&](Event&) {
        face.queueClick("other");
        face.sleep(10);
        EXPECT_EQ(s.seen, (std::vector<std::string>{"spin"}));
        face.processEvents();
        EXPECT_EQ(s.seen, (std::vector<std::string>{"spin", "other"}));
    };
    face.click("spin");
}

TEST(FakeFaceInput, UnreachableControlsGetNoInput) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    ControlState tray;
    face.define("tray", tray);
    ControlState button;
    button.container = "tray";
    face.define("button", button);
    face.setVisible("tray", false);
    face.click("button");
    face.setVisible("tray", true);
    face.setEnabled("button", false);
    face.mouseDown("button");
    EXPECT_TRUE(s.seen.empty());
    face.setEnabled("button", true);
    face.setEnabled("velmora", false);
    face.click("button");
    face.key(32);
    EXPECT_TRUE(s.seen.empty());
    face.setEnabled("velmora", true);
    face.setKeyPreview(false);
    face.key(32);
    EXPECT_TRUE(s.seen.empty());
    face.setKeyPreview(true);
    face.key(32);
    face.click("button");
    EXPECT_EQ(s.seen, (std::vector<std::string>{"<window>", "button"}));
}

TEST(FakeFaceInput, PressRunsTheClickAtOnceEvenWhenHidden) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    ControlState hidden;
    hidden.visible = false;
    face.define("btnstartall", hidden);
    bool ran = false;
    s.on["btnstartall"] = [&](Event&) { ran = true; };
    face.press("btnstartall");
    EXPECT_TRUE(ran);
}

TEST(FakeFaceWindows, EndProgramStopsTheProcedureAndEverythingAfter) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("t", 100);
    face.setTimerEnabled("t", true);
    bool after = false;
    s.on["quit"] = [&](Event&) {
        face.endProgram();
        after = true;
    };
    face.click("quit");
    face.advance(500);
    EXPECT_FALSE(after);
    EXPECT_TRUE(face.ended());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"quit"}));
}

TEST(FakeFaceRecords, StatesAndSleep) {
    FakeFace face;
    face.setCaption("LABWIN", "Good Luck");
    face.setPictureOver(Ctl{"flasher", 3}, "ImageList3", 1, 11);
    face.move("reel1", 0, -1875);
    face.sleep(15);
    EXPECT_EQ(face.caption("LABWIN"), "Good Luck");
    EXPECT_EQ(face.state(Ctl{"flasher", 3})->picture, 11);
    EXPECT_EQ(face.state(Ctl{"flasher", 3})->pictureBase, 1);
    EXPECT_EQ(face.top("reel1"), -1875);
    EXPECT_EQ(face.now(), 15);
    EXPECT_EQ(face.journal().count("caption LABWIN=Good Luck"), 1);
}

} // namespace
} // namespace velmora::fake
