// An interleaving explorer: plays seeded games through every phase on the fake
// face and injects player input, endings and the session's save at chosen
// pending-events points inside the running procedures, then checks that no
// cent was lost or made, that the stored record balances after every
// shut-down, that the clock never ran away and that the tray came back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::explorer {

// One input a player, the desktop or the system can give.
struct Input {
    // Tap: a press and its release arriving together (a touchpad tap).
    enum class Kind {
        MouseDown,
        MouseUp,
        Tap,
        Click,
        MouseMove,
        Key,
        CloseBox,
        Exit,
        Signal,
        Save
    };
    Kind kind = Kind::Click;
    std::string control;
    int index = 0;
    int key = 0;
};
std::string describe(const Input& in);

// Input given at the `point`-th pending-events point of a run: the
// `choice`-th (modulo their number) of the inputs possible there.
struct Injection {
    std::int64_t point = 0;
    std::uint32_t choice = 0;
};

class Player;

struct Scenario {
    std::string name;
    // Plays the phase; the explorer's checks run around it.
    std::function<void(Player&)> play;
};
const std::vector<Scenario>& scenarios();

struct Outcome {
    std::vector<std::string> failures;
    std::int64_t points = 0;        // pending-events points passed
    std::vector<int> choicesAt;     // inputs possible at each point (when asked for)
    std::vector<std::string> given; // what was injected, where
    bool ended = false;             // the program ended before the explorer closed it
    // What the run went through: "roll-up", "flashing", "autoplay", "free games",
    // "retrigger", "take-win", "gamble", "card won", "card lost", "collect",
    // "prize" and the prize's tile.
    std::vector<std::string> reached;
    // One line per top-level event (when asked for): for reproductions.
    std::vector<std::string> trace;
};

// Plays one scenario with the given injections (sorted by point).
Outcome run(const Scenario& s, const std::vector<Injection>& injections, bool countChoices = false,
            bool trace = false);

struct Report {
    std::int64_t runs = 0;
    std::int64_t failedRuns = 0;
    // The first failures found, each with its scenario and injections.
    std::vector<std::string> failures;
};

struct Plan {
    // Every single input at every `stride`-th point of each scenario.
    int stride = 1;
    // Random sequences of one to three inputs per scenario.
    int randomRuns = 0;
    std::uint64_t seed = 1;
    int threads = 1;
    // Only scenarios whose name contains this.
    std::string only;
    std::size_t keepFailures = 20;
};
Report explore(const Plan& plan);

} // namespace velmora::explorer
