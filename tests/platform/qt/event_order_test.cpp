// Qt's own order of timers and input around a busy spell, on the script that
// the fake face plays beside it (tests/platform/fake/event_order_test.cpp).
// Input is queued as the window system queues it while the program is busy.
#include "platform/event_order.hpp"
#include "platform/qt/qt_face.hpp"
#include "qt_app.hpp"

#include <QElapsedTimer>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing_support::EventOrderScript;
using Async = QWindowSystemInterface::AsynchronousDelivery;

struct QueuedPlayer {
    qt::QtFace& face;

    QWindow* window() const { return face.view().windowHandle(); }
    void tap(Ctl c) const {
        qt::ControlItem* item = face.item(c);
        ASSERT_NE(item, nullptr);
        const QPoint port = face.view().mapFromScene(item->sceneBoundingRect().center());
        const QPointF local = face.view().viewport()->mapTo(&face.view(), port);
        const QPointF global = face.view().mapToGlobal(local.toPoint());
        QWindowSystemInterface::handleMouseEvent<Async>(window(), local, global, Qt::LeftButton,
                                                        Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(window(), local, global, Qt::NoButton,
                                                        Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    void key(int ascii) const {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyPress, ascii,
                                                      Qt::NoModifier, text);
        QWindowSystemInterface::handleKeyEvent<Async>(window(), QEvent::KeyRelease, ascii,
                                                      Qt::NoModifier, text);
    }
};

TEST(QtEventOrder, ABusySpellsTimersComeBeforeItsInput) {
    qt::testing::app();
    qt::QtFace face;
    QueuedPlayer player{face};
    EventOrderScript script(face, {[&](Ctl c) { player.tap(c); }, [&](int k) { player.key(k); }});
    face.setEventSink(&script);
    face.view().show();
    face.view().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&face.view()));

    face.setTimerEnabled("Tmrtick", true);
    player.tap("btnspin");
    QElapsedTimer waited;
    waited.start();
    while (script.seen.size() < EventOrderScript::expected().size() && waited.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(script.seen, EventOrderScript::expected());
    EXPECT_TRUE(face.visible("btnspin"));
}

} // namespace
} // namespace velmora
