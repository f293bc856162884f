// Input queued on the Qt face as a real display queues it while the program
// is busy: it arrives when the program next processes events, after the
// timers that fell due meanwhile.
#pragma once

#include "platform/qt/qt_face.hpp"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace velmora::qt::testing {

struct QueuedInput {
    using Async = QWindowSystemInterface::AsynchronousDelivery;
    QtFace& face;

    QWindow* window() const { return face.view().windowHandle(); }
    // Press and release together on the middle of a control, as a touchpad
    // taps; taps in a row come as double clicks, as on a real display.
    void tap(Ctl c) const {
        ControlItem* item = face.item(c);
        ASSERT_NE(item, nullptr);
        const QPoint port = face.view().mapFromScene(item->sceneBoundingRect().center());
        const QPointF local = face.view().viewport()->mapTo(&face.view(), port);
        const QPointF global = face.view().mapToGlobal(local.toPoint());
        QWindowSystemInterface::handleMouseEvent<Async>(window(), local, global, Qt::LeftButton,
                                                        Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(window(), local, global, Qt::NoButton,
                                                        Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    // One repeat of a held key as X sends it: a release and a press, both
    // flagged as repeats.
    void repeat(int ascii) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyRelease, ascii,
                                                      Qt::NoModifier, text, true);
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyPress, ascii,
                                                      Qt::NoModifier, text, true);
    }
    // The same repeat as Qt gives it when the press is read from the display
    // after the release: neither is marked, both carry the same moment.
    void unmarkedRepeat(int ascii, unsigned long at) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), at, QEvent::KeyRelease, ascii,
                                                      Qt::NoModifier, text);
        QWindowSystemInterface::handleKeyEvent<Async>(window(), at, QEvent::KeyPress, ascii,
                                                      Qt::NoModifier, text);
    }
    void press(int ascii) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyPress, ascii,
                                                      Qt::NoModifier, text);
    }
    void release(int ascii) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyRelease, ascii,
                                                      Qt::NoModifier, text);
    }
    void key(int ascii) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyPress, ascii,
                                                      Qt::NoModifier, text);
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyRelease, ascii,
                                                      Qt::NoModifier, text);
    }
};

} // namespace velmora::qt::testing
