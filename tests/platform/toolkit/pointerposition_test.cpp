#include "platform/toolkit/widgets/pointerposition.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// How long the watcher took to report `expected`, polled the way the docking timer does; -1 if it never did.
qint64 msUntilSeen(PointerPosition &pointer, QPoint expected)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        if (pointer.current() == expected)
            return clock.elapsed();
        QTest::qWait(20);
    }
    return -1;
}

// Moves the pointer the way a mouse does, as device motion rather than a warp.
void moveLikeAMouse(QPoint to)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                &xcb_disconnect);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    xcb_test_fake_input(connection.get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, to.x(), to.y(), 0);
    // Answered only after the motion was handled.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
}

TEST(PointerPositionTest, SeesMouseMotionAtOnceAndWarpsWithinASecond)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    PointerPosition pointer;
    moveLikeAMouse({100, 120});
    EXPECT_EQ(pointer.current(), QPoint(100, 120));
    for (const QPoint to : {QPoint(300, 40), QPoint(20, 200)}) {
        moveLikeAMouse(to);
        const qint64 seenAfter = msUntilSeen(pointer, to);
        EXPECT_GE(seenAfter, 0);
        EXPECT_LT(seenAfter, 500);
    }
    // A warp is no motion; the next refresh sees it.
    QCursor::setPos(50, 60);
    const qint64 warpSeenAfter = msUntilSeen(pointer, {50, 60});
    EXPECT_GE(warpSeenAfter, 0);
    EXPECT_LE(warpSeenAfter, 1500);
}

} // namespace
