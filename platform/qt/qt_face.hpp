// The real face: the main window `velmora` as a QGraphicsView over an
// 800 x 600 scene, its controls as scene items created by name from the
// designed layout, its timers as QTimers.
#pragma once

#include "common/layout.hpp"
#include "platform/face.hpp"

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

// Supplies the pictures of named picture lists and of controls.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // Picture n (from 1) of a list; null when there is none.
    virtual QPixmap listPicture(std::string_view list, int n) = 0;
    // A control's designed picture by its name in the layout; null when none.
    virtual QPixmap controlPicture(std::string_view picture) = 0;
    // The size, in picture pixels, the designed picture has; the source may
    // tell it without making the picture.
    virtual QSizeF pictureSize(std::string_view picture) {
        return controlPicture(picture).deviceIndependentSize();
    }
    // Cell n (from 1) of the strip picture named `picture`, for a control
    // that shows a reel strip; null when `picture` is no strip or n is past
    // its end. The face draws a strip from its cells rather than holding
    // the whole picture.
    virtual QPixmap stripCell(std::string_view /*picture*/, int /*n*/) { return {}; }
    // The pictures of these controls ("velmora" for the background) will be
    // needed at once; a source may make them ahead, all together.
    virtual void prepare(const std::vector<std::string>& /*pictures*/) {}
    // The icon and these picture lists are needed soon, but not for the first
    // picture of the window: a source may paint them meanwhile, holding up
    // nothing else.
    virtual void paintAhead(const std::vector<std::string>& /*lists*/) {}
    // Pictures from now on are painted at `scale` device pixels per picture
    // pixel; true when that changed them.
    virtual bool setScale(qreal /*scale*/) { return false; }
    // While the pictures being prepared at a new scale are not ready, the
    // source may hand out the ones it has at their own size in their stead
    // (the view draws them scaled, softer). True when it does: `ready` then
    // runs on this thread once the prepared ones are there, and from then on
    // the source hands out those.
    virtual bool standIn(std::function<void()> /*ready*/) { return false; }
    // The window background.
    virtual QPixmap background() = 0;
    // The program's icon.
    virtual QIcon icon() = 0;
};

class QtFace;

// One control on the scene. It keeps its own Visible and Enabled values: a
// hidden or disabled container hides or disables its children without
// changing theirs.
class ControlItem : public QGraphicsObject {
    Q_OBJECT
  public:
    ControlItem(QtFace& face, const layout::ControlSpec& spec, QGraphicsItem* parent);
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

    void setPixmap(const QPixmap& pm);
    const QPixmap& pixmap() const { return pixmap_; }
    // A reel strip, drawn from its cells of equal height.
    void setStrip(std::vector<QPixmap> cells);
    void setCaption(const QString& text);
    QString caption() const { return caption_; }
    QSizeF size() const { return size_; }
    void setSize(QSizeF s);
    // Left and Top in twips inside the container, kept as given.
    void moveTo(int leftTwips, int topTwips);
    int leftTwips() const { return left_; }
    int topTwips() const { return top_; }
    void setShown(bool on);
    bool shown() const { return shown_; }
    void setActive(bool on);
    bool active() const { return active_; }
    // What the caption is drawn and measured in.
    const QFont& shownFont() const { return shownFont_; }

    const std::string name;
    const int index;
    const layout::Kind kind;
    QString text;
    QFont font;
    QColor textColor = Qt::black;
    QColor fill = Qt::transparent;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    layout::Fit fit = layout::Fit::TopLeft;
    bool autoSize = false;
    bool border = false;
    // Makes the control's picture (again): its designed picture, or the one
    // last set from a picture list; empty when it shows none.
    std::function<QPixmap()> remake;
    // The picture is made when the control is next seen.
    bool pending = false;
    // The strip picture the control shows, drawn from its cells.
    std::string strip;

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;

  private:
    void paintButtonFace(QPainter* p) const;
    void paintHatching(QPainter* p) const;
    void paintPicture(QPainter* p, const QRectF& exposed) const;
    // A label that sizes itself takes its caption's size.
    void fitCaption();
    // Puts the control at its Left and Top; a label kept within its designed
    // width is centred on it.
    void place();

    QtFace& face_;
    QSizeF size_;
    QPixmap pixmap_;
    std::vector<QPixmap> strip_;
    QString caption_;
    int left_ = 0;
    int top_ = 0;
    bool shown_ = true;
    bool active_ = true;
    bool pressed_ = false;
    bool sizeStale_ = false; // a hidden label's size waits for it to show
    QFont shownFont_;        // `font` under its installed family
    QFont captionFont_;      // what the caption is drawn in: smaller when fitted
    qreal fitWidth_ = 0;     // a label kept within this width, in pixels
    QPointF fitOffset_;      // where such a label stands in its designed box
};

class MainView : public QGraphicsView {
    Q_OBJECT
  public:
    explicit MainView(QtFace& face);
    // The designed size: unscaled, the picture's top-left at the corner.
    void showFromCorner();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void drawForeground(QPainter* p, const QRectF& rect) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QtFace& face_;
    // The last key let go, and when (the window system's time), to tell the
    // repeats of a held key that Qt did not mark (see keyPressEvent).
    int releasedKey_ = 0;
    unsigned long releasedAt_ = 0;
};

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

// Fonts the design names, mapped to their nearest installed twins.
void registerFontSubstitutes();
// `font` under the installed family that stands in for it: itself when
// installed, else its first installed substitute. Qt picks the same one, but
// only after asking fontconfig to sort every font for each family and size
// it loads, which at start keeps the window waiting.
QFont installedTwin(QFont font);

// The pictures seen when the machine first shows: the background
// ("velmora") and those of every shown control inside shown containers.
std::vector<std::string> startPictures();

} // namespace velmora::qt
