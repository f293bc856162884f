// A headless face on a virtual clock. It records every control's state and
// runs timer ticks only at the top level (advance) or at a pending-events
// point, as the real event loop does.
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
    void mouseUp(Ctl c, int button = 1);
    void mouseMove(Ctl c);
    void key(int ascii);
    // A key typed into a text box: its handler may change or swallow it;
    // what is left is added to the box's text.
    void type(Ctl c, int ascii);
    void type(Ctl c, std::string_view text);
    // The window's close box.
    void closeBox(std::string_view window);
    // The same input, waiting for the next pending-events point.
    void queueClick(Ctl c);
    void queueMouseDown(Ctl c, int button = 1);
    void queueKey(int ascii);
    // A window's close box, or for "velmora" also a signal or the session's
    // end, which reach the machine the same way.
    void queueCloseBox(std::string_view window);
    // Answers for the next message boxes; Ok or No when none is queued.
    void answerNextMessageBox(MsgResult r) { answers_.push_back(r); }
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
        bool running = false;
        int order = 0;
    };
    using Key = std::pair<std::string, int>;

    ControlState& at(Ctl c);
    TimerState& timer(std::string_view t);
    void log(std::string entry);
    void deliver(Event& e);
    void deliverQueued();
    void unload(std::string_view w, bool fromCode);
    // Input from the test at the top level; an ended program takes no more.
    void topLevel(Event e, bool thenQueued);
    void controlInput(EventKind kind, Ctl c, int button);
    // The enabled, idle timer due soonest at or before `until`, if any.
    std::optional<std::string> nextDueTimer(std::int64_t until) const;
    void fire(const std::string& name);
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
    std::deque<Event> queued_;
    std::vector<MsgResult> answers_;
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
