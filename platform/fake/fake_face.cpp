/*
 * Implements the Face interface without a window system: controls live in a map keyed by name and
 * index, every change is written to a journal, and time is a counter that only sleep, advance and
 * open message boxes move. Timers tick at pending points (processEvents, message boxes) and during
 * advance, earliest first with ties going to the timer named first, and never inside a tick of the
 * same run. Driver calls such as click, key or closeBox either deliver at once through topLevel or
 * wait in a queue that deliverQueued drains after the due timers, dropping what a modal box, a
 * disabled control or a hidden control would block. endProgram marks the face ended, switches
 * every timer off and throws ProgramEnded, which the driver entry points and advance catch.
 */
#include "platform/fake/fake_face.hpp"

#include <algorithm>
#include <limits>

namespace velmora::fake {

// A null journal sends entries to the face's own journal. The main window exists as a window from
// the start, so windowOf and canReach always have somewhere to end.
FakeFace::FakeFace(Journal* journal) : journal_(journal ? journal : &ownJournal_) {
    ControlState window;
    window.isWindow = true;
    controls_[{"velmora", 0}] = window;
}

// Gives "suitbet(3)" for index 3; index 0 adds nothing, so element 0 of an array logs under the
// bare name.
std::string FakeFace::label(Ctl c) {
    std::string s(c.name);
    if (c.index != 0) s += "(" + std::to_string(c.index) + ")";
    return s;
}

void FakeFace::log(std::string entry) {
    journal_->add(std::move(entry));
}

// at creates a default state on first touch; the getters use state instead, so reading an unknown
// control creates nothing and yields visible, enabled, empty text and position 0.
ControlState& FakeFace::at(Ctl c) {
    return controls_[{std::string(c.name), c.index}];
}

const ControlState* FakeFace::state(Ctl c) const {
    auto it = controls_.find({std::string(c.name), c.index});
    return it == controls_.end() ? nullptr : &it->second;
}

void FakeFace::define(Ctl c, ControlState s) {
    at(c) = std::move(s);
}

// Creating the timer here fixes its tie-break order; it starts switched off whatever it was
// before.
void FakeFace::defineTimer(std::string_view name, int intervalMs) {
    TimerState& t = timer(name);
    t.interval = intervalMs;
    t.enabled = false;
}

// order counts timers in the order they are first named; nextDueTimer breaks equal due times with
// it.
FakeFace::TimerState& FakeFace::timer(std::string_view name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) {
        it = timers_.emplace(std::string(name), TimerState{}).first;
        it->second.order = timerOrder_++;
    }
    return it->second;
}

void FakeFace::setVisible(Ctl c, bool v) {
    at(c).visible = v;
    // A pressed control that hides loses the mouse grab, as a Qt item does.
    if (!v && pressed_ && pressed_->control == Key{std::string(c.name), c.index})
        pressed_->grabbed = false;
    log((v ? "show " : "hide ") + label(c));
}
bool FakeFace::visible(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->visible : true;
}
void FakeFace::setEnabled(Ctl c, bool e) {
    at(c).enabled = e;
    log((e ? "enable " : "disable ") + label(c));
}
bool FakeFace::enabled(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->enabled : true;
}
void FakeFace::setCaption(Ctl c, std::string_view text) {
    at(c).caption = std::string(text);
    log("caption " + label(c) + "=" + std::string(text));
}
std::string FakeFace::caption(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->caption : std::string();
}
void FakeFace::setText(Ctl c, std::string_view text) {
    at(c).text = std::string(text);
    log("text " + label(c) + "=" + std::string(text));
}
std::string FakeFace::text(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->text : std::string();
}
void FakeFace::setPicture(Ctl c, std::string_view list, int n) {
    ControlState& s = at(c);
    // A picture number of 0 or below clears the list name, and the base is dropped, so an overlay
    // does not survive a plain picture.
    s.pictureList = n > 0 ? std::string(list) : std::string();
    s.picture = n;
    s.pictureBase = 0;
    log("picture " + label(c) + "=" + std::string(list) + ":" + std::to_string(n));
}
void FakeFace::setPictureOver(Ctl c, std::string_view list, int base, int over) {
    ControlState& s = at(c);
    s.pictureList = std::string(list);
    s.picture = over;
    s.pictureBase = base;
    log("picture " + label(c) + "=" + std::string(list) + ":" + std::to_string(over) + "/" +
        std::to_string(base));
}
void FakeFace::move(Ctl c, int l, int t) {
    ControlState& s = at(c);
    s.left = l;
    s.top = t;
    log("move " + label(c) + "=" + std::to_string(l) + "," + std::to_string(t));
}
int FakeFace::left(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->left : 0;
}
int FakeFace::top(Ctl c) const {
    const ControlState* s = state(c);
    return s ? s->top : 0;
}

// Only switching an off timer on schedules it: its first tick falls one interval from now, at
// least 1 ms, and its generation moves on. Enabling a running timer keeps its old due time.
void FakeFace::setTimerEnabled(std::string_view name, bool e) {
    TimerState& t = timer(name);
    if (e && !t.enabled) {
        t.nextDue = now_ + std::max(t.interval, 1);
        ++t.generation;
    }
    if (e != t.enabled) log(std::string("timer ") + std::string(name) + (e ? " on" : " off"));
    t.enabled = e;
}
bool FakeFace::timerEnabled(std::string_view name) const {
    auto it = timers_.find(name);
    return it != timers_.end() && it->second.enabled;
}
void FakeFace::setTimerInterval(std::string_view name, int ms) {
    TimerState& t = timer(name);
    t.interval = ms;
    // A new interval restarts a running timer, as QTimer::setInterval does.
    if (t.enabled) {
        t.nextDue = now_ + std::max(ms, 1);
        ++t.generation;
    }
}
int FakeFace::timerInterval(std::string_view name) const {
    auto it = timers_.find(name);
    return it == timers_.end() ? 0 : it->second.interval;
}

// An exact index-0 entry wins; otherwise lower_bound from the smallest int finds the
// lowest-indexed member of that name, if any.
const ControlState* FakeFace::containerState(const std::string& name) const {
    if (const ControlState* s = state(Ctl{name, 0})) return s;
    // A container that is a member of a control array.
    auto it = controls_.lower_bound({name, std::numeric_limits<int>::min()});
    return it != controls_.end() && it->first.first == name ? &it->second : nullptr;
}

// Follows container names until a window; an unknown control, an empty container or 16 steps
// without a window all answer the main window.
std::string FakeFace::windowOf(Ctl c) const {
    std::string name(c.name);
    const ControlState* s = state(c);
    for (int guard = 0; guard < 16; ++guard) {
        if (!s) return "velmora";
        if (s->isWindow) return name;
        if (s->container.empty()) return "velmora";
        name = s->container;
        s = containerState(name);
    }
    return "velmora";
}

// Each link of the container chain must be enabled, and each one that is not a window must be
// visible. A broken chain, or 16 steps, falls back to whether the main window is enabled.
bool FakeFace::canReach(Ctl c) const {
    std::string name(c.name);
    const ControlState* s = state(c);
    for (int guard = 0; guard < 16; ++guard) {
        if (!s) break;
        if (!s->enabled) return false;
        if (!s->visible && !s->isWindow) return false;
        if (s->isWindow) return true;
        name = s->container.empty() ? "velmora" : s->container;
        s = containerState(name);
    }
    return enabled(Ctl{"velmora"});
}

// depth_ counts nested deliveries and is restored before an exception, such as ProgramEnded,
// leaves. Without a sink the event is dropped.
void FakeFace::deliver(Event& e) {
    if (!sink_) return;
    ++depth_;
    try {
        sink_->onEvent(e);
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
}

// Delivered at once, marked fromCode, without checking whether the control can be reached.
void FakeFace::press(Ctl c) {
    log("press " + label(c));
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Click;
    e.window = windowOf(c);
    e.name = std::string(c.name);
    e.index = c.index;
    deliver(e);
}

// A group is every option control with the same name in the same container; the chosen one is set
// after the others are cleared.
void FakeFace::markChosen(Ctl c) {
    ControlState* s = nullptr;
    auto it = controls_.find({std::string(c.name), c.index});
    if (it != controls_.end()) s = &it->second;
    if (!s || !s->option) return;
    for (auto& [key, other] : controls_)
        if (key.first == c.name && other.option && other.container == s->container)
            other.chosen = false;
    s->chosen = true;
}

void FakeFace::choose(Ctl c) {
    log("choose " + label(c));
    markChosen(c);
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Click;
    e.window = windowOf(c);
    e.name = std::string(c.name);
    e.index = c.index;
    deliver(e);
}

// A timer whose current generation is already ticking is skipped, so a handler that runs a pending
// point cannot re-enter its own tick; a timer restarted inside its tick has a new generation and
// can tick again.
std::optional<std::string> FakeFace::nextDueTimer(std::int64_t until) const {
    const std::string* best = nullptr;
    const TimerState* bestState = nullptr;
    for (const auto& [name, t] : timers_) {
        if (!t.enabled || t.nextDue > until) continue;
        if (t.running && t.runningGeneration == t.generation) continue;
        if (!bestState || t.nextDue < bestState->nextDue ||
            (t.nextDue == bestState->nextDue && t.order < bestState->order)) {
            best = &name;
            bestState = &t;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

// With interval 100, nextDue 1000 and now 1350, the loop steps through 1100, 1200 and 1300 to
// 1400: one tick is delivered and the next falls at 1400.
void FakeFace::fire(const std::string& name) {
    TimerState& t = timer(name);
    // Missed intervals collapse into this one tick.
    const std::int64_t step = std::max(t.interval, 1);
    while (t.nextDue <= now_) t.nextDue += step;
    // A tick inside a tick of a restarted timer leaves the outer one running.
    const bool wasRunning = t.running;
    const int wasGeneration = t.runningGeneration;
    t.running = true;
    t.runningGeneration = t.generation;
    Event e;
    e.kind = EventKind::Timer;
    e.name = name;
    auto restore = [&] {
        TimerState& after = timer(name);
        after.running = wasRunning;
        after.runningGeneration = wasGeneration;
    };
    try {
        deliver(e);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// The serial lets deliverQueued stop at events queued while it drains.
void FakeFace::queue(Event e, Source source) {
    queued_.push_back({std::move(e), source, queueSerial_++});
}

// The recorded press sends the matching mouse-up to this control wherever the button is released.
void FakeFace::deliverInput(Event& e) {
    if (e.kind == EventKind::MouseDown) pressed_ = Press{{e.name, e.index}, e.window};
    deliver(e);
}

// Without a recorded press the mouse-up goes to the named control only if it can be reached or
// hiddenToo is set. With one, it goes to the pressed control, and a click follows only if that
// control still holds the grab, can be reached and the program has not ended.
void FakeFace::releaseTo(Event& up, bool hiddenToo) {
    if (!pressed_) {
        if (hiddenToo || canReach(Ctl{up.name, up.index})) deliver(up);
        return;
    }
    const Press p = *std::exchange(pressed_, std::nullopt);
    up.name = p.control.first;
    up.index = p.control.second;
    up.window = p.window;
    deliver(up);
    // Released on the control that kept the grab: Qt clicks it too.
    if (p.grabbed && !ended_ && canReach(Ctl{up.name, up.index})) {
        Event click = up;
        click.kind = EventKind::Click;
        markChosen(Ctl{click.name, click.index});
        deliver(click);
    }
}

void FakeFace::deliverQueued() {
    // Events that handlers queue during this drain wait for the next pending point instead of
    // running here.
    const std::int64_t upTo = queueSerial_;
    while (!queued_.empty() && queued_.front().serial < upTo) {
        if (ended_) return;
        Queued q = std::move(queued_.front());
        queued_.pop_front();
        Event& e = q.event;
        switch (q.source) {
        case Source::Signal:
        case Source::Save:
            // Not window input: a modal box does not keep it out.
            deliver(e);
            continue;
        case Source::CloseBox:
            // A window blocked by a modal box ignores its close box.
            if (messageBoxOpen() || !state(Ctl{e.window})) continue;
            unload(e.window, false);
            continue;
        case Source::Input:
            break;
        }
        // A modal box takes all input; what was meant for the windows behind
        // it is dropped.
        if (messageBoxOpen()) {
            log("blocked " + e.name);
            continue;
        }
        // Keys go to the main window's key preview, so they need preview on and the main window
        // enabled; other input needs its control reachable.
        if (e.kind == EventKind::KeyPress) {
            if (!keyPreview_ || !enabled(Ctl{"velmora"})) continue;
        } else if (e.kind == EventKind::MouseUp) {
            releaseTo(e, false);
            continue;
        } else if (!canReach(Ctl{e.name, e.index})) {
            continue;
        }
        deliverInput(e);
    }
}

// The loop stops at the first timer that comes round a second time, as when a handler sleeps past
// its next due time, so one pending point cannot tick forever.
void FakeFace::fireDueOnce() {
    // Each due timer ticks at most once per point.
    std::vector<std::string> fired;
    while (auto name = nextDueTimer(now_)) {
        if (std::find(fired.begin(), fired.end(), *name) != fired.end()) break;
        fired.push_back(*name);
        fire(*name);
    }
}

// The ordinal numbers every pending point in order; the hook sees it before the sink is told.
void FakeFace::pendingPoint(PendingPoint kind) {
    const std::int64_t ordinal = pendingPoints_++;
    if (hook_) hook_(*this, ordinal, kind);
    if (sink_ && !ended_) sink_->onPendingPoint();
    // As Qt's event loop: the timers that fell due while the caller was busy
    // tick first, then the input queued meanwhile arrives.
    fireDueOnce();
    queueDueRepeats();
    deliverQueued();
}

// Each repeat due by now is queued as an autoRepeat key, stepping by the repeat interval, so a
// long sleep queues several at once.
void FakeFace::queueDueRepeats() {
    while (heldKey_ && heldKey_->nextRepeat <= now_) {
        Event e;
        e.kind = EventKind::KeyPress;
        e.keyAscii = heldKey_->ascii;
        e.autoRepeat = true;
        queue(e);
        heldKey_->nextRepeat += kRepeatIntervalMs;
    }
}

void FakeFace::processEvents() {
    ++processEventsCalls_;
    pendingPoint(PendingPoint::ProcessEvents);
}

// Only the clock moves: timers and input that fall due meanwhile wait for the next pending point.
void FakeFace::sleep(int ms) {
    log("sleep " + std::to_string(ms));
    now_ += ms;
    sleptMs_ += ms;
}

// What is due now runs first; then the clock jumps to each next tick or key repeat up to the
// target, with queued input after each. A repeat due strictly before the next tick goes first; on
// a tie the timer ticks first.
void FakeFace::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    try {
        fireDueOnce();
        queueDueRepeats();
        deliverQueued();
        for (;;) {
            const auto name = nextDueTimer(target);
            // A held key's repeat due before the next tick arrives first.
            if (heldKey_ && heldKey_->nextRepeat <= target &&
                (!name || heldKey_->nextRepeat < timer(*name).nextDue)) {
                now_ = std::max(now_, heldKey_->nextRepeat);
                queueDueRepeats();
                deliverQueued();
                continue;
            }
            if (!name) break;
            now_ = std::max(now_, timer(*name).nextDue);
            fire(*name);
            deliverQueued();
        }
    } catch (const ProgramEnded&) { return; }
    now_ = std::max(now_, target);
}

namespace {
// The window stays the default main window; the callers that name a control set it from windowOf.
Event inputEvent(EventKind kind, Ctl c, int button) {
    Event e;
    e.kind = kind;
    e.name = std::string(c.name);
    e.index = c.index;
    e.button = button;
    return e;
}
} // namespace

// Here a mouse-up reaches its control even if hidden, unlike a queued one; an ending inside stops
// the call quietly.
void FakeFace::topLevel(Event e, bool thenQueued) {
    try {
        if (e.kind == EventKind::MouseUp)
            releaseTo(e, true);
        else if (e.kind == EventKind::MouseDown)
            deliverInput(e);
        else
            deliver(e);
        if (thenQueued) deliverQueued();
    } catch (const ProgramEnded&) {}
}

void FakeFace::controlInput(EventKind kind, Ctl c, int button) {
    Event e = inputEvent(kind, c, button);
    e.window = windowOf(c);
    // A mouse move leaves the queue for the next pending point; every other kind drains it
    // afterwards.
    topLevel(e, kind != EventKind::MouseMove);
}

void FakeFace::click(Ctl c) {
    if (ended_ || !canReach(c)) return;
    markChosen(c);
    controlInput(EventKind::Click, c, 1);
}
void FakeFace::mouseDown(Ctl c, int button) {
    if (ended_ || !canReach(c)) return;
    controlInput(EventKind::MouseDown, c, button);
}
void FakeFace::mouseUp(Ctl c, int button) {
    // A control that hid itself on mouse-down still gets its mouse-up.
    if (ended_) return;
    controlInput(EventKind::MouseUp, c, button);
}
// Going through the queue puts the press behind input already waiting and applies the queued rules
// to both halves.
void FakeFace::tap(Ctl c, int button) {
    if (ended_ || !canReach(c)) return;
    queueTap(c, button);
    try {
        deliverQueued();
    } catch (const ProgramEnded&) {}
}
void FakeFace::mouseMove(Ctl c) {
    if (ended_ || !canReach(c)) return;
    controlInput(EventKind::MouseMove, c, 0);
}
void FakeFace::key(int ascii) {
    if (ended_ || !keyPreview_ || !enabled(Ctl{"velmora"})) return;
    Event e;
    e.kind = EventKind::KeyPress;
    e.keyAscii = ascii;
    topLevel(e, true);
}
// The first press arrives now; repeats start one repeat delay later and then follow at the repeat
// interval.
void FakeFace::holdKey(int ascii) {
    heldKey_ = HeldKey{ascii, now_ + kRepeatDelayMs};
    key(ascii);
}
// Repeats that fell due before the release are still queued and delivered.
void FakeFace::releaseKey() {
    queueDueRepeats();
    heldKey_.reset();
    try {
        deliverQueued();
    } catch (const ProgramEnded&) {}
}
// The handler may change keyAscii; 0 swallows the key, otherwise the resulting character is
// appended to the control's text, and only if the control already has a state.
void FakeFace::type(Ctl c, int ascii) {
    if (ended_ || !canReach(c)) return;
    Event e = inputEvent(EventKind::KeyPress, c, 0);
    e.window = windowOf(c);
    e.keyAscii = ascii;
    try {
        deliver(e);
        if (e.keyAscii != 0 && state(c)) at(c).text += static_cast<char>(e.keyAscii);
        deliverQueued();
    } catch (const ProgramEnded&) {}
}
void FakeFace::type(Ctl c, std::string_view text) {
    for (char ch : text) type(c, static_cast<unsigned char>(ch));
}
// A close box on an unknown window does nothing; otherwise the window's QueryUnload runs at once
// as a player's action.
void FakeFace::closeBox(std::string_view window) {
    if (ended_ || !state(Ctl{window})) return;
    try {
        unload(window, false);
        deliverQueued();
    } catch (const ProgramEnded&) {}
}
void FakeFace::signal() {
    if (ended_) return;
    Event e;
    e.kind = EventKind::QueryUnload;
    topLevel(e, true);
}
void FakeFace::save() {
    if (ended_) return;
    Event e;
    e.kind = EventKind::Save;
    topLevel(e, true);
}
void FakeFace::queueClick(Ctl c) {
    Event e = inputEvent(EventKind::Click, c, 1);
    e.window = windowOf(c);
    queue(e);
}
void FakeFace::queueMouseDown(Ctl c, int button) {
    Event e = inputEvent(EventKind::MouseDown, c, button);
    e.window = windowOf(c);
    queue(e);
}
void FakeFace::queueMouseUp(Ctl c, int button) {
    Event e = inputEvent(EventKind::MouseUp, c, button);
    e.window = windowOf(c);
    queue(e);
}
void FakeFace::queueTap(Ctl c, int button) {
    queueMouseDown(c, button);
    queueMouseUp(c, button);
}
void FakeFace::queueMouseMove(Ctl c) {
    Event e = inputEvent(EventKind::MouseMove, c, 0);
    e.window = windowOf(c);
    queue(e);
}
void FakeFace::queueKey(int ascii) {
    Event e;
    e.kind = EventKind::KeyPress;
    e.keyAscii = ascii;
    queue(e);
}
void FakeFace::queueCloseBox(std::string_view window) {
    Event e;
    e.kind = EventKind::QueryUnload;
    e.window = std::string(window);
    queue(e, Source::CloseBox);
}
void FakeFace::queueSignal() {
    Event e;
    e.kind = EventKind::QueryUnload;
    queue(e, Source::Signal);
}
void FakeFace::queueSave() {
    Event e;
    e.kind = EventKind::Save;
    queue(e, Source::Save);
}

// Scripted answers are used one per box in order; an answer's own openMs, when 0 or more, replaces
// the default time the box stays open.
MsgResult FakeFace::messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                               std::string_view title) {
    messageBoxes_.push_back({std::string(text), icon, buttons, std::string(title)});
    log("msgbox " + std::string(title) + ": " + std::string(text));
    // The close button's answer.
    const MsgResult closed = buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    MsgResult answer = closed;
    int openMs = boxOpenMs_;
    if (!answers_.empty()) {
        answer = answers_.front().result;
        if (answers_.front().openMs >= 0) openMs = answers_.front().openMs;
        answers_.erase(answers_.begin());
    }

    // The box's own loop, as exec() runs it: timers tick and endings arrive
    // while the player reads; input to the windows behind it is dropped.
    const std::size_t box = openBoxes_.size();
    openBoxes_.push_back(false);
    auto isClosed = [&] { return openBoxes_[box]; };
    try {
        pendingPoint(PendingPoint::MessageBox);
        // A negative open time counts as 0, so the box answers after one pending point.
        const std::int64_t answerAt = now_ + std::max(openMs, 0);
        // Timers due before the answer time tick while the box is open; when none are left the
        // clock moves to the answer time.
        while (!isClosed() && !ended_) {
            auto name = nextDueTimer(answerAt);
            if (!name) {
                now_ = std::max(now_, answerAt);
                break;
            }
            now_ = std::max(now_, timer(*name).nextDue);
            fire(*name);
            deliverQueued();
        }
    } catch (...) {
        // Dropping to this box's depth also removes any box opened inside it.
        openBoxes_.resize(box);
        throw;
    }
    const bool closedByCode = isClosed();
    openBoxes_.resize(box);
    if (closedByCode) {
        log("msgbox closed");
        return closed;
    }
    return answer;
}

void FakeFace::closeModalBoxes() {
    for (std::size_t i = 0; i < openBoxes_.size(); ++i) openBoxes_[i] = true;
}

// Decides from the current state whether held-back input would still arrive: mouse input by the
// control's reachability, a key by its control or the key preview, a close by whether its window
// still exists.
bool FakeFace::reachable(const Event& e) const {
    switch (e.kind) {
    case EventKind::Click:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
    case EventKind::MouseMove:
        return canReach(Ctl{e.name, e.index});
    case EventKind::KeyPress:
        if (!e.name.empty()) return canReach(Ctl{e.name, e.index});
        return keyPreview_ && enabled(Ctl{"velmora"});
    case EventKind::QueryUnload:
        return state(Ctl{e.window}) != nullptr; // the window is still there
    default:
        return true;
    }
}

void FakeFace::setKeyPreview(bool on) {
    if (on != keyPreview_) log(std::string("keypreview ") + (on ? "on" : "off"));
    keyPreview_ = on;
}
void FakeFace::refresh() {
    log("refresh");
}
void FakeFace::loadWindow(std::string_view w) {
    if (designer_) designer_(*this, w);
    ControlState& s = at(Ctl{w});
    s.isWindow = true;
    log("load " + std::string(w));
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Load;
    e.window = std::string(w);
    deliver(e);
}
void FakeFace::showWindow(std::string_view w) {
    ControlState& s = at(Ctl{w});
    s.isWindow = true;
    s.visible = true;
    log("showwindow " + std::string(w));
}
void FakeFace::unloadWindow(std::string_view w) {
    unload(w, true);
}
// The window's QueryUnload runs first, and setting cancel keeps everything. Unloading the main
// window removes only its own entry, because windowOf names the main window for every control
// without another window.
void FakeFace::unload(std::string_view w, bool fromCode) {
    Event e;
    e.fromCode = fromCode;
    e.kind = EventKind::QueryUnload;
    e.window = std::string(w);
    deliver(e);
    if (e.cancel) return;
    log("unload " + std::string(w));
    // The window and its controls are destroyed; the next load starts anew.
    std::vector<Key> gone;
    for (const auto& [key, st] : controls_)
        if (key.first == w || (w != "velmora" && windowOf(Ctl{key.first, key.second}) == w))
            gone.push_back(key);
    for (const Key& key : gone) {
        // Focus on a removed control is cleared.
        if (label(Ctl{key.first, key.second}) == focus_) focus_.clear();
        controls_.erase(key);
    }
}
void FakeFace::moveWindow(std::string_view w, int l, int t) {
    ControlState& s = at(Ctl{w});
    s.left = l;
    s.top = t;
    log("movewindow " + std::string(w) + "=" + std::to_string(l) + "," + std::to_string(t));
}
void FakeFace::setWindowHeight(std::string_view w, int twips) {
    at(Ctl{w}).height = twips;
    log("windowheight " + std::string(w) + "=" + std::to_string(twips));
}
void FakeFace::setFocus(Ctl c) {
    focus_ = label(c);
    log("focus " + focus_);
}
void FakeFace::setHourglass(bool on) {
    hourglass_ = on;
}
// Timers are switched off before the throw so nothing ticks after the ending.
void FakeFace::endProgram() {
    ended_ = true;
    log("end");
    for (auto& [name, t] : timers_) t.enabled = false;
    throw ProgramEnded{};
}

} // namespace velmora::fake
