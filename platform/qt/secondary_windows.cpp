/*
 * Routes each face call either to a loaded secondary window or to the main window's face. owner()
 * picks the window: the window itself when the name is that of a loaded window at index 0,
 * otherwise the first loaded window that holds the control, and with neither the call goes to
 * main_. loadWindow builds windows from their layout specs and keeps them by name in windows_.
 * destroy() takes them out, either through unloadWindow when the QueryUnload event is not
 * cancelled or through a window's onClosed callback. Events from the windows reach the sink
 * through deliver(), and timers, key preview and refresh always go to the main face.
 */
#include "platform/qt/secondary_windows.hpp"

#include "platform/qt/qt_face.hpp"
#include "platform/qt/window_controls.hpp"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>

namespace velmora::qt {

using namespace window_controls;

// ---------------------------------------------------------------- DesktopFace

DesktopFace::DesktopFace(QtFace& main, WindowPictures pictures)
    : main_(main), pictures_(std::move(pictures)) {
    // By default the windows take their pictures from the main face's art.
    if (!pictures_) {
        // The main face is captured by reference, so it must outlive this one. Its art is looked
        // up at each call, so art loaded after construction is still found, and with no art the
        // result is a null pixmap.
        pictures_ = [&main](std::string_view picture) {
            return main.pictures() ? main.pictures()->controlPicture(picture) : QPixmap();
        };
    }
}

// Only windows still in windows_ are deleted here; those already passed to destroy() have left the
// map and are freed by deleteLater.
DesktopFace::~DesktopFace() {
    for (auto& [name, w] : windows_) delete w;
}

void DesktopFace::setEventSink(EventSink* sink) {
    sink_ = sink;
    // The main face gets the same sink, so events from either side reach one handler.
    main_.setEventSink(sink);
}

void DesktopFace::deliver(Event& e) {
    // Events are dropped once the program has ended, and a ProgramEndedSignal thrown by the
    // handler stops here instead of reaching the window that delivered the event.
    if (main_.ended() || !sink_) return;
    try {
        sink_->onEvent(e);
    } catch (const ProgramEndedSignal&) {}
}

SecondaryWindow* DesktopFace::window(std::string_view name) const {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second;
}

SecondaryWindow* DesktopFace::owner(Ctl c) const {
    if (c.index == 0)
        if (SecondaryWindow* w = window(c.name)) return w;
    // Windows are asked in name order, so a control name found in two windows resolves to the
    // first. For example, Ctl{"options", 0} is the options window itself, while Ctl{"okButton", 0}
    // is found by this scan.
    for (const auto& [name, w] : windows_)
        if (w->control(c)) return w;
    return nullptr;
}

void DesktopFace::setVisible(Ctl c, bool v) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.setVisible(c, v);
    // owner() only returns a window that is c or holds c, so control(c) is not null here.
    QWidget* target = c.name == w->name ? w : w->control(c);
    target->setVisible(v);
}
bool DesktopFace::visible(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.visible(c);
    if (c.name == w->name) return w->isVisible();
    // isHidden() reads the control's own flag, so a control set visible inside a hidden window
    // still reads as visible.
    return !w->control(c)->isHidden();
}
void DesktopFace::setEnabled(Ctl c, bool e) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.setEnabled(c, e);
    (c.name == w->name ? static_cast<QWidget*>(w) : w->control(c))->setEnabled(e);
}
bool DesktopFace::enabled(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.enabled(c);
    return (c.name == w->name ? static_cast<QWidget*>(w) : w->control(c))->isEnabled();
}

void DesktopFace::setCaption(Ctl c, std::string_view s) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.setCaption(c, s);
    if (c.name == w->name) return w->setWindowTitle(qs(s));
    QWidget* x = w->control(c);
    if (auto* label = qobject_cast<QLabel*>(x))
        label->setText(qs(s));
    else if (auto* button = qobject_cast<QAbstractButton*>(x)) {
        // caption() reads this property and not the button's text, so the string set here is what
        // comes back even if fitCaption changes what is shown.
        button->setProperty("caption", qs(s));
        button->setText(qs(s));
    } else if (auto* box = qobject_cast<QGroupBox*>(x))
        box->setTitle(qs(s));
    fitCaption(x);
}
std::string DesktopFace::caption(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.caption(c);
    if (c.name == w->name) return w->windowTitle().toStdString();
    QWidget* x = w->control(c);
    if (auto* label = qobject_cast<QLabel*>(x)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(x))
        return button->property("caption").toString().toStdString();
    if (auto* box = qobject_cast<QGroupBox*>(x)) return box->title().toStdString();
    // Controls with no caption, such as text boxes, read as empty.
    return {};
}
void DesktopFace::setText(Ctl c, std::string_view s) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.setText(c, s);
    QWidget* x = w->control(c);
    if (auto* edit = qobject_cast<QLineEdit*>(x))
        edit->setText(qs(s));
    else if (auto* note = qobject_cast<QPlainTextEdit*>(x)) {
        note->setPlainText(lines(s));
        fitCaption(note);
    }
}
std::string DesktopFace::text(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.text(c);
    QWidget* x = w->control(c);
    if (auto* edit = qobject_cast<QLineEdit*>(x)) return edit->text().toStdString();
    if (auto* note = qobject_cast<QPlainTextEdit*>(x)) return note->toPlainText().toStdString();
    return {};
}

void DesktopFace::setPicture(Ctl c, std::string_view list, int n) {
    // Pictures are applied only to main-window controls; calls for a secondary window's controls
    // do nothing.
    if (!owner(c)) main_.setPicture(c, list, n);
}
void DesktopFace::setPictureOver(Ctl c, std::string_view list, int base, int over) {
    if (!owner(c)) main_.setPictureOver(c, list, base, over);
}
void DesktopFace::move(Ctl c, int l, int t) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.move(c, l, t);
    if (c.name == w->name) return moveWindow(c.name, l, t);
    w->control(c)->move(px(l), px(t));
}
int DesktopFace::left(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.left(c);
    // Pixel positions are multiplied by kTwips to give the program's units. A window gives its
    // pos(), a control its position within the window.
    return (c.name == w->name ? w->pos().x() : w->control(c)->x()) * kTwips;
}
int DesktopFace::top(Ctl c) const {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.top(c);
    return (c.name == w->name ? w->pos().y() : w->control(c)->y()) * kTwips;
}

void DesktopFace::setTimerEnabled(std::string_view t, bool e) {
    main_.setTimerEnabled(t, e);
}
bool DesktopFace::timerEnabled(std::string_view t) const {
    return main_.timerEnabled(t);
}
void DesktopFace::setTimerInterval(std::string_view t, int ms) {
    main_.setTimerInterval(t, ms);
}
int DesktopFace::timerInterval(std::string_view t) const {
    return main_.timerInterval(t);
}

void DesktopFace::press(Ctl c) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.press(c);
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Click;
    e.window = w->name;
    e.name = std::string(c.name);
    e.index = c.index;
    // The event is sent straight to the sink, not through deliver(), so a ProgramEndedSignal
    // thrown here reaches the caller.
    if (sink_ && !main_.ended()) sink_->onEvent(e);
}
void DesktopFace::choose(Ctl c) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.choose(c);
    // check() sets the option without an event; press() then sends the Click event.
    w->check(c);
    press(c);
}

void DesktopFace::closeModalBoxes() {
    main_.closeModalBoxes();
}

bool DesktopFace::reachable(const Event& e) const {
    const SecondaryWindow* w = window(e.window);
    // A QueryUnload for a window that is not a loaded secondary window is never reachable.
    if (!w) return e.kind != EventKind::QueryUnload && main_.reachable(e);
    // A loaded window can always be asked to unload, even while it is hidden or disabled.
    if (e.kind == EventKind::QueryUnload) return true;
    if (!w->isVisible() || !w->isEnabled()) return false;
    // An event with no control name is aimed at the window itself.
    if (e.name.empty()) return true;
    const QWidget* c = w->control(Ctl{e.name, e.index});
    return c && c->isVisible() && c->isEnabled();
}

void DesktopFace::processEvents() {
    main_.processEvents();
}
void DesktopFace::sleep(int ms) {
    main_.sleep(ms);
}

MsgResult DesktopFace::messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                                  std::string_view title) {
    // The box belongs to the shown secondary window, whose main window is
    // disabled meanwhile.
    QWidget* parent = nullptr;
    for (const auto& [name, w] : windows_)
        if (w->isVisible()) parent = w;
    if (!parent) return main_.messageBox(text, icon, buttons, title);
    return runMessageBox(parent, text, icon, buttons, title);
}

void DesktopFace::setKeyPreview(bool on) {
    main_.setKeyPreview(on);
}
bool DesktopFace::keyPreview() const {
    return main_.keyPreview();
}
void DesktopFace::refresh() {
    main_.refresh();
}

void DesktopFace::loadWindow(std::string_view name) {
    const layout::WindowSpec* spec = layout::findWindow(name);
    // A name with no spec, or a window that is already loaded, goes to the main face, so a second
    // load never makes a second window.
    if (!spec || window(name)) return main_.loadWindow(name);
    auto* w = new SecondaryWindow(
        *spec, [this](Event& e) { deliver(e); }, pictures_);
    const std::string key(name);
    // The key is copied into the callback because `name` is only a view.
    w->onClosed = [this, key] { destroy(key); };
    windows_[key] = w;
    // The designed position is turned into a screen point by the main face.
    w->move(main_.designedScreenPoint(w->pos()));
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Load;
    e.window = key;
    // Load is sent after the window is in windows_, so handlers can already reach its controls
    // through this face.
    deliver(e);
}

void DesktopFace::showWindow(std::string_view name) {
    if (!layout::findWindow(name)) return main_.showWindow(name);
    if (!window(name)) loadWindow(name);
    SecondaryWindow* w = window(name);
    // loadWindow may have passed the name to the main face and loaded nothing here.
    if (!w) return;
    // Kept above the main window by the window manager, yet not its child,
    // so that disabling the main window leaves this one working.
    w->winId();
    // The winId() call above makes the native window, so windowHandle() can be set here.
    if (QWindow* handle = w->windowHandle())
        handle->setTransientParent(main_.view().windowHandle());
    w->show();
    w->raise();
    w->activateWindow();
}

void DesktopFace::unloadWindow(std::string_view name) {
    SecondaryWindow* w = window(name);
    if (!w) return main_.unloadWindow(name);
    Event e;
    e.fromCode = true;
    e.kind = EventKind::QueryUnload;
    e.window = std::string(name);
    deliver(e);
    // A handler that sets cancel keeps the window loaded.
    if (e.cancel) return;
    destroy(std::string(name));
}

void DesktopFace::destroy(const std::string& name) {
    auto it = windows_.find(name);
    if (it == windows_.end()) return;
    SecondaryWindow* w = it->second;
    windows_.erase(it);
    // Cleared so the window cannot call destroy() again for a key that is already gone.
    w->onClosed = nullptr;
    w->hide();
    // Its own button may be the caller.
    w->deleteLater();
}

void DesktopFace::moveWindow(std::string_view name, int l, int t) {
    SecondaryWindow* w = window(name);
    if (!w) return main_.moveWindow(name, l, t);
    // Twips are turned into pixels first, then mapped onto the screen the same way loadWindow
    // places a window.
    w->move(main_.designedScreenPoint(QPoint(px(l), px(t))));
}

void DesktopFace::setWindowHeight(std::string_view name, int twips) {
    SecondaryWindow* w = window(name);
    if (!w) return main_.setWindowHeight(name, twips);
    w->setOuterHeight(px(twips));
}

void DesktopFace::setFocus(Ctl c) {
    SecondaryWindow* w = owner(c);
    if (!w) return main_.setFocus(c);
    if (QWidget* x = w->control(c)) x->setFocus(Qt::OtherFocusReason);
}

void DesktopFace::setHourglass(bool on) {
    main_.setHourglass(on);
}
void DesktopFace::endProgram() {
    // Windows are only hidden here; the destructor frees those still loaded.
    for (auto& [name, w] : windows_) w->hide();
    main_.endProgram();
}

} // namespace velmora::qt
