// One table from (window, control, event) to the machine's event procedures,
// and one rule for what reaches a pending-events point inside a running
// procedure.
#pragma once

#include "platform/face.hpp"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class Velmora;

// What an event from outside (the player, a timer, the desktop) does when it
// arrives while a procedure runs, at one of its pending-events points.
enum class AtPendingPoint {
    // Dropped wherever it arrives, inside a procedure or not.
    Never,
    Run,    // runs there, inside the running procedure
    Hold,   // waits until the outermost procedure returns, then runs if it still can
    Refuse, // dropped
    // A mouse-up: it belongs to its mouse-down and reaches that control,
    // hidden or not. It runs at once when its mouse-down has run (or is
    // running), waits right behind it while it waits, and goes with it when
    // it is dropped.
    EndsItsPress,
    // Refused while a game runs; between games it waits, and only the first
    // of its kind waits: what comes after it while it waits is dropped.
    RefuseInGameWaitOnce,
    // A tick that would start a game: it waits behind everything else that
    // waits, and is dropped unless the heartbeat has ticked since the last
    // game ended (its timer ticks again on its own).
    StartsGame,
};

// The rule for an event that arrives while a procedure runs.
AtPendingPoint ruleAtPendingPoint(const Event& e);

// Runs the procedure that handles the event; events without one are ignored.
void dispatch(Velmora& m, Event& e);

// Events held back while a procedure runs, and the ending among them.
class EventGate {
  public:
    // Delivers an event from the face: at once, or held by the rule.
    void deliver(Velmora& m, Event& e);
    // A pending-events point of the running procedure, before what is queued
    // arrives.
    void atPendingPoint(Velmora& m);
    // True while an event procedure runs.
    bool busy() const { return depth_ > 0; }

  private:
    struct Held {
        Event event;
        bool endsHeldPress = false; // a mouse-up whose mouse-down waits ahead of it
    };
    // The control whose mouse-down ran and has had no mouse-up since.
    struct Press {
        std::string window;
        std::string name;
        int index = 0;
        bool operator==(const Press&) const = default;
    };
    static Press pressOf(const Event& e) { return {e.window, e.name, e.index}; }

    void runHeld(Velmora& m);
    // Holds an event by its rule; false when it is dropped instead.
    bool hold(Velmora& m, Event& e, AtPendingPoint rule);
    // Notes what an input from outside did, and in or after which game.
    void note(const Velmora& m, const Event& e, std::string_view what) const;
    // Runs an event, noting a player's mouse-down as the press under way, a
    // game's end and the heartbeat's ticks.
    void run(Velmora& m, Event& e);
    bool endsPress(const Event& e) const;
    bool pressHeld(const Event& e) const;

    int depth_ = 0;
    // The heartbeat has shown the tray since the last game ended.
    bool heartbeatSinceGame_ = true;
    std::optional<Press> pressed_;
    std::deque<Held> held_;
    std::deque<Held> heldStarts_;
    std::optional<Event> ending_;
};

} // namespace velmora
