// The window toolkit as the machine sees it: controls by name and index,
// pictures from picture lists, timers, pending events, sleep, message boxes
// and windows. The Qt face and the fake face implement it.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A control by name; members of a control array also carry their index.
struct Ctl {
    std::string_view name;
    int index = 0;
    constexpr Ctl(const char* n) : name(n) {}
    constexpr Ctl(std::string_view n, int i = 0) : name(n), index(i) {}
};

// Save: the desktop session asks for the record to be stored now.
enum class EventKind {
    Click,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyPress,
    Timer,
    Load,
    QueryUnload,
    Save
};

struct Event {
    EventKind kind = EventKind::Click;
    std::string window = "velmora";
    std::string name; // control or timer name; empty for a window's own event
    int index = 0;
    int button = 1;   // mouse button, 1 left
    int keyAscii = 0; // KeyPress: may be changed by the handler; 0 swallows it
    // KeyPress: the key was already down; the window system repeats it while
    // it is held. A repeat is not a press of its own.
    bool autoRepeat = false;
    bool cancel = false; // QueryUnload: set to keep the window
    // Raised by a procedure itself (a press, a load, an unload), not by the
    // player, a timer or the desktop: part of the procedure that runs.
    bool fromCode = false;
};

// Receives every event the face delivers: clicks, mouse and key events and
// timer ticks.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void onEvent(Event& e) = 0;
    // A running procedure has reached a pending-events point; the face says
    // so before anything queued arrives.
    virtual void onPendingPoint() {}
};

enum class MsgIcon { None, Information, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

// Thrown by endProgram: unwinds the running procedure to the face's event
// boundary, where it is caught; nothing more runs.
struct ProgramEndedSignal {};

class Face {
  public:
    virtual ~Face() = default;

    virtual void setEventSink(EventSink* sink) = 0;

    // Controls. A window is addressed as a control by its own name.
    virtual void setVisible(Ctl c, bool visible) = 0;
    virtual bool visible(Ctl c) const = 0;
    virtual void setEnabled(Ctl c, bool enabled) = 0;
    virtual bool enabled(Ctl c) const = 0;
    virtual void setCaption(Ctl c, std::string_view caption) = 0;
    virtual std::string caption(Ctl c) const = 0;
    virtual void setText(Ctl c, std::string_view text) = 0;
    virtual std::string text(Ctl c) const = 0;
    // Picture n (from 1) of a picture list; 0 clears the picture.
    virtual void setPicture(Ctl c, std::string_view list, int n) = 0;
    // Picture `over` of a list drawn over its picture `base`, mask transparent.
    virtual void setPictureOver(Ctl c, std::string_view list, int base, int over) = 0;
    // Left and Top in twips inside the control's container; drawn at once.
    virtual void move(Ctl c, int left, int top) = 0;
    virtual int left(Ctl c) const = 0;
    virtual int top(Ctl c) const = 0;

    // Timers.
    virtual void setTimerEnabled(std::string_view timer, bool enabled) = 0;
    virtual bool timerEnabled(std::string_view timer) const = 0;
    virtual void setTimerInterval(std::string_view timer, int ms) = 0;
    virtual int timerInterval(std::string_view timer) const = 0;

    // Press a command button from code: its click runs to its end first.
    virtual void press(Ctl c) = 0;
    // Choose an option button: clears the others of its group, runs its click.
    virtual void choose(Ctl c) = 0;

    // Waiting events (input, timer ticks) run inside the caller.
    virtual void processEvents() = 0;
    // Nothing is processed meanwhile.
    virtual void sleep(int ms) = 0;

    virtual MsgResult messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                                 std::string_view title) = 0;

    // Key preview of the main window: while true, keys reach Form_KeyPress.
    virtual void setKeyPreview(bool on) = 0;
    virtual bool keyPreview() const = 0;

    // The main window's operation without arguments: redraw at once.
    virtual void refresh() = 0;

    // Windows.
    virtual void loadWindow(std::string_view window) = 0;
    virtual void showWindow(std::string_view window) = 0;
    virtual void unloadWindow(std::string_view window) = 0;
    virtual void moveWindow(std::string_view window, int left, int top) = 0;
    // A window's outer height in twips, title bar and border included.
    virtual void setWindowHeight(std::string_view /*window*/, int /*twips*/) {}
    // Gives a control the input focus.
    virtual void setFocus(Ctl /*c*/) {}
    virtual void setHourglass(bool on) = 0;
    // Whether input held back since it arrived can still reach its control
    // (or, for a key, the main window's key preview) now.
    virtual bool reachable(const Event& /*e*/) const { return true; }
    // Closes an open message box as its close button would, so that an
    // ending waits for no one.
    virtual void closeModalBoxes() {}
    // End the program at once; nothing more runs.
    virtual void endProgram() = 0;
};

} // namespace velmora
