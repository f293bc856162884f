// One table from (window, control, event) to the machine's event procedures,
// and one rule for what reaches a pending-events point inside a running
// procedure.
#pragma once

#include "platform/face.hpp"

#include <deque>
#include <optional>
#include <string_view>

namespace velmora {

class Velmora;

// What an event from outside (the player, a timer, the desktop) does when it
// arrives while a procedure runs, at one of its pending-events points.
enum class AtPendingPoint {
    Run,    // runs there, inside the running procedure
    Hold,   // waits until the outermost procedure returns, then runs if it still can
    Refuse, // dropped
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
    // True while an event procedure runs.
    bool busy() const { return depth_ > 0; }

  private:
    void runHeld(Velmora& m);
    void hold(Velmora& m, Event& e);

    int depth_ = 0;
    std::deque<Event> held_;
    std::optional<Event> ending_;
};

} // namespace velmora
