// One control of the main window as an item on its scene.
#pragma once

#include "common/layout.hpp"

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace velmora::qt {

// The design places controls in twips.
inline constexpr double kTwipsPerPixel = 15.0;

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
    // The width the caption takes as drawn, in pixels.
    qreal captionWidth() const;
    // A label kept within its width measures itself again: the control it
    // ends before has shown, hidden or changed its caption.
    void refit();
    // That control, if any.
    const std::string fitUntil;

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
    void paintHatching(QPainter* p);
    // Draws layer n (0: the fill, 1: the lines, 2: the rim) of the hatching.
    void drawHatchingLayer(QPainter* p, int n) const;
    void paintPicture(QPainter* p, const QRectF& exposed) const;
    // A label that sizes itself takes its caption's size; one kept within
    // a width takes smaller type when its caption is wider.
    void fitCaption();
    bool fitted() const { return kind == layout::Kind::Label && (autoSize || fitWidth_ > 0); }
    // The room the caption has: its width, short of the control it ends before.
    qreal room() const;
    // Puts the control at its Left and Top; a label kept within its designed
    // width stands in it by its alignment.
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
    // The hatching's layers as device pixels, where they stand on the device,
    // and the transform and rim colour they were drawn with; dropped when
    // the hatching hides.
    std::vector<QImage> hatching_;
    QPoint hatchingAt_;
    QTransform hatchingTransform_;
    QColor hatchingRim_;
};

// Draws a picture at `at`. One painted at the view's scale (its device pixel
// ratio) is copied pixel for pixel to whole device pixels, not resampled:
// that keeps it sharp and each frame of the reels cheap in full screen.
// `shown` is the part of the picture drawn, from its top-left corner.
void drawPicture(QPainter* p, QPointF at, const QPixmap& pm, QSizeF shown);
void drawPicture(QPainter* p, QPointF at, const QPixmap& pm);
// Leaves the painter drawing in device pixels, for pictures copied as they are.
void onDevicePixels(QPainter* p);

} // namespace velmora::qt
