/*
 * Checks that waitWithEvents waits at least the time it is given while handling queued events and
 * due timers. Also checks that the end-of-program routine runs at most once, even when it calls
 * back into itself.
 */
#include "platform/toolkit/eventwait.h"
#include "platform/toolkit/endofprogram.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventWaitTest, HandlesEventsAndWaitsAtLeastTheTime)
{
    for (const int milliseconds : {0, 1, 60}) {
        SCOPED_TRACE(milliseconds);
        bool fired = false;
        // A zero-delay timer fires only if the wait handles events, even for a wait of 0 ms.
        QTimer::singleShot(0, [&fired] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        waitWithEvents(milliseconds);
        EXPECT_GE(clock.elapsed(), milliseconds);
        EXPECT_TRUE(fired);
    }
}

TEST(EventWaitTest, TimersDueDuringTheWaitFire)
{
    bool fired = false;
    QTimer::singleShot(30, [&fired] { fired = true; });
    waitWithEvents(60);
    EXPECT_TRUE(fired);
}

TEST(EndOfProgramTest, RunsTheRoutineOnce)
{
    runEndOfProgramRoutine(); // none set: nothing happens
    int runs = 0;
    setEndOfProgramRoutine([&runs] {
        ++runs;
        runEndOfProgramRoutine(); // a routine that ends up here again
    });
    runEndOfProgramRoutine();
    runEndOfProgramRoutine();
    // The nested call and the second call both return without running it, so runs stays 1.
    EXPECT_EQ(runs, 1);
}

} // namespace
