// The main window: a view over the face's scene.
#pragma once

#include <QGraphicsView>
#include <QSize>

namespace velmora::qt {

class QtFace;

// The window's client area, a little smaller than the 800 x 600 picture.
inline constexpr QSize kWindowSize(799, 589);

class MainView : public QGraphicsView {
    Q_OBJECT
  public:
    explicit MainView(QtFace& face);
    // The designed size: unscaled, the picture's top-left at the corner.
    void showFromCorner();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void drawForeground(QPainter* p, const QRectF& rect) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QtFace& face_;
};

} // namespace velmora::qt
