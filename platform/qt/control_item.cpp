#include "platform/qt/control_item.hpp"

#include "platform/qt/face_fonts.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/qt_strings.hpp"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace velmora::qt {

namespace {
QColor colour(int rgb, QColor none) {
    return rgb == layout::kNoColour ? none : QColor::fromRgb(static_cast<QRgb>(rgb));
}

int mouseButton(Qt::MouseButton b) {
    return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1;
}

// The design's point sizes are for a 96 dpi screen; pixel sizes keep the
// face the same whatever the screen says.
QFont fontOf(const layout::FontSpec& f) {
    QFont font(f.family.empty() ? QStringLiteral("MS Sans Serif") : qs(f.family));
    font.setPixelSize(static_cast<int>((f.points > 0 ? f.points : 8.25) * 96.0 / 72.0 + 0.5));
    font.setWeight(static_cast<QFont::Weight>(f.weight));
    font.setItalic(f.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
} // namespace

// Qt's raster engine decides whether it may copy a picture plainly when the
// smooth-scaling hint is set, not when the transform is reset: left on after
// the full screen's scale, every picture would go through its general span
// painters, which hand large jobs to a thread pool and wait for it (most of
// a frame on a busy machine). Unscaled, the hint changes no pixel.
void onDevicePixels(QPainter* p) {
    p->resetTransform();
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Draws a picture at `at`. One painted at the view's scale (its device pixel
// ratio) is copied pixel for pixel to whole device pixels, not resampled:
// that keeps it sharp and each frame of the reels cheap in full screen.
// `shown` is the part of the picture drawn, from its top-left corner.
void drawPicture(QPainter* p, QPointF at, const QPixmap& pm, QSizeF shown) {
    const qreal dpr = pm.devicePixelRatio();
    const QSizeF source = shown * dpr;
    const QTransform& t = p->worldTransform();
    if (dpr == 1.0 || t.type() > QTransform::TxScale || std::abs(t.m11() - dpr) > 1e-6 ||
        std::abs(t.m22() - dpr) > 1e-6) {
        p->drawPixmap(QRectF(at, shown), pm, QRectF(QPointF(0, 0), source));
        return;
    }
    const QPointF d = t.map(at);
    const QSizeF whole(std::round(source.width()), std::round(source.height()));
    p->save();
    onDevicePixels(p);
    p->drawPixmap(QRectF(QPointF(std::round(d.x()), std::round(d.y())), whole), pm,
                  QRectF(QPointF(0, 0), whole));
    p->restore();
}
void drawPicture(QPainter* p, QPointF at, const QPixmap& pm) {
    drawPicture(p, at, pm, pm.deviceIndependentSize());
}

ControlItem::ControlItem(QtFace& face, const layout::ControlSpec& spec, QGraphicsItem* parent)
    : QGraphicsObject(parent), fitUntil(spec.fitUntil), name(spec.name), index(spec.index),
      kind(spec.kind), face_(face),
      size_(spec.width / kTwipsPerPixel, spec.height / kTwipsPerPixel) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    font = fontOf(spec.font);
    shownFont_ = installedTwin(font);
    captionFont_ = shownFont_;
    if (spec.fitWidth) fitWidth_ = spec.width / kTwipsPerPixel;
    textColor = colour(spec.foreColour, Qt::black);
    fill = colour(spec.backColour, Qt::transparent);
    fit = spec.fit;
    autoSize = spec.autoSize;
    border = spec.border;
    switch (spec.align) {
    case layout::Align::Left:
        align = Qt::AlignLeft | Qt::AlignTop;
        break;
    case layout::Align::Centre:
        align = Qt::AlignHCenter | Qt::AlignTop;
        break;
    case layout::Align::Right:
        align = Qt::AlignRight | Qt::AlignTop;
        break;
    }
    if (kind == layout::Kind::Panel || kind == layout::Kind::CommandButton) align = Qt::AlignCenter;
}

QRectF ControlItem::boundingRect() const {
    return QRectF(QPointF(0, 0), size_);
}

void ControlItem::setSize(QSizeF s) {
    if (s == size_) return;
    prepareGeometryChange();
    size_ = s;
}

void ControlItem::moveTo(int leftTwips, int topTwips) {
    left_ = leftTwips;
    top_ = topTwips;
    place();
}

void ControlItem::place() {
    // Whole pixels, as the screen has them: pictures are then copied, never
    // resampled, which keeps them crisp and the animation cheap.
    setPos(
        QPointF(std::floor(left_ / kTwipsPerPixel + 0.5), std::floor(top_ / kTwipsPerPixel + 0.5)) +
        fitOffset_);
}

void ControlItem::setShown(bool on) {
    shown_ = on;
    setVisible(on);
    // The hatching is drawn again when it next shows.
    if (!on) hatching_.clear();
}

void ControlItem::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    setEnabled(on);
    update();
}

void ControlItem::paintButtonFace(QPainter* p) const {
    const QRectF r = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (pressed_) {
        g.setColorAt(0, QColor(20, 26, 44));
        g.setColorAt(1, QColor(46, 56, 84));
    } else {
        g.setColorAt(0, QColor(74, 86, 120));
        g.setColorAt(0.5, QColor(40, 48, 74));
        g.setColorAt(1, QColor(24, 30, 50));
    }
    p->setPen(QPen(QColor(196, 160, 72), 1));
    p->setBrush(g);
    const qreal radius = std::min<qreal>(6, std::min(r.width(), r.height()) / 4);
    p->drawRoundedRect(r, radius, radius);
}

void ControlItem::drawHatchingLayer(QPainter* p, int n) const {
    const QRectF r = boundingRect();
    switch (n) {
    case 0:
        p->fillRect(r, QColor(8, 12, 30, 120));
        break;
    case 1:
        p->setClipRect(r);
        p->setPen(QPen(QColor(0, 0, 0, 150), 1.2));
        for (qreal x = -r.height(); x < r.width(); x += 9)
            p->drawLine(QPointF(x, r.height()), QPointF(x + r.height(), 0));
        break;
    default:
        p->setPen(QPen(textColor, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
}

void ControlItem::paintHatching(QPainter* p) {
    // The hatching lies over the moving reels and is drawn on every frame.
    // Drawn in place, its translucent fill and smooth lines go through Qt's
    // span painters, which hand large jobs to a thread pool and wait for it:
    // with eight cells hatched that took most of a frame. Pictures of it are
    // copied instead. Each layer is a picture of its own, laid on in the
    // order it is drawn in, so a pixel comes out as drawing in place gives it.
    constexpr int kLayers = 3;
    const QTransform t = p->worldTransform();
    const QRect device = t.mapRect(boundingRect()).toAlignedRect();
    if (t.type() > QTransform::TxScale || device.left() < 1 || device.top() < 1) {
        for (int n = 0; n < kLayers; ++n) {
            p->save();
            drawHatchingLayer(p, n);
            p->restore();
        }
        return;
    }
    if (hatching_.empty() || t != hatchingTransform_ || textColor != hatchingRim_) {
        // Qt's smooth lines come out a little different at another place on
        // the device, so each layer is drawn where it shows, on a sheet that
        // reaches there (only the part round the cell is touched), and cut out.
        hatching_.clear();
        const QRect cut = device.adjusted(-1, -1, 1, 1);
        for (int n = 0; n < kLayers; ++n) {
            QImage sheet(cut.right() + 1, cut.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
            QPainter q(&sheet);
            q.setCompositionMode(QPainter::CompositionMode_Source);
            q.fillRect(cut, Qt::transparent);
            q.setCompositionMode(QPainter::CompositionMode_SourceOver);
            q.setRenderHints(p->renderHints());
            q.setTransform(t);
            drawHatchingLayer(&q, n);
            q.end();
            hatching_.push_back(sheet.copy(cut));
        }
        hatchingAt_ = cut.topLeft();
        hatchingTransform_ = t;
        hatchingRim_ = textColor;
    }
    p->save();
    onDevicePixels(p);
    for (const QImage& layer : hatching_) p->drawImage(hatchingAt_, layer);
    p->restore();
}

void ControlItem::paintPicture(QPainter* p, const QRectF& exposed) const {
    if (!strip_.empty()) {
        // Only the cells in view. Each stands at its own place on the strip:
        // painted at the screen's scale a cell may be a fraction of a pixel
        // taller, and stacked at that height the cells deep in the strip
        // would drift off the reel's rows.
        const qreal h = size_.height() / static_cast<qreal>(strip_.size());
        const int first = std::max(0, static_cast<int>(std::floor(exposed.top() / h)));
        const int last = std::min(static_cast<int>(strip_.size()) - 1,
                                  static_cast<int>(std::floor(exposed.bottom() / h)));
        for (int c = first; c <= last; ++c)
            drawPicture(p, QPointF(0, c * h), strip_[static_cast<std::size_t>(c)]);
        return;
    }
    if (pixmap_.isNull()) return;
    const QSizeF pm = pixmap_.deviceIndependentSize();
    switch (fit) {
    case layout::Fit::TopLeft: {
        // Only the part inside the control: a larger picture (the ball's) is
        // cut at the control's edge, and nothing is drawn where the control
        // would not repaint it.
        drawPicture(p, QPointF(0, 0), pixmap_, pm.boundedTo(size_));
        break;
    }
    case layout::Fit::Stretch:
        p->drawPixmap(boundingRect(), pixmap_, pixmap_.rect());
        break;
    case layout::Fit::Centre: {
        // Painted at the screen's scale, a picture is up to a device pixel
        // larger than its own size, which still fits as it did.
        const QSizeF own(std::floor(pm.width() + 1e-6), std::floor(pm.height() + 1e-6));
        QPointF at((size_.width() - own.width()) / 2, (size_.height() - own.height()) / 2);
        if (pressed_) at += QPointF(1, 1);
        if (own.width() <= size_.width() - 2 && own.height() <= size_.height() - 2) {
            drawPicture(p, at, pixmap_);
            break;
        }
        QSizeF s = own;
        s.scale(size_ - QSizeF(4, 4), Qt::KeepAspectRatio);
        QRectF target(QPointF((size_.width() - s.width()) / 2, (size_.height() - s.height()) / 2),
                      s);
        if (pressed_) target.translate(1, 1);
        p->drawPixmap(target, pixmap_, pixmap_.rect());
        break;
    }
    }
}

void ControlItem::paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*) {
    // A disabled picture control is shown dimmed so that the player sees it
    // cannot be pressed.
    const bool dim =
        !isEnabled() && (kind == layout::Kind::PictureBox || kind == layout::Kind::PictureButton);
    if (dim) p->setOpacity(0.45);
    if (kind == layout::Kind::Shape) {
        paintHatching(p);
        return;
    }
    if (kind == layout::Kind::PictureButton || kind == layout::Kind::CommandButton) {
        paintButtonFace(p);
    } else if (kind == layout::Kind::Panel && fill.alpha() > 0) {
        // A raised panel: its colour in a soft gradient inside a gold rim.
        const QRectF r = boundingRect().adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(125));
        g.setColorAt(0.5, fill);
        g.setColorAt(1, fill.darker(140));
        p->setPen(QPen(QColor(242, 194, 48), 2));
        p->setBrush(g);
        p->drawRoundedRect(r, 8, 8);
    } else if (fill.alpha() > 0) {
        p->fillRect(boundingRect(), fill);
    }
    paintPicture(p, option && !strip_.empty() ? option->exposedRect : boundingRect());
    if (!caption_.isEmpty()) {
        p->setFont(captionFont_);
        p->setPen(isEnabled() ? textColor : QColor(128, 128, 128));
        const QRectF area =
            kind == layout::Kind::Panel ? boundingRect().adjusted(8, 4, -8, -4) : boundingRect();
        p->drawText(area, static_cast<int>(align) | Qt::TextWordWrap, caption_);
    }
    if (border) {
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void ControlItem::setStrip(std::vector<QPixmap> cells) {
    strip_ = std::move(cells);
    // The exposed part tells which cells to draw.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, !strip_.empty());
    update();
}

void ControlItem::setPixmap(const QPixmap& pm) {
    pending = false;
    // The same picture again draws nothing.
    if (pm.cacheKey() == pixmap_.cacheKey()) return;
    pixmap_ = pm;
    if (autoSize && !pm.isNull() && kind != layout::Kind::Label)
        setSize(pm.deviceIndependentSize());
    update();
}

void ControlItem::setCaption(const QString& text) {
    // The heartbeat sets the pool captions ten times a second: the same
    // text again draws nothing.
    if (text == caption_ && !caption_.isNull()) return;
    caption_ = text;
    refit();
    update();
}

void ControlItem::refit() {
    if (!fitted()) return;
    // A hidden label is measured when it shows: measuring loads its font,
    // which at start would keep the window waiting.
    sizeStale_ = !isVisible();
    if (!sizeStale_) fitCaption();
}

namespace {
// Blanks at a caption's end take room but draw nothing.
QString drawnPart(const QString& caption) {
    qsizetype n = caption.size();
    while (n > 0 && caption.at(n - 1) == QChar(' ')) --n;
    return caption.left(n);
}
} // namespace

qreal ControlItem::captionWidth() const {
    return QFontMetricsF(captionFont_).horizontalAdvance(drawnPart(caption_));
}

qreal ControlItem::room() const {
    // A few pixels are kept between the two.
    constexpr qreal kGap = 4;
    const ControlItem* next = fitUntil.empty() ? nullptr : face_.item(Ctl{fitUntil, 0});
    if (!next || !next->shown()) return fitWidth_;
    if (next->kind == layout::Kind::Label && next->caption().trimmed().isEmpty()) return fitWidth_;
    const qreal until = (next->leftTwips() - left_) / kTwipsPerPixel - kGap;
    return std::max<qreal>(1, std::min(fitWidth_, until));
}

void ControlItem::fitCaption() {
    sizeStale_ = false;
    QFont f = shownFont_;
    auto measure = [&] {
        return QFontMetricsF(f).size(0, caption_.isEmpty() ? QStringLiteral(" ") : caption_);
    };
    QSizeF s = measure();
    if (fitWidth_ > 0) {
        // Smaller type, a pixel at a time, until the caption fits.
        const qreal most = room();
        const QString drawn = drawnPart(caption_);
        while (QFontMetricsF(f).horizontalAdvance(drawn) > most && f.pixelSize() > 8) {
            f.setPixelSize(f.pixelSize() - 1);
            s = measure();
        }
    }
    if (f != captionFont_) {
        captionFont_ = f;
        update();
    }
    // A label of a fixed size keeps it and its place.
    if (!autoSize) return;
    if (fitWidth_ > 0) {
        const qreal designHeight = QFontMetricsF(shownFont_).height();
        const qreal spare = fitWidth_ - std::ceil(s.width());
        const qreal across = (align & Qt::AlignHCenter) ? std::floor(spare / 2)
                             : (align & Qt::AlignRight) ? spare
                                                        : 0;
        fitOffset_ = QPointF(across, std::floor((designHeight - s.height()) / 2));
    }
    setSize(QSizeF(caption_.isEmpty() ? 0 : std::ceil(s.width()), std::ceil(s.height())));
    if (fitWidth_ > 0) place();
}

QVariant ControlItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Also when a hidden container shows it. The scene says so, once, to every
    // item not hidden itself when it first polishes them, so that alone is
    // not enough.
    if (change == ItemVisibleHasChanged && value.toBool() && sizeStale_ && isVisible())
        fitCaption();
    return QGraphicsObject::itemChange(change, value);
}

void ControlItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    Event ev;
    ev.kind = EventKind::MouseDown;
    ev.name = name;
    ev.index = index;
    ev.button = mouseButton(e->button());
    e->accept();
    pressed_ = kind == layout::Kind::PictureButton || kind == layout::Kind::CommandButton;
    update();
    face_.pointerMovedTo(e->screenPos());
    face_.notePress(name, index);
    face_.deliver(ev);
}

void ControlItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    pressed_ = false;
    update();
    face_.pointerMovedTo(e->screenPos());
    Event up;
    up.kind = EventKind::MouseUp;
    up.name = name;
    up.index = index;
    up.button = mouseButton(e->button());
    face_.noteRelease();
    face_.deliver(up);
    if (boundingRect().contains(e->pos()) && isEnabled() && isVisible()) {
        Event click = up;
        click.kind = EventKind::Click;
        face_.deliver(click);
    }
}

void ControlItem::hoverEnterEvent(QGraphicsSceneHoverEvent* e) {
    hoverMoveEvent(e);
}

void ControlItem::hoverMoveEvent(QGraphicsSceneHoverEvent* e) {
    // The scene also sends a hover after a button's release, with the pointer
    // where it was pressed: not a move, or a click on the menu plate would
    // open the menu again right after its mouse-up closed it.
    if (!face_.pointerMovedTo(e->screenPos())) return;
    Event ev;
    ev.kind = EventKind::MouseMove;
    ev.name = name;
    ev.index = index;
    face_.deliver(ev);
}

} // namespace velmora::qt
