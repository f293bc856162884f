#include "platform/qt/main_view.hpp"

#include "platform/qt/qt_face.hpp"
#include "platform/qt/qt_strings.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::qt {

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
    setFixedSize(kWindowSize);
    showFromCorner();
    // The tray's tooltips show whenever the pointer rests on a button.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    // One rectangle round whatever changed: under a clip of several, the
    // raster engine copies the background through a slow path, tens of
    // milliseconds for the whole picture (the first hover or SPIN after the
    // window shows), where the one rectangle is a plain copy.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setBackgroundBrush(QColor(10, 16, 40));
    // The view paints every pixel of itself (the scene's background brush,
    // also beside the picture in full screen), so neither the window nor the
    // viewport fills its ground before.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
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
    ev.fromCode = face_.closingFromCode();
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
    if (face_.fullScreen()) {
        fitInView(QRectF(0, 0, 800, 600), Qt::KeepAspectRatio);
        face_.rescale(transform().m11());
    } else {
        showFromCorner();
    }
}

void MainView::showEvent(QShowEvent* e) {
    QGraphicsView::showEvent(e);
    if (!face_.fullScreen()) showFromCorner();
}

void MainView::showFromCorner() {
    // The window is a little smaller than its 800 x 600 picture and shows it
    // from the top-left corner, where the design places every control. The
    // view's scene is just what the window shows: a larger one would leave
    // the hidden scroll bars room to move the face on a wheel turn or an
    // arrow, Page, Home or End key.
    resetTransform();
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(kWindowSize)));
}

void MainView::drawForeground(QPainter* p, const QRectF& rect) {
    // A screen of another shape than the picture shows bars beside it or
    // below it; the tray, a few pixels wider and taller than the picture,
    // would stick out into them.
    if (!face_.fullScreen()) return;
    QPainterPath outside;
    outside.addRect(rect);
    QPainterPath picture;
    picture.addRect(sceneRect());
    p->fillPath(outside.subtracted(picture), backgroundBrush());
}

void MainView::paintEvent(QPaintEvent* e) {
    face_.givePictures();
    QGraphicsView::paintEvent(e);
}

void MainView::mouseMoveEvent(QMouseEvent* e) {
    QGraphicsView::mouseMoveEvent(e);
    // Over the window's own ground: the window's mouse-move.
    if (!itemAt(e->position().toPoint()) || itemAt(e->position().toPoint())->zValue() < 0) {
        Event ev;
        ev.kind = EventKind::MouseMove;
        face_.deliver(ev);
    }
}

} // namespace velmora::qt
