#include "shell/dispatch.hpp"

#include "gamble/gamble.hpp"
#include "presentation/cell_animations.hpp"
#include "presentation/flash.hpp"
#include "presentation/jackpot.hpp"
#include "presentation/win_counter.hpp"
#include "shell/autoplay.hpp"
#include "shell/menu.hpp"
#include "shell/spin_start.hpp"
#include "shell/stake.hpp"
#include "shell/startup.hpp"
#include "shell/velmora.hpp"
#include "shell/windows/about.hpp"
#include "shell/windows/options.hpp"
#include "spin/free_games.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace velmora {
namespace {

using Handler = std::function<void(Velmora&, Event&)>;
using Key = std::tuple<std::string, std::string, EventKind>; // window, control, kind

const std::map<Key, Handler>& table() {
    static const std::map<Key, Handler> t = {
        {{"velmora", "", EventKind::Load}, [](Velmora& m, Event&) { Form_Load(m); }},
        {{"velmora", "", EventKind::QueryUnload}, [](Velmora& m, Event&) { Form_QueryUnload(m); }},
        {{"velmora", "", EventKind::Save}, [](Velmora& m, Event&) { storeOnLeaving(m); }},
        {{"velmora", "xit", EventKind::Click}, [](Velmora& m, Event&) { xit_Click(m); }},
        {{"velmora", "btnbet", EventKind::MouseDown},
         [](Velmora& m, Event&) { btnbet_MouseDown(m); }},
        {{"velmora", "btnbet", EventKind::MouseUp}, [](Velmora& m, Event&) { btnbet_MouseUp(m); }},
        {{"velmora", "btnlines", EventKind::MouseDown},
         [](Velmora& m, Event&) { btnlines_MouseDown(m); }},
        {{"velmora", "btnlines", EventKind::MouseUp},
         [](Velmora& m, Event&) { btnlines_MouseUp(m); }},
        {{"velmora", "btncredit", EventKind::MouseDown},
         [](Velmora& m, Event&) { btncredit_MouseDown(m); }},
        {{"velmora", "btncredit", EventKind::MouseUp},
         [](Velmora& m, Event&) { btncredit_MouseUp(m); }},
        // Presentation timers.
        {{"velmora", "Timerflash", EventKind::Timer},
         [](Velmora& m, Event&) { Timerflash_Timer(m); }},
        {{"velmora", "Timerscatter", EventKind::Timer},
         [](Velmora& m, Event&) { Timerscatter_Timer(m); }},
        {{"velmora", "timerballflash", EventKind::Timer},
         [](Velmora& m, Event&) { timerballflash_Timer(m); }},
        {{"velmora", "tmrbell", EventKind::Timer}, [](Velmora& m, Event&) { tmrbell_Timer(m); }},
        {{"velmora", "tmrdecidejackpot", EventKind::Timer},
         [](Velmora& m, Event&) { tmrdecidejackpot_Timer(m); }},
        {{"velmora", "tmrshowjackpot", EventKind::Timer},
         [](Velmora& m, Event&) { tmrshowjackpot_Timer(m); }},
        // spin start, keyboard, autoplay and heartbeat
        {{"velmora", "btnspin", EventKind::MouseDown},
         [](Velmora& m, Event& e) { btnspin_MouseDown(m, e.button, 0, 0, 0); }},
        {{"velmora", "btnspin", EventKind::MouseUp},
         [](Velmora& m, Event& e) { btnspin_MouseUp(m, e.button, 0, 0, 0); }},
        {{"velmora", "btnstartall", EventKind::Click},
         [](Velmora& m, Event&) { btnstartall_Click(m); }},
        {{"velmora", "", EventKind::KeyPress},
         [](Velmora& m, Event& e) { Form_KeyPress(m, e.keyAscii); }},
        {{"velmora", "autoplayon", EventKind::MouseDown},
         [](Velmora& m, Event& e) { autoplayon_MouseDown(m, e.button, 0, 0, 0); }},
        {{"velmora", "autoplayon", EventKind::MouseUp},
         [](Velmora& m, Event& e) { autoplayon_MouseUp(m, e.button, 0, 0, 0); }},
        {{"velmora", "tmrautospin", EventKind::Timer},
         [](Velmora& m, Event&) { tmrautospin_Timer(m); }},
        {{"velmora", "Tmrtick", EventKind::Timer}, [](Velmora& m, Event&) { Tmrtick_Timer(m); }},
        // free games
        {{"velmora", "Timerrespin", EventKind::Timer},
         [](Velmora& m, Event&) { Timerrespin_Timer(m); }},
        {{"velmora", "takewin", EventKind::Click}, [](Velmora& m, Event&) { takewin_Click(m); }},
        {{"velmora", "Timerwincounter", EventKind::Timer},
         [](Velmora& m, Event&) { Timerwincounter_Timer(m); }},
        // gamble
        {{"velmora", "btndouble", EventKind::Click},
         [](Velmora& m, Event&) { btndouble_Click(m); }},
        {{"velmora", "btndouble", EventKind::MouseUp},
         [](Velmora& m, Event&) { btndouble_MouseUp(m); }},
        {{"velmora", "cancelbet", EventKind::Click},
         [](Velmora& m, Event&) { cancelbet_Click(m); }},
        {{"velmora", "betred", EventKind::Click}, [](Velmora& m, Event&) { betred_Click(m); }},
        {{"velmora", "betblack", EventKind::Click}, [](Velmora& m, Event&) { betblack_Click(m); }},
        {{"velmora", "suitbet", EventKind::Click},
         [](Velmora& m, Event& e) { suitbet_Click(m, e.index); }},
        // The menu, the options plate and the help box.
        {{"velmora", "btnopenmenu", EventKind::MouseMove},
         [](Velmora& m, Event&) { btnopenmenu_MouseMove(m); }},
        {{"velmora", "btnopenmenu", EventKind::MouseUp},
         [](Velmora& m, Event&) { btnopenmenu_MouseUp(m); }},
        {{"velmora", "", EventKind::MouseMove}, [](Velmora& m, Event&) { Form_MouseMove(m); }},
        {{"velmora", "about", EventKind::Click}, [](Velmora& m, Event&) { about_Click(m); }},
        {{"velmora", "mnuviewpaytable", EventKind::Click},
         [](Velmora& m, Event&) { mnuviewpaytable_Click(m); }},
        {{"velmora", "btnhelp", EventKind::Click}, [](Velmora& m, Event&) { btnhelp_Click(m); }},
        {{"velmora", "btnoptions", EventKind::Click},
         [](Velmora& m, Event&) { btnoptions_Click(m); }},
        // The about box.
        {{"aboutvelmora", "", EventKind::Load},
         [](Velmora& m, Event&) { aboutvelmora::Form_Load(m); }},
        {{"aboutvelmora", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { aboutvelmora::Form_QueryUnload(m); }},
        {{"aboutvelmora", "cmdok", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdok_Click(m); }},
        {{"aboutvelmora", "cmdkorimba", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdkorimba_Click(m); }},
        {{"aboutvelmora", "cmdfeedback", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdfeedback_Click(m); }},
        // The pay-table window.
        {{"velmorapays", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { velmorapays::Form_QueryUnload(m); }},
        {{"velmorapays", "Command1", EventKind::Click},
         [](Velmora& m, Event&) { velmorapays::Command1_Click(m); }},
        // The options window.
        {{"velmoraoptions", "", EventKind::Load},
         [](Velmora& m, Event&) { velmoraoptions::Form_Load(m); }},
        {{"velmoraoptions", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { velmoraoptions::Form_QueryUnload(m); }},
        {{"velmoraoptions", "machine", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::machine_Click(m, e.index); }},
        {{"velmoraoptions", "player1", EventKind::KeyPress},
         [](Velmora& m, Event& e) { velmoraoptions::player1_KeyPress(m, e.keyAscii); }},
        {{"velmoraoptions", "Amtpayout", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::Amtpayout_Click(m, e.index); }},
        {{"velmoraoptions", "setspeed", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::setspeed_Click(m, e.index); }},
        {{"velmoraoptions", "sounds", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::sounds_Click(m, e.index); }},
        {{"velmoraoptions", "wincounter", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::wincounter_Click(m, e.index); }},
        {{"velmoraoptions", "btnokplayer", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::btnokplayer_Click(m); }},
        {{"velmoraoptions", "Btndeletedetails", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::Btndeletedetails_Click(m); }},
        {{"velmoraoptions", "cmdlargescreen", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::cmdlargescreen_Click(m); }},
        {{"velmoraoptions", "cmdorigonal", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::cmdorigonal_Click(m); }},
    };
    return t;
}

} // namespace

void dispatch(Velmora& m, Event& e) {
    const auto& t = table();
    auto it = t.find(Key{e.window, e.name, e.kind});
    if (it != t.end()) it->second(m, e);
}

namespace {

// Every pending-events point inside a running procedure (the draw's reset,
// the credit captions, a win band, the logo bell, the jackpot start, a card's
// peel frames and loss pause, a roll-up tick, the heartbeat, the bet press,
// the autoplay switch, a message box) is a door for anything from outside.
// One rule answers for all of them, first matching row wins; an empty window
// or name matches any. Events raised by the running procedure itself (a
// press, a load, an unload) are part of it and always run.
struct Rule {
    EventKind kind;
    std::string_view window;
    std::string_view name;
    AtPendingPoint action;
    bool repeatsOnly = false; // only a held key's repeats match
};
constexpr Rule kRules[] = {
    // A held key is one run of key presses, however often the window system
    // repeats it while it is down: a repeat is no press. It reaches none of
    // the main window's key handling, in a game, between games or with
    // nothing running, so a Space held through its game starts that one game
    // and nothing more, before or after it is let go.
    {EventKind::KeyPress, "velmora", "", AtPendingPoint::Never, true},
    // A tick that starts a game would play it inside the running one; after
    // it, it would start the next game ahead of the clicks made during this
    // one (Auto On/Off) and before the heartbeat has shown the tray. It
    // waits behind everything else, and presses nothing unless the heartbeat
    // has ticked since the last game ended (its timer ticks again on its own).
    {EventKind::Timer, "velmora", "tmrautospin", AtPendingPoint::StartsGame},
    {EventKind::Timer, "velmora", "Timerrespin", AtPendingPoint::StartsGame},
    // Presentation timers and the heartbeat tick at every pending-events
    // point, as the machine expects; they move no money but the jackpot
    // show's booking, which is its own procedure.
    {EventKind::Timer, "", "", AtPendingPoint::Run},
    // Typing a name moves no money, and the box needs its answer at once.
    {EventKind::KeyPress, "velmoraoptions", "player1", AtPendingPoint::Run},
    // Clicks wait as they wait for a busy window: run against a half-booked
    // game, bet or feature they would lose or make money. Then they run in
    // order if their control can still be reached, so none is lost.
    {EventKind::Click, "", "", AtPendingPoint::Hold},
    {EventKind::MouseDown, "", "", AtPendingPoint::Hold},
    // A press and its release are one gesture: the button that hid itself
    // on its mouse-down shows again on its mouse-up, which moves no money.
    {EventKind::MouseUp, "", "", AtPendingPoint::EndsItsPress},
    // The pointer's last place counts (the menu opens under it).
    {EventKind::MouseMove, "", "", AtPendingPoint::Hold},
    // Keys are refused while a game runs: Spaces typed during the game that a
    // Space started start nothing. Between games (the heartbeat's own point,
    // a bet press) a key waits until the procedure returns, so a Space pressed
    // there still starts its game; but only one key waits, as only one tick
    // of each timer does: keys mashed meanwhile build no backlog of games
    // that would play on after the player has stopped.
    {EventKind::KeyPress, "", "", AtPendingPoint::RefuseInGameWaitOnce},
    // The close box, a signal, the session's end: the money movement under
    // way finishes first; then the shut-down runs and nothing else.
    {EventKind::QueryUnload, "", "", AtPendingPoint::Hold},
    // The session's request to store the record waits for a whole record.
    {EventKind::Save, "", "", AtPendingPoint::Hold},
};

bool matches(std::string_view want, const std::string& have) {
    return want.empty() || want == have;
}

bool endsProgram(const Event& e) {
    return e.kind == EventKind::QueryUnload && e.window == "velmora";
}

struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
};

// The game starts: a press of SPIN and of the hidden start button.
bool startsGame(const Event& e) {
    return (e.kind == EventKind::Click && e.name == "btnstartall") ||
           (e.kind == EventKind::MouseDown && e.name == "btnspin");
}

} // namespace

AtPendingPoint ruleAtPendingPoint(const Event& e) {
    for (const Rule& r : kRules)
        if (r.kind == e.kind && matches(r.window, e.window) && matches(r.name, e.name) &&
            (!r.repeatsOnly || e.autoRepeat))
            return r.action;
    return AtPendingPoint::Hold;
}

bool EventGate::endsPress(const Event& e) const {
    return e.kind == EventKind::MouseUp && pressed_ && *pressed_ == pressOf(e);
}

bool EventGate::pressHeld(const Event& e) const {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        const Event& h = it->event;
        if ((h.kind == EventKind::MouseDown || h.kind == EventKind::MouseUp) &&
            pressOf(h) == pressOf(e))
            return h.kind == EventKind::MouseDown;
    }
    return false;
}

void EventGate::note(const Velmora& m, const Event& e, std::string_view what) const {
    if (!m.inputLog || e.fromCode || e.kind == EventKind::Timer || e.kind == EventKind::MouseMove)
        return;
    static const char* const kinds[] = {"Click",     "MouseDown",   "MouseUp",
                                        "MouseMove", "KeyPress",    "Timer",
                                        "Load",      "QueryUnload", "Save"};
    std::string line = kinds[static_cast<int>(e.kind)];
    line += ' ';
    if (e.kind == EventKind::KeyPress)
        line += std::to_string(e.keyAscii) + (e.autoRepeat ? " repeat" : "");
    else
        line += e.name.empty() ? e.window : e.name;
    line += ' ';
    line += what;
    line += m.gamerunning ? " in game " : " after game ";
    line += std::to_string(m.gamesStarted);
    m.note(line);
}

bool EventGate::hold(Velmora& m, Event& e, AtPendingPoint rule) {
    if (endsProgram(e)) {
        if (!ending_) ending_ = e;
        e.cancel = true; // the window stays until the shut-down runs
        // A message box waiting for the player would hold the ending up.
        m.face.closeModalBoxes();
        return true;
    }
    if (e.kind == EventKind::QueryUnload) e.cancel = true;
    if (rule == AtPendingPoint::StartsGame) {
        for (const Held& h : heldStarts_)
            if (h.event.name == e.name) return false; // one tick is enough
        heldStarts_.push_back({e});
        return true;
    }
    for (const Held& h : held_) {
        if (e.kind == EventKind::Timer && h.event.kind == EventKind::Timer &&
            h.event.name == e.name)
            return false;
        if (rule == AtPendingPoint::RefuseInGameWaitOnce && h.event.kind == e.kind)
            return false; // one key waits already
    }
    if (e.kind == EventKind::MouseMove)
        std::erase_if(held_, [](const Held& h) { return h.event.kind == EventKind::MouseMove; });
    held_.push_back({e, e.kind == EventKind::MouseUp && pressHeld(e)});
    return true;
}

void EventGate::run(Velmora& m, Event& e) {
    if (!e.fromCode && e.kind == EventKind::MouseDown) pressed_ = pressOf(e);
    if (endsPress(e)) pressed_.reset();
    if (e.kind == EventKind::Timer && e.name == "Tmrtick") heartbeatSinceGame_ = true;
    {
        Depth d(depth_);
        dispatch(m, e);
    }
    if (startsGame(e)) heartbeatSinceGame_ = false;
}

void EventGate::deliver(Velmora& m, Event& e) {
    const AtPendingPoint rule = ruleAtPendingPoint(e);
    if (rule == AtPendingPoint::Never && !e.fromCode) {
        note(m, e, "arrives, refused");
        if (e.kind == EventKind::KeyPress) e.keyAscii = 0;
        return;
    }
    if (depth_ > 0 && !e.fromCode) {
        switch (rule) {
        case AtPendingPoint::EndsItsPress:
            // Its mouse-down has run: the mouse-up follows at once.
            if (endsPress(e)) break;
            note(m, e, hold(m, e, rule) ? "arrives, held" : "arrives, dropped");
            return;
        case AtPendingPoint::RefuseInGameWaitOnce:
            if (!m.gamerunning) {
                const bool held = hold(m, e, rule);
                note(m, e, held ? "arrives, held" : "arrives, dropped");
                if (!held && e.kind == EventKind::KeyPress) e.keyAscii = 0;
                return;
            }
            [[fallthrough]];
        case AtPendingPoint::Refuse:
        case AtPendingPoint::Never:
            note(m, e, "arrives, refused");
            if (e.kind == EventKind::KeyPress) e.keyAscii = 0;
            return;
        case AtPendingPoint::Hold:
        case AtPendingPoint::StartsGame:
            note(m, e, hold(m, e, rule) ? "arrives, held" : "arrives, dropped");
            return;
        case AtPendingPoint::Run:
            break;
        }
    }
    // The same tick outside any procedure (it fell due while the reels
    // turned) presses nothing until the heartbeat has shown the tray since
    // the last game; the timer's next tick decides.
    if (depth_ == 0 && !e.fromCode && rule == AtPendingPoint::StartsGame && !heartbeatSinceGame_)
        return;
    note(m, e, "arrives, runs");
    try {
        run(m, e);
        if (depth_ == 0) runHeld(m);
    } catch (...) {
        // The program ended: nothing held runs.
        if (depth_ == 0) {
            held_.clear();
            heldStarts_.clear();
            ending_.reset();
        }
        throw;
    }
}

void EventGate::atPendingPoint(Velmora& m) {
    // A held press now running reached its first pending point: its release,
    // held right behind it, came before anything that arrives now, so the
    // button shows again before the next press looks for it.
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return h.endsHeldPress && endsPress(h.event);
    });
    if (it == held_.end()) return;
    Event e = it->event;
    held_.erase(it);
    run(m, e);
}

void EventGate::runHeld(Velmora& m) {
    for (;;) {
        if (ending_) {
            held_.clear();
            heldStarts_.clear();
            Event e = *std::exchange(ending_, std::nullopt);
            e.cancel = false;
            Depth d(depth_);
            dispatch(m, e);
            continue;
        }
        if (!held_.empty()) {
            const Held h = held_.front();
            held_.pop_front();
            Event e = h.event;
            if (h.endsHeldPress) {
                // It goes with its mouse-down: shown if that ran, else dropped.
                if (endsPress(e)) run(m, e);
                continue;
            }
            if (e.kind == EventKind::Timer ? !m.face.timerEnabled(e.name) : !m.face.reachable(e)) {
                if (e.kind == EventKind::MouseDown && pressed_ == pressOf(e)) pressed_.reset();
                note(m, e, "held, dropped");
                continue;
            }
            note(m, e, "held, runs");
            if (e.kind == EventKind::QueryUnload) {
                // A secondary window's close box: the window was kept, so close
                // it now as its own unload would.
                Depth d(depth_);
                m.face.unloadWindow(e.window);
                continue;
            }
            run(m, e);
            continue;
        }
        if (!heldStarts_.empty()) {
            Event e = heldStarts_.front().event;
            heldStarts_.pop_front();
            // A game ran while it waited, or the heartbeat has not shown the
            // tray since: the timer's next tick decides.
            if (heartbeatSinceGame_ && m.face.timerEnabled(e.name)) run(m, e);
            continue;
        }
        return;
    }
}

} // namespace velmora
