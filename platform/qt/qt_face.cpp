#include "platform/qt/qt_face.hpp"

#include "platform/qt/qt_strings.hpp"

#include "common/layout.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace velmora::qt {

namespace {
// Runs the scene's own pass over the changes made on it. Those made before
// the window first shows are otherwise left to the pass after the next
// change, the first click's, which then repaints all they cover (the reels,
// the tray); passed over before the first paint, they cost nothing more.
void passOverChanges(QGraphicsScene& scene) {
    static const int pass =
        QGraphicsScene::staticMetaObject.indexOfMethod("_q_processDirtyItems()");
    if (pass >= 0)
        QGraphicsScene::staticMetaObject.method(pass).invoke(&scene, Qt::DirectConnection);
}

// The window's background picture.
class BackgroundItem : public QGraphicsItem {
  public:
    QRectF boundingRect() const override {
        return QRectF(QPointF(0, 0), picture.deviceIndependentSize());
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        drawPicture(p, QPointF(0, 0), picture);
    }
    void setPicture(const QPixmap& pm) {
        prepareGeometryChange();
        picture = pm;
    }
    QPixmap picture;
};
} // namespace

QtFace::QtFace(PictureSource* pictures)
    : pictures_(pictures), scene_(std::make_unique<QGraphicsScene>(0, 0, 800, 600)) {
    registerFontSubstitutes();
    preparePictures();
    view_ = std::make_unique<MainView>(*this);
    view_->setScene(scene_.get());
    build();
}

std::vector<std::string> startPictures() {
    std::vector<std::string> seen{"velmora"};
    std::set<std::string_view> shown;
    for (const auto& spec : layout::mainControls()) {
        if (spec.kind == layout::Kind::Window || !spec.visible) continue;
        if (!spec.container.empty() && !shown.contains(spec.container)) continue;
        shown.insert(spec.name);
        if (!spec.picture.empty()) seen.emplace_back(spec.picture);
    }
    return seen;
}

void QtFace::preparePictures() {
    // What is seen at start is made on other threads while the view and the
    // controls are made and the machine starts.
    if (!pictures_) return;
    pictures_->prepare(startPictures());
    // Every game's start sets the hidden flashers from ImageList3, and the
    // icon is set after the first paint: both are painted meanwhile, so that
    // neither holds up the first SPIN.
    pictures_->paintAhead({"ImageList3"});
}

QtFace::~QtFace() {
    for (auto& [name, t] : timers_) t->stop();
    if (hourglass_) QApplication::restoreOverrideCursor();
    view_.reset();
}

void QtFace::build() {
    // The icon is not part of the first picture of the window.
    if (pictures_) afterFirstPaint([this] { setIconWhenQuiet(); });
    int z = 0;
    for (const auto& spec : layout::mainControls()) {
        if (spec.kind == layout::Kind::Window) {
            view_->setWindowTitle(qs(spec.caption));
            continue;
        }
        QGraphicsItem* parent = nullptr;
        if (!spec.container.empty()) parent = item(Ctl{spec.container});
        auto* it = new ControlItem(*this, spec, parent);
        if (!parent) scene_->addItem(it);
        it->moveTo(spec.left, spec.top);
        it->setZValue(layout::drawnOnContainer(spec.kind) ? z : 1000 + z);
        ++z;
        it->setShown(spec.visible);
        it->setActive(spec.enabled);
        if (spec.kind != layout::Kind::Label && spec.kind != layout::Kind::Shape)
            it->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        if (!spec.tooltip.empty()) it->setToolTip(qs(spec.tooltip));
        if (pictures_ && !spec.picture.empty()) designedPictures_.emplace_back(it, spec.picture);
        it->setCaption(qs(spec.caption));
        items_[{std::string(spec.name), spec.index}] = it;
    }
    for (const auto& t : layout::mainTimers()) {
        auto* timer = new QTimer(view_.get());
        timer->setInterval(t.intervalMs);
        timer->setTimerType(Qt::PreciseTimer);
        std::string name(t.name);
        QObject::connect(timer, &QTimer::timeout, view_.get(), [this, name] {
            Event e;
            e.kind = EventKind::Timer;
            e.name = name;
            deliver(e);
        });
        timers_[name] = timer;
    }
    if (!pictures_) picturesGiven_ = true;
}

void QtFace::givePictures() {
    if (picturesGiven_) return;
    picturesGiven_ = true;
    // Those painted at the screen's scale may still be painting: the ones at
    // their own size show until then, and the sharp ones replace them all in
    // one go.
    pictures_->standIn([this, view = QPointer<MainView>(view_.get())] {
        if (view) renewPictures();
    });
    QPixmap bg = pictures_->background();
    if (!bg.isNull()) {
        auto* item = new BackgroundItem;
        item->setPicture(bg);
        item->setZValue(-1);
        scene_->addItem(item);
        background_ = item;
    }
    for (const auto& [it, picture] : designedPictures_) {
        std::vector<QPixmap> cells = stripCells(picture);
        if (!cells.empty()) {
            it->strip = picture;
            it->setStrip(std::move(cells));
        } else {
            it->remake = [this, name = std::string(picture)] {
                return pictures_->controlPicture(name);
            };
            it->pending = true;
            // A control that sizes itself to its picture takes its size now;
            // the picture, like the others, is made when it is first seen.
            if (it->autoSize) it->setSize(pictures_->pictureSize(picture));
        }
    }
    designedPictures_.clear();
    // Pictures of what is hidden at start are made when it is first shown.
    realizeSeen();
}

void QtFace::realizeSeen() {
    for (const auto& [key, it] : items_)
        if (!it->parentItem()) realize(it);
}

std::vector<QPixmap> QtFace::stripCells(const std::string& picture) const {
    std::vector<QPixmap> cells;
    for (int n = 1;; ++n) {
        QPixmap cell = pictures_->stripCell(picture, n);
        if (cell.isNull()) break;
        cells.push_back(std::move(cell));
    }
    return cells;
}

void QtFace::realize(ControlItem* it) {
    // Until then, the first pictures are given to all that is seen at once.
    if (!picturesGiven_ || !it->shown()) return;
    if (it->pending && it->remake) it->setPixmap(it->remake());
    for (QGraphicsItem* child : it->childItems())
        if (auto* c = dynamic_cast<ControlItem*>(child)) realize(c);
}

namespace {
// Runs what waits for the window's first paint, once that paint is done.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(std::function<void()> done) : done_(std::move(done)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && done_) {
            // After the paint and its flush to the screen.
            QTimer::singleShot(0, this, std::exchange(done_, nullptr));
        }
        return false;
    }

  private:
    std::function<void()> done_;
};
} // namespace

void QtFace::afterFirstPaint(std::function<void()> f) {
    afterFirstPaint_.push_back(std::move(f));
    if (firstPaintWatch_) return;
    firstPaintWatch_ = std::make_unique<FirstPaintWatch>([this] {
        view_->viewport()->removeEventFilter(firstPaintWatch_.get());
        auto todo = std::move(afterFirstPaint_);
        afterFirstPaint_.clear();
        for (auto& g : todo) g();
    });
    view_->viewport()->installEventFilter(firstPaintWatch_.get());
}

void QtFace::setIconWhenQuiet() {
    // Setting the icon hands the X server every size of it (some 360 KB),
    // which holds the UI thread for milliseconds: it waits until the window
    // has shown a while, and for the end of a game running then, so that a
    // click made as the window shows, and its game, do not wait for it.
    constexpr int kQuietMs = 250;
    QTimer::singleShot(kQuietMs, view_.get(), [this] {
        if (pendingPoints_ > 0) {
            setIconWhenQuiet();
            return;
        }
        // The main window shows the application's icon, as every other does:
        // set on the window as well, it would be sent twice.
        QApplication::setWindowIcon(pictures_->icon());
    });
}

ControlItem* QtFace::item(Ctl c) const {
    auto it = items_.find({std::string(c.name), c.index});
    return it == items_.end() ? nullptr : it->second;
}

QTimer* QtFace::timer(std::string_view name) const {
    auto it = timers_.find(name);
    return it == timers_.end() ? nullptr : it->second;
}

void QtFace::deliver(Event& e) {
    if (ended_ || !sink_) return;
    try {
        sink_->onEvent(e);
    } catch (const ProgramEndedSignal&) {}
}

void QtFace::notePress(const std::string& name, int index) {
    pressed_.emplace(name, index);
}

void QtFace::releaseHiddenPress(int button) {
    if (!pressed_) return;
    Event up;
    up.kind = EventKind::MouseUp;
    up.name = pressed_->first;
    up.index = pressed_->second;
    up.button = button;
    pressed_.reset();
    deliver(up);
}

void QtFace::setVisible(Ctl c, bool v) {
    if (c.name == "velmora") {
        view_->setVisible(v);
        return;
    }
    if (auto* it = item(c)) {
        it->setShown(v);
        if (v && it->isVisible()) realize(it);
    }
}
bool QtFace::visible(Ctl c) const {
    if (c.name == "velmora") return view_->isVisible();
    auto* it = item(c);
    return it ? it->shown() : false;
}
void QtFace::setEnabled(Ctl c, bool e) {
    if (c.name == "velmora") {
        view_->setEnabled(e);
        return;
    }
    if (auto* it = item(c)) it->setActive(e);
}
bool QtFace::enabled(Ctl c) const {
    if (c.name == "velmora") return view_->isEnabled();
    auto* it = item(c);
    return it ? it->active() : false;
}
void QtFace::setCaption(Ctl c, std::string_view s) {
    if (c.name == "velmora") {
        view_->setWindowTitle(qs(s));
        return;
    }
    if (auto* it = item(c)) it->setCaption(qs(s));
}
std::string QtFace::caption(Ctl c) const {
    if (c.name == "velmora") return ss(view_->windowTitle());
    auto* it = item(c);
    return it ? ss(it->caption()) : std::string();
}
void QtFace::setText(Ctl c, std::string_view s) {
    if (auto* it = item(c)) {
        it->text = qs(s);
        it->setCaption(it->text);
    }
}
std::string QtFace::text(Ctl c) const {
    auto* it = item(c);
    return it ? ss(it->text) : std::string();
}
void QtFace::setPicture(Ctl c, std::string_view list, int n) {
    givePictures();
    auto* it = item(c);
    if (!it) return;
    it->remake = nullptr;
    if (n > 0 && pictures_)
        it->remake = [this, list = std::string(list), n] {
            return pictures_->listPicture(list, n);
        };
    showPicture(it);
}
void QtFace::showPicture(ControlItem* it) {
    // A hidden control takes its picture when it is shown: every game's
    // start sets the hidden flashers' pictures, and the first would make
    // their whole list.
    if (!it->remake) {
        it->setPixmap(QPixmap());
    } else if (it->isVisible()) {
        it->setPixmap(it->remake());
    } else {
        it->pending = true;
    }
}
void QtFace::setPictureOver(Ctl c, std::string_view list, int base, int over) {
    givePictures();
    auto* it = item(c);
    if (!it || !pictures_) return;
    it->remake = [this, list = std::string(list), base, over] {
        QPixmap out = pictures_->listPicture(list, base);
        QPixmap top = pictures_->listPicture(list, over);
        if (out.isNull()) return top;
        QPainter p(&out);
        p.drawPixmap(0, 0, top);
        return out;
    };
    showPicture(it);
}
void QtFace::move(Ctl c, int l, int t) {
    auto* it = item(c);
    if (!it) return;
    if (it->leftTwips() == l && it->topTwips() == t) return;
    // What may change on screen: the clipping container of a child, else the
    // control's old and new places.
    if (auto* parent = it->parentItem()) {
        dirty_ |= parent->sceneBoundingRect();
        it->moveTo(l, t);
    } else {
        dirty_ |= it->sceneBoundingRect();
        it->moveTo(l, t);
        dirty_ |= it->sceneBoundingRect();
    }
}
int QtFace::left(Ctl c) const {
    auto* it = item(c);
    return it ? it->leftTwips() : 0;
}
int QtFace::top(Ctl c) const {
    auto* it = item(c);
    return it ? it->topTwips() : 0;
}

void QtFace::setTimerEnabled(std::string_view name, bool e) {
    QTimer* t = timer(name);
    if (!t) return;
    if (e && !t->isActive()) t->start();
    if (!e) t->stop();
}
bool QtFace::timerEnabled(std::string_view name) const {
    QTimer* t = timer(name);
    return t && t->isActive();
}
void QtFace::setTimerInterval(std::string_view name, int ms) {
    if (QTimer* t = timer(name)) t->setInterval(ms);
}
int QtFace::timerInterval(std::string_view name) const {
    QTimer* t = timer(name);
    return t ? t->interval() : 0;
}

void QtFace::press(Ctl c) {
    Event e;
    e.fromCode = true;
    e.kind = EventKind::Click;
    e.name = std::string(c.name);
    e.index = c.index;
    if (sink_ && !ended_) sink_->onEvent(e);
}
void QtFace::choose(Ctl c) {
    press(c);
}

void QtFace::processEvents() {
    if (sink_ && !ended_) sink_->onPendingPoint();
    ++pendingPoints_;
    struct Left {
        int& depth;
        ~Left() { --depth; }
    } left{pendingPoints_};
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The program ended meanwhile (a close or a signal): nothing more runs.
    if (ended_) throw ProgramEndedSignal{};
}

void QtFace::sleep(int ms) {
    // Show what changed before pausing, and pace against a deadline so that
    // drawing time is taken from the pause rather than added to it. A pause
    // that follows the last one closely continues its schedule.
    constexpr qint64 kSlack = 5'000'000;
    if (!frameClock_.isValid()) frameClock_.start();
    const qint64 now = frameClock_.nsecsElapsed();
    const qint64 pause = qint64{ms} * 1'000'000;
    frameDeadline_ = (frameDeadline_ > now - kSlack && frameDeadline_ <= now + kSlack)
                         ? frameDeadline_ + pause
                         : now + pause;
    // A pause after moves (the reel animation) redraws only what moved; any
    // other pause shows the whole window.
    if (dirty_.isEmpty()) {
        view_->viewport()->repaint();
    } else {
        view_->viewport()->repaint(
            view_->mapFromScene(dirty_).boundingRect().adjusted(-1, -1, 1, 1));
        dirty_ = QRectF();
    }
    const qint64 left = frameDeadline_ - frameClock_.nsecsElapsed();
    if (left > 0) QThread::usleep(static_cast<unsigned long>(left / 1000));
}

MsgResult QtFace::messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                             std::string_view title) {
    const MsgResult r = runMessageBox(view_.get(), text, icon, buttons, title);
    if (ended_) throw ProgramEndedSignal{};
    return r;
}

MsgResult runMessageBox(QWidget* parent, std::string_view text, MsgIcon icon, MsgButtons buttons,
                        std::string_view title) {
    // A parent not yet shown would be given its native window here, before
    // it is placed, and a window manager would then place it on its own.
    QMessageBox box(parent && parent->isVisible() ? parent : nullptr);
    // Closing it is never the end of the program, even with no window shown.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setWindowTitle(qs(title));
    // Lines of a message are joined by carriage returns.
    QString t = qs(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    box.setText(t);
    // Each line of a message stands on its own line, as the message was laid
    // out, as long as the screen is wide enough for it: a narrower box would
    // break every long line of the help text in two.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(label->font());
        int widest = 0;
        for (const QString& line : t.split(QChar('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() - 160 : widest;
        // A short message still leaves its title whole on a window manager's
        // title bar, beside its buttons.
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(qs(title)) + 40;
        label->setMinimumWidth(std::min(std::max(widest + 2, titleRoom), room));
    }
    box.setIcon(icon == MsgIcon::Critical      ? QMessageBox::Critical
                : icon == MsgIcon::Information ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (buttons == MsgButtons::YesNo) return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    return MsgResult::Ok;
}

void QtFace::refresh() {
    view_->viewport()->repaint();
}

void QtFace::loadWindow(std::string_view w) {
    if (w == "velmora") {
        Event e;
        e.fromCode = true;
        e.kind = EventKind::Load;
        deliver(e);
        givePictures();
        passOverChanges(*scene_);
    }
}
void QtFace::showWindow(std::string_view w) {
    if (w == "velmora") view_->show();
}
void QtFace::unloadWindow(std::string_view w) {
    if (w == "velmora") {
        closingFromCode_ = true;
        view_->close();
        closingFromCode_ = false;
    }
    if (ended_) throw ProgramEndedSignal{};
}
void QtFace::moveWindow(std::string_view w, int l, int t) {
    if (w != "velmora") return;
    const QPoint to(static_cast<int>(l / kTwipsPerPixel), static_cast<int>(t / kTwipsPerPixel));
    // A full-screen window already stands at the screen's corner and would
    // leave the full-screen state if moved: the place is kept for its return.
    if (fullScreen_) {
        if (normalPlace_.isValid()) normalPlace_.moveTopLeft(to + frameOffset_);
        return;
    }
    // Just back from the full screen, the window manager has not framed the
    // window again yet, and a move by its frame would put the client area
    // there: the frame's place is reckoned from the frame it had before.
    const bool frameUnknown = view_->frameGeometry() == view_->geometry();
    if (frameUnknown && !frameOffset_.isNull() && view_->isVisible()) {
        view_->setGeometry(QRect(to + frameOffset_, view_->size()));
        return;
    }
    view_->move(to);
}
bool QtFace::reachable(const Event& e) const {
    switch (e.kind) {
    case EventKind::Click:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
    case EventKind::MouseMove: {
        if (!view_->isEnabled() || !view_->isVisible()) return false;
        if (e.name.empty()) return true; // the window's own ground
        const ControlItem* it = item(Ctl{e.name, e.index});
        return it && it->isVisible() && it->isEnabled();
    }
    case EventKind::KeyPress:
        return keyPreview_ && view_->isEnabled();
    default:
        return true;
    }
}

void QtFace::closeModalBoxes() {
    // The box's exec() returns as if its close button was pressed.
    while (QWidget* box = QApplication::activeModalWidget()) {
        if (!box->close()) break;
    }
}

void QtFace::setHourglass(bool on) {
    if (on == hourglass_) return;
    hourglass_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
void QtFace::endProgram() {
    ended_ = true;
    for (auto& [name, t] : timers_) t->stop();
    QCoreApplication::exit(0);
    throw ProgramEndedSignal{};
}

void QtFace::rescale(qreal scale) {
    if (!pictures_ || !pictures_->setScale(scale)) return;
    // What is seen at start is painted at the new size on other threads, all
    // together; before the first paint, that paint gives them.
    pictures_->prepare(startPictures());
    if (picturesGiven_) renewPictures();
}

void QtFace::renewPictures() {
    if (background_) static_cast<BackgroundItem*>(background_)->setPicture(pictures_->background());
    for (const auto& [key, it] : items_) {
        if (!it->strip.empty())
            it->setStrip(stripCells(it->strip));
        else if (it->remake)
            it->pending = true;
    }
    // What is seen now is painted at once, the rest when it is shown.
    realizeSeen();
}

QPoint QtFace::designedScreenPoint(QPoint designed) const {
    if (!fullScreen_) return designed;
    return view_->viewport()->mapToGlobal(view_->mapFromScene(QPointF(designed)));
}

void QtFace::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (on) {
        // Only the presentation changes; the desktop's display mode stays.
        normalPlace_ = view_->geometry();
        frameOffset_ = normalPlace_.topLeft() - view_->frameGeometry().topLeft();
        view_->setMinimumSize(0, 0);
        view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view_->setAlignment(Qt::AlignCenter);
        view_->setSceneRect(0, 0, 800, 600);
        // The screen's own size first, for a desktop without a window manager;
        // the full-screen state last, since a later geometry change would
        // drop it and leave the window framed under one.
        if (QScreen* screen = view_->screen()) view_->setGeometry(screen->geometry());
        view_->showFullScreen();
        view_->fitInView(QRectF(0, 0, 800, 600), Qt::KeepAspectRatio);
        rescale(view_->transform().m11());
    } else {
        view_->showNormal();
        view_->setFixedSize(kWindowSize);
        // Back where the window stood, by its client area: the frame a window
        // manager puts round it is not known again until it has drawn it.
        if (normalPlace_.isValid()) view_->setGeometry(normalPlace_);
        view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view_->showFromCorner();
        rescale(1.0);
    }
}

} // namespace velmora::qt
