// The main window's look worn by the windows and boxes around it: a
// dark-blue ground in a gold rim, gold plate buttons, light lettering and
// cream value boxes.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QRect>
#include <QString>

class QPainter;

namespace velmora::qt::look {

inline const QColor kGold(242, 194, 48);
inline const QColor kGoldEdge(196, 160, 72);
inline const QColor kGroundTop(52, 62, 96);
inline const QColor kGroundMiddle(30, 37, 60);
inline const QColor kGroundFoot(16, 20, 36);
inline const QColor kLetter(255, 246, 220); // plain lettering on the ground

// The dark-blue ground of a window, to the edges of `r`.
void paintGround(QPainter& p, const QRect& r);
// The gold rim round the edge of `r`, drawn over whatever lies there.
void paintRim(QPainter& p, const QRect& r);

// Style sheets, each for one kind of widget.
// A push button as the face's gold plates, its caption in `text`.
QString goldPlate(const QColor& text);
// A captioned frame: a gold line, its title in `title` inset from the edge.
QString frame(const QColor& title);
// An option button: a gold ring with a gold lamp when chosen.
QString option(const QColor& text);
// A value box: a cream ground in a gold line.
QString valueBox(const QColor& text, bool card);
// A box for typing or a note: as a value box, with a selection in navy.
QString entryBox(const QColor& text, const QColor& ground);

// A message box in the look: ground, rim, lettering, plates and icons of
// the face's own.
class MessageBox final : public QMessageBox {
  public:
    explicit MessageBox(QWidget* parent);
    // The information and critical icons as the face draws them.
    void setFaceIcon(QMessageBox::Icon icon);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace velmora::qt::look
