// The secondary windows (options, about box, pay table) as real top-level Qt
// windows with real widgets, built from their layout tables each time they
// are loaded, and the face that joins them to the main window's face.
#pragma once

#include "common/layout_windows.hpp"
#include "platform/face.hpp"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QButtonGroup;
class QStyle;

namespace velmora::qt {

class QtFace;

// Supplies a window's designed picture by name ("paytable"); null for none.
using WindowPictures = std::function<QPixmap(std::string_view picture)>;

// One loaded secondary window.
class SecondaryWindow final : public QWidget {
    Q_OBJECT
  public:
    using Deliver = std::function<void(Event&)>;
    SecondaryWindow(const layout::WindowSpec& spec, Deliver deliver,
                    const WindowPictures& pictures);

    const std::string name;
    // A control by name and index, or nullptr.
    QWidget* control(Ctl c) const;
    // Chooses an option button from code (its group's others clear); no event.
    void check(Ctl c);
    // Set when the window closes for good.
    std::function<void()> onClosed;
    // The outer height, frame included, in pixels; kept as the window
    // manager's frame becomes known.
    void setOuterHeight(int pixels);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void build(const layout::WindowSpec& spec);
    void keepOuterHeight();
    Event event(EventKind kind, const std::string& control, int index) const;

    Deliver deliver_;
    QPixmap picture_;
    bool faceGround_ = false;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    std::map<std::pair<std::string, std::string>, QButtonGroup*> groups_; // (name, container)
    std::map<QObject*, std::pair<std::string, int>> textBoxes_;
    QStyle* compact_ = nullptr;
    QWidget* defaultButton_ = nullptr;
    QWidget* cancelButton_ = nullptr;
    int outerHeight_ = 0;
    int decoration_ = 0; // frame height the outer height was last set for
};

// The main window's face with the secondary windows beside it: controls and
// windows of a loaded secondary window are handled here, everything else by
// the main window's face.
class DesktopFace final : public Face {
  public:
    explicit DesktopFace(QtFace& main, WindowPictures pictures = {});
    ~DesktopFace() override;

    void setEventSink(EventSink* sink) override;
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
    bool keyPreview() const override;
    bool reachable(const Event& e) const override;
    void closeModalBoxes() override;
    void refresh() override;
    void loadWindow(std::string_view w) override;
    void showWindow(std::string_view w) override;
    void unloadWindow(std::string_view w) override;
    void moveWindow(std::string_view w, int left, int top) override;
    void setWindowHeight(std::string_view w, int twips) override;
    void setFocus(Ctl c) override;
    void setHourglass(bool on) override;
    void endProgram() override;

    QtFace& main() { return main_; }
    // A loaded secondary window, or nullptr.
    SecondaryWindow* window(std::string_view name) const;

  private:
    // The loaded secondary window that is `c` or holds it, or nullptr.
    SecondaryWindow* owner(Ctl c) const;
    void deliver(Event& e);
    void destroy(const std::string& name);

    QtFace& main_;
    WindowPictures pictures_;
    EventSink* sink_ = nullptr;
    std::map<std::string, SecondaryWindow*, std::less<>> windows_;
};

} // namespace velmora::qt
