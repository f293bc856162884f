// One script of input and timers, played on the Qt face (in Qt's own event
// loop) and on the fake face, so that both are seen to deliver the same
// events in the same order and at the same depth.
//
// SPIN is tapped (press and release arriving together) while the heartbeat
// runs. Its mouse-down hides it and is busy for 250 ms, a spell in which the
// heartbeat falls due and the player taps the ways button and presses Space;
// then it processes pending events. The heartbeat's tick processes pending
// events too, as the machine's does.
#pragma once

#include "platform/face.hpp"

#include <functional>
#include <string>
#include <vector>

namespace velmora::testing_support {

struct EventOrderScript : EventSink {
    // Queues input as the window system would while the program is busy.
    struct Player {
        std::function<void(Ctl)> tap;
        std::function<void(int)> key;
    };

    EventOrderScript(Face& face, Player player) : face_(face), player_(std::move(player)) {}

    void onEvent(Event& e) override {
        if (e.kind == EventKind::MouseMove) return;
        ++depth_;
        seen.push_back(std::to_string(depth_) + " " + describe(e));
        if (e.kind == EventKind::MouseDown && e.name == "btnspin") {
            face_.setVisible("btnspin", false);
            face_.sleep(250);
            player_.tap("btnlines");
            player_.key(' ');
            face_.processEvents();
        } else if (e.kind == EventKind::MouseUp && e.name == "btnspin") {
            face_.setVisible("btnspin", true);
        } else if (e.kind == EventKind::Timer && e.name == "Tmrtick") {
            face_.setTimerEnabled("Tmrtick", false); // one tick is enough
            face_.processEvents();
        }
        --depth_;
    }

    // What both faces give.
    static std::vector<std::string> expected() {
        return {
            "1 MouseDown btnspin",
            // The timer that fell due in the busy spell comes first ...
            "2 Timer Tmrtick",
            // ... and the input queued meanwhile arrives at its pending-events
            // point: the release of the hidden SPIN, then the tap and the key.
            "3 MouseUp btnspin",
            "3 MouseDown btnlines",
            "3 MouseUp btnlines",
            // The ways button kept its mouse grab: the release clicks it.
            "3 Click btnlines",
            "3 KeyPress 32",
        };
    }

    std::vector<std::string> seen;

  private:
    static std::string describe(const Event& e) {
        static const char* const kinds[] = {"Click",     "MouseDown",   "MouseUp",
                                            "MouseMove", "KeyPress",    "Timer",
                                            "Load",      "QueryUnload", "Save"};
        std::string s = kinds[static_cast<int>(e.kind)];
        if (e.kind == EventKind::KeyPress) return s + " " + std::to_string(e.keyAscii);
        return s + " " + e.name;
    }

    Face& face_;
    Player player_;
    int depth_ = 0;
};

// A key held down while the program is busy. Its press is handled at once
// and is busy for 700 ms, in which the window system repeats the key twice
// (its default first repeat after 660 ms, then one every 40 ms); then it
// processes pending events, where both repeats arrive, flagged as repeats.
// Let go and pressed again, the key is a press of its own.
struct KeyRepeatScript : EventSink {
    static constexpr int kBusyMs = 700;
    // Queues what the window system sends while the key stays down during the
    // busy spell (nothing where the face makes the repeats itself).
    std::function<void()> repeatWhileBusy;

    explicit KeyRepeatScript(Face& face) : face_(face) {}

    void onEvent(Event& e) override {
        if (e.kind != EventKind::KeyPress) return;
        ++depth_;
        seen.push_back(std::to_string(depth_) + " KeyPress " + std::to_string(e.keyAscii) +
                       (e.autoRepeat ? " repeat" : ""));
        if (!e.autoRepeat && ++presses_ == 1) {
            face_.sleep(kBusyMs);
            if (repeatWhileBusy) repeatWhileBusy();
            face_.processEvents();
        }
        --depth_;
    }

    // What both faces give: the press, the busy spell's two repeats at its
    // pending-events point, then (let go, pressed again) a press.
    static std::vector<std::string> expected() {
        return {"1 KeyPress 32", "2 KeyPress 32 repeat", "2 KeyPress 32 repeat", "1 KeyPress 32"};
    }

    std::vector<std::string> seen;

  private:
    Face& face_;
    int depth_ = 0;
    int presses_ = 0;
};

} // namespace velmora::testing_support
