/*
 * Tests for the fake face, which runs timers and queued input on a fake clock and delivers each
 * event to one EventSink. Each test installs a Script, whose handlers, keyed by control or timer
 * name, call back into the face to sleep, process pending events or open message boxes. The tests
 * then check which events arrive, in what order and at what clock time. Timer ticks and queued
 * input arrive only at top level or at a pending-events point (processEvents or an open message
 * box), never during a sleep.
 */
#include "platform/fake/fake_face.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace velmora::fake {
namespace {

// Routes events to lambdas by control or timer name.
class Script : public EventSink {
  public:
    // Handlers are looked up by the event's raw name, so the key "" catches window-level events
    // such as QueryUnload and Save.
    std::map<std::string, std::function<void(Event&)>> on;
    // Every delivered event's name in arrival order, whether or not a handler exists; an empty
    // name is recorded as "<window>".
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
        // The sleep crossed the ticks due at 100, 200 and 300, yet none was delivered, because the
        // procedure has not reached a pending-events point.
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
    // Ticks come in due order: b at 200, then a at 300, whose handler disables b so b's 400 never
    // comes, then a at 600 and 900.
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
    // Re-enabling at 60 keeps the original schedule, so the tick still falls at 100; restarting
    // the period would have moved it to 160 and left seen empty.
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
        // The timer falls due again at 200 and 300 during the sleep, but this pending-events point
        // must not deliver t while t's own handler is still running.
        face.processEvents();
        --depth;
    };
    face.advance(1000);
    EXPECT_EQ(maxDepth, 1);
}

// A QTimer stopped and started (or given a new interval) is a new timer: it
// may tick at a pending-events point inside its own earlier tick.
TEST(FakeFaceTimers, ATimerRestartedInsideItsTickCanTickThere) {
    for (bool byInterval : {false, true}) {
        FakeFace face;
        Script s;
        face.setEventSink(&s);
        face.defineTimer("t", 100);
        face.setTimerEnabled("t", true);
        int depth = 0, maxDepth = 0;
        s.on["t"] = [&](Event&) {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            if (depth == 1) {
                if (byInterval) {
                    face.setTimerInterval("t", 100);
                } else {
                    face.setTimerEnabled("t", false);
                    face.setTimerEnabled("t", true);
                }
                face.sleep(150);
                face.processEvents();
            }
            --depth;
        };
        // The first tick comes at 100 and restarts t, so it is due at 200. The sleep takes the
        // clock to 250, and processEvents delivers the nested tick at depth 2, which skips the
        // restart branch.
        face.advance(100);
        EXPECT_EQ(maxDepth, 2) << byInterval;
        // The clock stays at 250, since advance(100)'s target already lies behind the time the
        // handler slept to.
        EXPECT_EQ(face.now(), 250) << byInterval;
    }
}

TEST(FakeFaceMessageBox, TimersTickAndTheClockMovesWhileTheBoxIsOpen) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    face.defineTimer("beat", 100);
    face.setTimerEnabled("beat", true);
    MsgResult answer = MsgResult::Ok;
    s.on["ask"] = [&](Event&) {
        answer = face.messageBox("Sure?", MsgIcon::None, MsgButtons::YesNo, "t");
    };
    // The box is answered Yes after 1000 ms of fake time, and beat ticks during it at 100, 200 and
    // so on up to 1000, ten times in all.
    face.answerNextMessageBox(MsgResult::Yes, 1000);
    face.click("ask");
    EXPECT_EQ(answer, MsgResult::Yes);
    EXPECT_EQ(face.now(), 1000);
    EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "beat"), 10);
    EXPECT_FALSE(face.messageBoxOpen());

    // Without a time the box processes pending events once: a due tick runs,
    // the clock stays.
    s.seen.clear();
    s.on["late"] = [&](Event&) {
        face.sleep(100);
        face.messageBox("Note", MsgIcon::Information, MsgButtons::Ok, "t");
    };
    face.click("late");
    // 1000 plus the 100 ms sleep. Lands on a beat boundary, so the box's single pending-events
    // pass delivers one tick without moving the clock.
    EXPECT_EQ(face.now(), 1100);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"late", "beat"}));
}

TEST(FakeFaceMessageBox, TheBoxBlocksWindowInputButNotEndingsOrTheSession) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    std::vector<Event> got;
    s.on[""] = [&](Event& e) { got.push_back(e); };
    s.on["button"] = [&](Event& e) { got.push_back(e); };
    s.on["ask"] = [&](Event&) {
        face.queueClick("button");
        face.queueMouseDown("button");
        face.queueKey(' ');
        face.queueCloseBox("velmora");
        face.queueSignal();
        face.queueSave();
        face.messageBox("Note", MsgIcon::Information, MsgButtons::Ok, "t");
        // After the box the windows take input again.
        face.queueClick("button");
        // Of the events queued before the box, its click, mouse-down and key never arrive; the
        // click queued after it is the third event received.
        face.processEvents();
    };
    face.click("ask");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, EventKind::QueryUnload);
    EXPECT_EQ(got[0].window, "velmora");
    EXPECT_FALSE(got[0].fromCode);
    EXPECT_EQ(got[1].kind, EventKind::Save);
    EXPECT_EQ(got[2].kind, EventKind::Click);
    EXPECT_EQ(got[2].name, "button");
}

TEST(FakeFaceMessageBox, ClosingModalBoxesAnswersWithTheCloseButton) {
    for (MsgButtons buttons : {MsgButtons::Ok, MsgButtons::YesNo}) {
        FakeFace face;
        Script s;
        face.setEventSink(&s);
        face.defineTimer("beat", 100);
        face.setTimerEnabled("beat", true);
        s.on["beat"] = [&](Event&) {
            // Closes the box at 300 ms, well before its scheduled Yes at 5000.
            if (face.now() == 300) face.closeModalBoxes();
        };
        std::optional<MsgResult> answer;
        s.on["ask"] = [&](Event&) {
            answer = face.messageBox("Sure?", MsgIcon::None, buttons, "");
        };
        face.answerNextMessageBox(MsgResult::Yes, 5000);
        face.click("ask");
        EXPECT_EQ(face.now(), 300);
        // The close button answers No for a Yes/No box and Ok for an Ok box, overriding the
        // scheduled Yes.
        EXPECT_EQ(answer, buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok);
        EXPECT_FALSE(face.messageBoxOpen());
    }
}

TEST(FakeFaceInput, TheHookQueuesInputForOnePendingEventsPoint) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    std::vector<std::pair<std::int64_t, PendingPoint>> points;
    // Called once at every pending-events point with an ordinal counting from 0 and the point's
    // kind; input queued here is delivered at that same point.
    face.setPendingHook([&](FakeFace& f, std::int64_t ordinal, PendingPoint kind) {
        points.emplace_back(ordinal, kind);
        if (ordinal == 1) f.queueMouseUp("button");
        if (ordinal == 2) f.queueMouseMove("button");
    });
    std::vector<std::string> order;
    s.on["button"] = [&](Event& e) {
        order.push_back(e.kind == EventKind::MouseUp ? "up" : "move");
    };
    s.on["run"] = [&](Event&) {
        face.processEvents();
        order.push_back("first");
        face.processEvents();
        order.push_back("second");
        face.messageBox("Note", MsgIcon::None, MsgButtons::Ok, "");
        order.push_back("box");
    };
    face.click("run");
    // The mouse-up queued at ordinal 1 arrives in the second processEvents, before "second". The
    // mouse move queued at the message box (ordinal 2) reaches no handler.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "up", "second", "box"}));
    EXPECT_EQ(points,
              (std::vector<std::pair<std::int64_t, PendingPoint>>{{0, PendingPoint::ProcessEvents},
                                                                  {1, PendingPoint::ProcessEvents},
                                                                  {2, PendingPoint::MessageBox}}));
    EXPECT_EQ(face.pendingPoints(), 3);
}

TEST(FakeFaceInput, SignalsCloseBoxesAndSaveReachTheMainWindow) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    std::vector<Event> got;
    s.on[""] = [&](Event& e) {
        got.push_back(e);
        e.cancel = true; // the window stays
    };
    face.signal();
    face.save();
    face.queueCloseBox("velmora");
    face.queueSignal();
    face.queueSave();
    face.advance(10);
    // signal() and save() deliver at once (0 and 1); the three queued items arrive in queue order
    // at advance (2 to 4). Cancelling every QueryUnload keeps the window alive for the ones after
    // it.
    ASSERT_EQ(got.size(), 5u);
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(got[i].kind, EventKind::QueryUnload) << i;
        EXPECT_EQ(got[i].window, "velmora") << i;
        EXPECT_FALSE(got[i].fromCode) << i;
    }
    EXPECT_EQ(got[1].kind, EventKind::Save);
    EXPECT_EQ(got[4].kind, EventKind::Save);
    EXPECT_TRUE(face.state("velmora")); // a cancelled close keeps the window
}

TEST(FakeFaceInput, QueuedInputArrivesAtThePendingEventsPoint) {
    FakeFace face;
    Script s;
    face.setEventSink(&s);
    s.on["spin"] = [&](Event&) {
        face.queueClick("other");
        face.sleep(10);
        // A sleep is not a pending-events point, so the queued click waits.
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
    // The click on a control inside a hidden container and the mouse-down on a disabled control
    // were both dropped.
    EXPECT_TRUE(s.seen.empty());
    face.setEnabled("button", true);
    face.setEnabled("velmora", false);
    face.click("button");
    face.key(32);
    // A disabled main window blocks both clicks and keys.
    EXPECT_TRUE(s.seen.empty());
    face.setEnabled("velmora", true);
    face.setKeyPreview(false);
    face.key(32);
    // With key preview off, the key reaches no handler.
    EXPECT_TRUE(s.seen.empty());
    face.setKeyPreview(true);
    // With key preview on, the key arrives as a window-level event, recorded as "<window>".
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
    // Unlike click, which drops input for a control that cannot be reached, press runs the handler
    // synchronously regardless of visibility.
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
    // endProgram unwinds the running handler, so the line after it never runs, and no timer ticks
    // in the 500 ms that follow.
    EXPECT_FALSE(after);
    EXPECT_TRUE(face.ended());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"quit"}));
}

TEST(FakeFaceRecords, StatesAndSleep) {
    FakeFace face;
    face.setCaption("LABWIN", "Good Luck");
    // Records picture 11 shown over base 1, as the state checks below confirm.
    face.setPictureOver(Ctl{"flasher", 3}, "ImageList3", 1, 11);
    face.move("reel1", 0, -1875);
    // A sleep at top level still moves the fake clock.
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
