// The real face: the main window `velmora` as a QGraphicsView over an
// 800 x 600 scene, its controls as scene items created by name from the
// designed layout, its timers as QTimers.
#pragma once

#include "common/layout.hpp"
#include "platform/face.hpp"
#include "platform/qt/control_item.hpp"
#include "platform/qt/face_fonts.hpp"
#include "platform/qt/main_view.hpp"
#include "platform/qt/picture_source.hpp"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::qt {

// A modal message box over a parent window; returns the button pressed.
MsgResult runMessageBox(QWidget* parent, std::string_view text, MsgIcon icon, MsgButtons buttons,
                        std::string_view title);

class QtFace final : public Face {
  public:
    explicit QtFace(PictureSource* pictures = nullptr);
    ~QtFace() override;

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
    void setKeyPreview(bool on) override { keyPreview_ = on; }
    bool keyPreview() const override { return keyPreview_; }
    void refresh() override;
    void loadWindow(std::string_view w) override;
    void showWindow(std::string_view w) override;
    void unloadWindow(std::string_view w) override;
    void moveWindow(std::string_view w, int left, int top) override;
    void setHourglass(bool on) override;
    void endProgram() override;

    MainView& view() { return *view_; }
    QGraphicsScene& scene() { return *scene_; }
    ControlItem* item(Ctl c) const;
    PictureSource* pictures() const { return pictures_; }
    // Full screen: the view fills the screen and scales the scene, aspect kept.
    void setFullScreen(bool on);
    // Pictures are painted at `scale` device pixels per scene pixel, so the
    // view copies them rather than scaling them on every frame.
    void rescale(qreal scale);
    bool fullScreen() const { return fullScreen_; }
    // Where on the screen a point the design gives in screen pixels falls:
    // in the full-screen presentation the design's screen is the scaled
    // picture, which may stand off the screen's corner.
    QPoint designedScreenPoint(QPoint designed) const;
    bool ended() const { return ended_; }
    // True while the machine's own unload closes the window.
    bool closingFromCode() const { return closingFromCode_; }
    bool reachable(const Event& e) const override;
    void closeModalBoxes() override;
    bool hourglass() const { return hourglass_; }

    // Delivers an event to the machine; an ended program gets no more.
    void deliver(Event& e);
    // The control that took the last mouse-down; a control that hides itself
    // there loses Qt's mouse grab but must still get its mouse-up.
    void notePress(const std::string& name, int index);
    void noteRelease() { pressed_.reset(); }
    // Notes where the pointer is; true when it stands somewhere new.
    bool pointerMovedTo(QPoint screen) {
        if (pointer_ == screen) return false;
        pointer_ = screen;
        return true;
    }
    void releaseHiddenPress(int button);
    // Inside the reel animation a move redraws at once.
    void setImmediateRedraw(bool on) { immediateRedraw_ = on; }
    // The next pause starts a schedule of its own rather than continuing one.
    void restartFrameSchedule() { frameDeadline_ = kNoSchedule; }

    // Runs once the main window has been drawn for the first time.
    void afterFirstPaint(std::function<void()> f);
    // Gives the background and the controls their designed pictures, once:
    // when the machine has started, or earlier where a picture is needed.
    void givePictures();

  private:
    void build();
    // Starts the pictures seen at start.
    void preparePictures();
    // Gives the program its icon at a quiet moment.
    void setIconWhenQuiet();
    // Gives the background and every control seen their pictures anew.
    void renewPictures();
    // Gives every control of `it`'s subtree that is now seen its designed picture.
    void realize(ControlItem* it);
    // Gives a control the picture its remake makes, now or when it is shown.
    void showPicture(ControlItem* it);
    // realize() for every control not inside a container.
    void realizeSeen();
    std::vector<QPixmap> stripCells(const std::string& picture) const;
    QTimer* timer(std::string_view name) const;

    PictureSource* pictures_;
    std::unique_ptr<QGraphicsScene> scene_;
    std::unique_ptr<MainView> view_;
    QGraphicsItem* background_ = nullptr;
    std::map<std::pair<std::string, int>, ControlItem*> items_;
    // Controls waiting for their designed pictures, with the pictures' names.
    std::vector<std::pair<ControlItem*, std::string>> designedPictures_;
    bool picturesGiven_ = false;
    std::map<std::string, QTimer*, std::less<>> timers_;
    EventSink* sink_ = nullptr;
    bool keyPreview_ = true;
    bool ended_ = false;
    bool closingFromCode_ = false;
    bool immediateRedraw_ = true;
    int pendingPoints_ = 0; // processEvents() calls running, one inside another
    bool fullScreen_ = false;
    QRect normalPlace_;  // the window's client area before the full screen
    QPoint frameOffset_; // its client area's place inside its frame
    bool hourglass_ = false;
    QRectF dirty_; // scene area moved since the last sleep
    QElapsedTimer frameClock_;
    static constexpr qint64 kNoSchedule = std::numeric_limits<qint64>::min();
    qint64 frameDeadline_ = kNoSchedule; // ns on frameClock_: when the running pause ends
    std::optional<std::pair<std::string, int>> pressed_;
    std::optional<QPoint> pointer_;
    std::vector<std::function<void()>> afterFirstPaint_;
    std::unique_ptr<QObject> firstPaintWatch_;
};

// The pictures seen when the machine first shows: the background
// ("velmora") and those of every shown control inside shown containers.
std::vector<std::string> startPictures();

} // namespace velmora::qt
