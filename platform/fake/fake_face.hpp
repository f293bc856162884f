// A headless face on a virtual clock. It records every control's state and
// runs timer ticks only at the top level (advance) or at a pending-events
// point, as the real event loop does. Where the machine can tell, it behaves
// as Qt does: a message box runs a nested loop, input to the windows it
// blocks is dropped, and a timer restarted inside its own tick can tick again
// inside it.
#pragma once

#include "platform/face.hpp"
#include "platform/fake/journal.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::fake {

struct ControlState {
    bool visible = true;
    bool enabled = true;
    std::string caption;
    std::string text;
    std::string pictureList; // empty: no picture
    int picture = 0;
    int pictureBase = 0; // set when a picture is drawn over another
    int left = 0;
    int top = 0;
    std::string container; // empty: the window itself
    bool isWindow = false;
    bool option = false; // an option button: choosing it clears the others of its name
    bool chosen = false;
    int height = 0; // windows: outer height in twips, once set
};

struct MessageBoxCall {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
    std::string title;
};

using ProgramEnded = ProgramEndedSignal;

// Where waiting events run inside a procedure.
enum class PendingPoint { ProcessEvents, MessageBox };

class FakeFace final : public Face {
  public:
    explicit FakeFace(Journal* journal = nullptr);

    // --- Face ---
    void setEventSink(EventSink* sink) override { sink_ = sink; }
    void setVisible(Ctl c, bool v) override;
    bool visible(Ctl c) const override;
    void setEnabled(Ctl c, bool e) override;
    bool enabled(Ctl c) const override;
    void setCaption(Ctl c, std::string_view s) override;
    std::string caption(Ctl c) const override;
    void setText(Ctl c, std::string_view s) override;
    std::string text(Ctl c) const override;
    void setPicture(Ctl c, std::string_view list, int n) override;
    void setPictureOver(Ctl c, std::string_view list, int base, int over) override;
    void move(Ctl c, int left, int top) override;
    int left(Ctl c) const override;
    int top(Ctl c) const override;
    void setTimerEnabled(std::string_view t, bool e) override;
    bool timerEnabled(std::string_view t) const override;
    void setTimerInterval(std::string_view t, int ms) override;
    int timerInterval(std::string_view t) const override;
    void press(Ctl c) override;
    void choose(Ctl c) override;
    void processEvents() override;
    void sleep(int ms) override;
    MsgResult messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                         std::string_view title) override;
    void setKeyPreview(bool on) override;
    bool keyPreview() const override { return keyPreview_; }
    void refresh() override;
    void loadWindow(std::string_view w) override;
    void showWindow(std::string_view w) override;
    void unloadWindow(std::string_view w) override;
    void moveWindow(std::string_view w, int left, int top) override;
    void setWindowHeight(std::string_view w, int twips) override;
    void setFocus(Ctl c) override;
    void setHourglass(bool on) override;
    bool reachable(const Event& e) const override;
    void closeModalBoxes() override;
    void endProgram() override;

    // --- test side ---
    // Virtual time in ms.
    std::int64_t now() const { return now_; }
    // Moves the clock, running due timer ticks in order at the top level.
    void advance(std::int64_t ms);
    // A player's input at the top level; dropped when the control cannot be
    // reached (hidden, disabled, or in a hidden or disabled container).
    void click(Ctl c);
    void mouseDown(Ctl c, int button = 1);
    // The release reaches the control that took the mouse-down, hidden or
    // not (c names it); as in Qt, it also clicks that control when it kept
    // its mouse grab: it was not hidden since and can still be reached. With
    // no press under way it reaches c, hidden or not.
    void mouseUp(Ctl c, int button = 1);
    // Press and release arriving together (a touchpad tap): the release waits
    // in the queue and arrives at the mouse-down's first pending-events
    // point, or right after it.
    void tap(Ctl c, int button = 1);
    void mouseMove(Ctl c);
    void key(int ascii);
    // A key held down, as the X server repeats it (its default: the first
    // repeat 660 ms after the press, then one every 40 ms). Each repeat is a
    // key press flagged as a repeat, queued when it falls due and arriving at
    // the next pending-events point or top-level step, as Qt delivers it.
    static constexpr int kRepeatDelayMs = 660;
    static constexpr int kRepeatIntervalMs = 40;
    void holdKey(int ascii);
    // The held key is let go: the repeats that fell due before still arrive.
    void releaseKey();
    bool keyHeld() const { return heldKey_.has_value(); }
    // A key typed into a text box: its handler may change or swallow it;
    // what is left is added to the box's text.
    void type(Ctl c, int ascii);
    void type(Ctl c, std::string_view text);
    // The window's close box.
    void closeBox(std::string_view window);
    // SIGTERM, SIGINT or SIGHUP: the program delivers them through the event
    // loop as an unload of the main window that no procedure asked for.
    void signal();
    // The desktop session asks for the record to be stored.
    void save();
    // The same input, waiting for the next pending-events point (or the next
    // top-level call that delivers queued input).
    void queueClick(Ctl c);
    void queueMouseDown(Ctl c, int button = 1);
    void queueMouseUp(Ctl c, int button = 1);
    void queueTap(Ctl c, int button = 1);
    void queueMouseMove(Ctl c);
    void queueKey(int ascii);
    void queueCloseBox(std::string_view window);
    void queueSignal();
    void queueSave();
    // Called at every pending-events point, before its waiting events run,
    // with the number of points passed before it: a test queues input there
    // to arrive at exactly that point.
    using PendingHook = std::function<void(FakeFace&, std::int64_t ordinal, PendingPoint)>;
    void setPendingHook(PendingHook hook) { hook_ = std::move(hook); }
    std::int64_t pendingPoints() const { return pendingPoints_; }

    // Answers for the next message boxes; Ok or No when none is queued. A box
    // stays open for `openMs` of virtual time (the default when negative)
    // before it is answered; meanwhile its loop runs timers and endings.
    void answerNextMessageBox(MsgResult r, int openMs = -1) { answers_.push_back({r, openMs}); }
    // How long a box without its own time stays open; 0 (the default): the
    // box processes pending events once and is answered at once.
    void setMessageBoxOpenMs(int ms) { boxOpenMs_ = ms; }
    // True while a message box is open.
    bool messageBoxOpen() const { return !openBoxes_.empty(); }
    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }

    // Designed start state of a control (from the layout).
    void define(Ctl c, ControlState state);
    // Applies a window's designed controls each time it is loaded.
    void setWindowDesigner(std::function<void(FakeFace&, std::string_view)> designer) {
        designer_ = std::move(designer);
    }
    // The window that holds a control ("velmora" for the main window).
    std::string windowOf(Ctl c) const;
    // The control that has the input focus, "" for none.
    const std::string& focus() const { return focus_; }
    void defineTimer(std::string_view name, int intervalMs);
    const ControlState* state(Ctl c) const;
    bool canReach(Ctl c) const;
    bool hourglass() const { return hourglass_; }
    bool ended() const { return ended_; }
    int processEventsCalls() const { return processEventsCalls_; }
    int sleptMs() const { return sleptMs_; }
    Journal& journal() { return *journal_; }

  private:
    struct TimerState {
        int interval = 0;
        bool enabled = false;
        std::int64_t nextDue = 0;
        // A start (or a new interval while it runs) is a new timer, as a
        // restarted QTimer is: a tick of an earlier start that is still
        // running does not keep it from ticking.
        int generation = 0;
        bool running = false;
        int runningGeneration = -1;
        int order = 0;
    };
    using Key = std::pair<std::string, int>;
    // How input waiting in the queue arrives.
    enum class Source { Input, CloseBox, Signal, Save };
    struct Queued {
        Event event;
        Source source = Source::Input;
        std::int64_t serial = 0;
    };
    // The control that took the last mouse-down, until its mouse-up.
    struct Press {
        Key control;
        std::string window;
        bool grabbed = true; // not hidden since: its release also clicks it
    };
    struct Answer {
        MsgResult result;
        int openMs;
    };

    ControlState& at(Ctl c);
    TimerState& timer(std::string_view t);
    void log(std::string entry);
    void deliver(Event& e);
    // Delivers the input waiting now; what is queued meanwhile waits for the
    // next point. A nested point takes its share from the same queue.
    void deliverQueued();
    void queue(Event e, Source source = Source::Input);
    // A mouse-down reaching its control starts a press; the mouse-up ends it.
    void deliverInput(Event& e);
    // With no press under way the release reaches the control it names:
    // from the test's own mouseUp even when hidden, from the queue when it can
    // be reached.
    void releaseTo(Event& up, bool hiddenToo);
    // A pending-events point: the hook, waiting input, each due timer once.
    void pendingPoint(PendingPoint kind);
    void fireDueOnce();
    void unload(std::string_view w, bool fromCode);
    // Input from the test at the top level; an ended program takes no more.
    void topLevel(Event e, bool thenQueued);
    void controlInput(EventKind kind, Ctl c, int button);
    // The enabled, idle timer due soonest at or before `until`, if any.
    std::optional<std::string> nextDueTimer(std::int64_t until) const;
    void fire(const std::string& name);
    // Queues the held key's repeats that have fallen due.
    void queueDueRepeats();
    static std::string label(Ctl c);
    void markChosen(Ctl c);
    const ControlState* containerState(const std::string& name) const;

    EventSink* sink_ = nullptr;
    std::function<void(FakeFace&, std::string_view)> designer_;
    std::string focus_;
    Journal ownJournal_;
    Journal* journal_;
    std::map<Key, ControlState> controls_;
    std::map<std::string, TimerState, std::less<>> timers_;
    std::deque<Queued> queued_;
    std::int64_t queueSerial_ = 0;
    std::optional<Press> pressed_;
    struct HeldKey {
        int ascii;
        std::int64_t nextRepeat;
    };
    std::optional<HeldKey> heldKey_;
    std::vector<Answer> answers_;
    PendingHook hook_;
    std::int64_t pendingPoints_ = 0;
    int boxOpenMs_ = 0;
    // One entry per open message box, innermost last: set when it is closed.
    std::vector<bool> openBoxes_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::int64_t now_ = 0;
    int depth_ = 0; // procedures running
    int timerOrder_ = 0;
    bool keyPreview_ = true;
    bool hourglass_ = false;
    bool ended_ = false;
    int processEventsCalls_ = 0;
    int sleptMs_ = 0;
};

} // namespace velmora::fake
