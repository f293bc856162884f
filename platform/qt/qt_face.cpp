#include "platform/qt/qt_face.hpp"

#include "common/layout.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace velmora::qt {

namespace {
constexpr double kTwipsPerPixel = 15.0;
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string ss(const QString& s) { return s.toStdString(); }
} // namespace

// ---------------------------------------------------------------- ControlItem

ControlItem::ControlItem(QtFace& face, std::string n, int i, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent), name(std::move(n)), index(i), face_(face), size_(size) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
}

QRectF ControlItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void ControlItem::setSize(QSizeF s) {
    prepareGeometryChange();
    size_ = s;
}

void ControlItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (fill.alpha() > 0) p->fillRect(boundingRect(), fill);
    if (!pixmap_.isNull()) p->drawPixmap(0, 0, pixmap_);
    if (!caption_.isEmpty()) {
        p->setFont(font);
        p->setPen(isEnabled() ? textColor : QColor(128, 128, 128));
        p->drawText(boundingRect(), static_cast<int>(align) | Qt::TextWordWrap, caption_);
    }
    if (frame) {
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void ControlItem::setPixmap(const QPixmap& pm) {
    pixmap_ = pm;
    update();
}

void ControlItem::setCaption(const QString& text) {
    caption_ = text;
    if (autoSize) {
        QFontMetricsF fm(font);
        setSize(fm.size(0, text.isEmpty() ? QStringLiteral(" ") : text));
    }
    update();
}

void ControlItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    Event ev;
    ev.kind = EventKind::MouseDown;
    ev.name = name;
    ev.index = index;
    ev.button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
    e->accept();
    face_.notePress(name, index);
    face_.deliver(ev);
}

void ControlItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    Event up;
    up.kind = EventKind::MouseUp;
    up.name = name;
    up.index = index;
    up.button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
    face_.noteRelease();
    face_.deliver(up);
    if (boundingRect().contains(e->pos()) && isEnabled()) {
        Event click = up;
        click.kind = EventKind::Click;
        face_.deliver(click);
    }
}

void ControlItem::hoverMoveEvent(QGraphicsSceneHoverEvent*) {
    Event ev;
    ev.kind = EventKind::MouseMove;
    ev.name = name;
    ev.index = index;
    face_.deliver(ev);
}

// ------------------------------------------------------------------- MainView

MainView::MainView(QtFace& face) : face_(face) {
    setWindowTitle(QStringLiteral("Didov Velmora"));
    setObjectName(QStringLiteral("velmora"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(799, 589);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setBackgroundBrush(QColor(10, 16, 40));
}

void MainView::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (!face_.keyPreview() || t.isEmpty()) {
        QGraphicsView::keyPressEvent(e);
        return;
    }
    Event ev;
    ev.kind = EventKind::KeyPress;
    ev.keyAscii = t.at(0).unicode();
    face_.deliver(ev);
}

void MainView::mouseReleaseEvent(QMouseEvent* e) {
    QGraphicsView::mouseReleaseEvent(e);
    face_.releaseHiddenPress(e->button() == Qt::RightButton    ? 2
                             : e->button() == Qt::MiddleButton ? 4
                                                               : 1);
}

void MainView::closeEvent(QCloseEvent* e) {
    Event ev;
    ev.kind = EventKind::QueryUnload;
    face_.deliver(ev);
    if (ev.cancel && !face_.ended()) {
        e->ignore();
        return;
    }
    e->accept();
    QApplication::quit();
}

void MainView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    if (isFullScreen()) {
        fitInView(QRectF(0, 0, 800, 600), Qt::KeepAspectRatio);
    } else {
        resetTransform();
    }
}

// --------------------------------------------------------------------- QtFace

QtFace::QtFace(PictureSource* pictures)
    : pictures_(pictures), scene_(std::make_unique<QGraphicsScene>(0, 0, 800, 600)) {
    view_ = std::make_unique<MainView>(*this);
    view_->setScene(scene_.get());
    build();
}

QtFace::~QtFace() {
    for (auto& [name, t] : timers_) t->stop();
    view_.reset();
}

void QtFace::build() {
    if (pictures_) {
        QPixmap bg = pictures_->background();
        if (!bg.isNull()) scene_->setBackgroundBrush(Qt::NoBrush), scene_->addPixmap(bg)->setZValue(-1);
    }
    int z = 0;
    for (const auto& spec : layout::mainControls()) {
        QGraphicsItem* parent = nullptr;
        if (!spec.container.empty()) parent = item(Ctl{spec.container});
        QSizeF size(spec.width / kTwipsPerPixel, spec.height / kTwipsPerPixel);
        auto* it = new ControlItem(*this, std::string(spec.name), spec.index, size, parent);
        if (!parent) scene_->addItem(it);
        it->setPos(spec.left / kTwipsPerPixel, spec.top / kTwipsPerPixel);
        // Labels, images and shapes lie under the other controls of their container.
        const bool low = spec.kind == layout::Kind::Label || spec.kind == layout::Kind::Image ||
                         spec.kind == layout::Kind::Shape;
        it->setZValue(low ? z : 1000 + z);
        ++z;
        it->setVisible(spec.visible);
        it->setEnabled(spec.enabled);
        if (spec.kind == layout::Kind::PictureBox || spec.kind == layout::Kind::Panel)
            it->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        if (spec.kind == layout::Kind::Shape) it->frame = true;
        if (!spec.tooltip.empty()) it->setToolTip(qs(spec.tooltip));
        if (pictures_) it->setPixmap(pictures_->controlPicture(spec.name, spec.index));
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
    } catch (const ProgramEndedSignal&) {
    }
}

void QtFace::notePress(const std::string& name, int index) { pressed_.emplace(name, index); }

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
    if (auto* it = item(c)) it->setVisible(v);
}
bool QtFace::visible(Ctl c) const {
    if (c.name == "velmora") return view_->isVisible();
    auto* it = item(c);
    return it ? it->isVisible() : false;
}
void QtFace::setEnabled(Ctl c, bool e) {
    if (c.name == "velmora") {
        view_->setEnabled(e);
        return;
    }
    if (auto* it = item(c)) it->setEnabled(e);
}
bool QtFace::enabled(Ctl c) const {
    if (c.name == "velmora") return view_->isEnabled();
    auto* it = item(c);
    return it ? it->isEnabled() : false;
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
    auto* it = item(c);
    if (!it) return;
    it->setPixmap(n > 0 && pictures_ ? pictures_->listPicture(list, n) : QPixmap());
}
void QtFace::setPictureOver(Ctl c, std::string_view list, int base, int over) {
    auto* it = item(c);
    if (!it || !pictures_) return;
    QPixmap out = pictures_->listPicture(list, base);
    QPixmap top = pictures_->listPicture(list, over);
    if (out.isNull()) {
        it->setPixmap(top);
        return;
    }
    {
        QPainter p(&out);
        p.drawPixmap(0, 0, top);
    }
    it->setPixmap(out);
}
void QtFace::move(Ctl c, int l, int t) {
    auto* it = item(c);
    if (!it) return;
    const QPointF to(l / kTwipsPerPixel, t / kTwipsPerPixel);
    if (it->pos() == to) return;
    // What may change on screen: the clipping container of a child, else the
    // control's old and new places.
    if (auto* parent = it->parentItem()) {
        dirty_ |= parent->sceneBoundingRect();
        it->setPos(to);
    } else {
        dirty_ |= it->sceneBoundingRect();
        it->setPos(to);
        dirty_ |= it->sceneBoundingRect();
    }
}
int QtFace::left(Ctl c) const {
    auto* it = item(c);
    return it ? static_cast<int>(it->pos().x() * kTwipsPerPixel) : 0;
}
int QtFace::top(Ctl c) const {
    auto* it = item(c);
    return it ? static_cast<int>(it->pos().y() * kTwipsPerPixel) : 0;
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
    e.kind = EventKind::Click;
    e.name = std::string(c.name);
    e.index = c.index;
    if (sink_ && !ended_) sink_->onEvent(e);
}
void QtFace::choose(Ctl c) { press(c); }

void QtFace::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The program ended meanwhile (a close or a signal): nothing more runs.
    if (ended_) throw ProgramEndedSignal{};
}

void QtFace::sleep(int ms) {
    // Show what changed before pausing, and pace against a deadline so that
    // drawing time is taken from the pause rather than added to it. A pause
    // that follows the last one closely continues its schedule.
    static QElapsedTimer clock;
    static qint64 deadline = 0; // ns
    constexpr qint64 kSlack = 5'000'000;
    if (!clock.isValid()) clock.start();
    const qint64 now = clock.nsecsElapsed();
    const qint64 pause = qint64{ms} * 1'000'000;
    deadline =
        (deadline > now - kSlack && deadline <= now + kSlack) ? deadline + pause : now + pause;
    // A pause after moves (the reel animation) redraws only what moved; any
    // other pause shows the whole window.
    if (dirty_.isEmpty()) {
        view_->viewport()->repaint();
    } else {
        view_->viewport()->repaint(
            view_->mapFromScene(dirty_).boundingRect().adjusted(-1, -1, 1, 1));
        dirty_ = QRectF();
    }
    const qint64 left = deadline - clock.nsecsElapsed();
    if (left > 0) QThread::usleep(static_cast<unsigned long>(left / 1000));
}

MsgResult QtFace::messageBox(std::string_view text, MsgIcon icon, MsgButtons buttons,
                             std::string_view title) {
    QMessageBox box(view_.get());
    box.setWindowTitle(qs(title));
    box.setText(qs(text).replace(QChar('\r'), QChar('\n')));
    box.setIcon(icon == MsgIcon::Critical      ? QMessageBox::Critical
                : icon == MsgIcon::Information ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    int r = box.exec();
    if (ended_) throw ProgramEndedSignal{};
    if (buttons == MsgButtons::YesNo) return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    return MsgResult::Ok;
}

void QtFace::refresh() { view_->viewport()->repaint(); }

void QtFace::loadWindow(std::string_view w) {
    if (w == "velmora") {
        Event e;
        e.kind = EventKind::Load;
        deliver(e);
    }
}
void QtFace::showWindow(std::string_view w) {
    if (w == "velmora") view_->show();
}
void QtFace::unloadWindow(std::string_view w) {
    if (w == "velmora") view_->close();
    if (ended_) throw ProgramEndedSignal{};
}
void QtFace::moveWindow(std::string_view w, int l, int t) {
    if (w == "velmora") view_->move(static_cast<int>(l / kTwipsPerPixel), static_cast<int>(t / kTwipsPerPixel));
}
void QtFace::setHourglass(bool on) {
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

void QtFace::setFullScreen(bool on) {
    fullScreen_ = on;
    if (on) {
        view_->setMinimumSize(0, 0);
        view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view_->showFullScreen();
    } else {
        view_->showNormal();
        view_->setFixedSize(799, 589);
        view_->resetTransform();
    }
}

} // namespace velmora::qt
