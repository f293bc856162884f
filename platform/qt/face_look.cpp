/*
 * Paints and styles the look worn by the windows around the main one. paintGround and paintRim
 * paint a window's ground and its gold rim, and the style-sheet builders return Qt style sheet
 * text for plate buttons, frames, option buttons, value boxes and entry boxes, with each colour
 * filled in as #rrggbb. MessageBox puts these together: its constructor sets the font, lettering
 * and plates, and paintEvent lays the ground and rim down before QMessageBox paints over them.
 * showEvent strips the button icons before each show, and setFaceIcon draws its own information
 * and critical icons and leaves the others to Qt.
 */
#include "platform/qt/face_look.hpp"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace velmora::qt::look {

namespace {

// HexRgb gives "#rrggbb" without alpha, so any transparency in a colour passed to the builders
// below is dropped.
QString hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

} // namespace

void paintGround(QPainter& p, const QRect& r) {
    // The gradient runs from r's top to its bottom, in the painter's coordinates, so r must be the
    // same rectangle that is filled: kGroundTop at the top, kGroundMiddle halfway down and
    // kGroundFoot at the foot.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kGroundTop);
    g.setColorAt(0.5, kGroundMiddle);
    g.setColorAt(1, kGroundFoot);
    p.fillRect(r, g);
}

void paintRim(QPainter& p, const QRect& r) {
    // save and restore keep the antialiasing, pen and brush set here from leaking into whatever
    // the caller paints next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen straddles its path, so the one-pixel inset keeps the whole line inside r: for
    // r from 0 to 100, the path lies at 1 to 99 and the stroke covers 0 to 100.
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    p.restore();
}

QString goldPlate(const QColor& text) {
    return QStringLiteral(
               "QPushButton { color: %1; border: 1px solid #462e04; border-radius: 5px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff6be,"
               " stop:0.45 #f6c83c, stop:0.55 #d69614, stop:1 #ffe278); }"
               "QPushButton:default { border: 2px solid #8a5a00; }"
               "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 #d69614, stop:1 #f6c83c); }"
               "QPushButton:focus { border: 2px solid #fff6dc; }")
        .arg(hex(text));
}

// The line colour is always kGoldEdge; only the title's colour is chosen by the caller.
QString frame(const QColor& title) {
    return QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 6px;"
                          " margin-top: 8px; background: rgba(6, 10, 28, 70); }"
                          "QGroupBox::title { subcontrol-origin: margin; color: %2;"
                          " subcontrol-position: top left; left: 8px; padding: 0 3px; }")
        .arg(hex(kGoldEdge), hex(title));
}

QString option(const QColor& text) {
    // %3 appears twice and both take kGold, so the ring turns the same gold on hover and when
    // chosen.
    return QStringLiteral(
               "QRadioButton { color: %1; spacing: 4px; background: transparent; }"
               "QRadioButton::indicator { width: 10px; height: 10px; border-radius: 6px;"
               " border: 1px solid %2; background: #0a0f22; }"
               "QRadioButton::indicator:hover { border-color: %3; }"
               "QRadioButton::indicator:checked { border-color: %3;"
               " background: qradialgradient(cx:0.4, cy:0.35, radius:0.7, fx:0.4, fy:0.35,"
               " stop:0 #fff6be, stop:0.5 #f6c83c, stop:1 #a06a00); }")
        .arg(hex(text), hex(kGoldEdge), hex(kGold));
}

// `card` picks a yellower gradient; without it the box is a paler cream.
QString valueBox(const QColor& text, bool card) {
    return QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 3px;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                          " stop:0 %3, stop:1 %4); }")
        .arg(hex(text), hex(kGoldEdge),
             card ? QStringLiteral("#fff6be") : QStringLiteral("#fffcec"),
             card ? QStringLiteral("#f4d878") : QStringLiteral("#e8dcbc"));
}

// With no selector, these declarations apply to the widget that is given this sheet.
QString entryBox(const QColor& text, const QColor& ground) {
    return QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 3px;"
                          " selection-background-color: #1e2a50; selection-color: #fff6dc;")
        .arg(hex(text), hex(ground), hex(kGoldEdge));
}

// ----------------------------------------------------------------- MessageBox

MessageBox::MessageBox(QWidget* parent) : QMessageBox(parent) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9.75);
    setFont(f);
    // The QPushButton rule added after goldPlate adds sizes, padding and a bold caption to the
    // plate rule's selector.
    setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(hex(kLetter)) +
        goldPlate(Qt::black) +
        QStringLiteral("QPushButton { min-width: 64px; min-height: 20px;"
                       " padding: 1px 10px; font-weight: bold; }"));
}

void MessageBox::setFaceIcon(QMessageBox::Icon icon) {
    // Only information and critical get the face's own drawing; every other icon is left to
    // QMessageBox.
    if (icon != Information && icon != Critical) {
        setIcon(icon);
        return;
    }
    // The pixmap holds device pixels, and the ratio lets drawing stay in 36 x 36 logical units: at
    // ratio 2 it is 72 x 72 pixels.
    const qreal ratio = devicePixelRatioF();
    QPixmap pm(QSize(36, 36) * ratio);
    pm.setDevicePixelRatio(ratio);
    // A new QPixmap's contents are undefined, so it is cleared to keep the corners outside the
    // disc see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, 32, 32);
    const bool info = icon == Information;
    // The highlight sits up and to the left of the disc's centre (18, 18), and a radius of 22
    // reaches past its rim.
    QRadialGradient g(QPointF(13, 11), 22);
    g.setColorAt(0, info ? QColor(255, 246, 190) : QColor(255, 140, 130));
    g.setColorAt(0.55, info ? QColor(246, 200, 60) : QColor(210, 30, 40));
    g.setColorAt(1, info ? QColor(160, 106, 0) : QColor(110, 8, 16));
    p.setPen(QPen(QColor(70, 46, 4), 1.2));
    p.setBrush(g);
    p.drawEllipse(disc);
    QFont letter(QStringLiteral("Liberation Serif"));
    letter.setBold(true);
    letter.setPixelSize(24);
    p.setFont(letter);
    p.setPen(info ? QColor(16, 24, 70) : QColor(255, 246, 220));
    p.drawText(disc, Qt::AlignCenter, info ? QStringLiteral("i") : QStringLiteral("!"));
    // The painter is ended before the pixmap is handed to the box.
    p.end();
    setIconPixmap(pm);
}

void MessageBox::showEvent(QShowEvent* e) {
    // Some desktop styles give the standard buttons icons; a plate has none.
    for (QAbstractButton* b : buttons()) b->setIcon(QIcon());
    QMessageBox::showEvent(e);
}

void MessageBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    paintGround(p, rect());
    paintRim(p, rect());
    // The painter is ended before the base paint, so only one painter is active on the widget at a
    // time; the box's contents then land on top of the ground and rim.
    p.end();
    QMessageBox::paintEvent(e);
}

} // namespace velmora::qt::look
