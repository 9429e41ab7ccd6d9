/*
 * Drives a desktop tray menu through a whole program whose service address points at a dead port,
 * so no song ever loads. Each test finds a menu action by object name, triggers it, and checks the
 * main window's buttons, the lyrics window, the sleep timer, the tray tooltip or the saved player
 * choices. The fixture builds its members in declaration order: the environment first, then the
 * program, its main window and the tray link that wraps that window. Some checks poll with
 * qWaitFor because the menu only catches up with the window's state after events are processed.
 */
#include "app/application.h"
#include "app/desktop/sleeptimer.h"
#include "app/desktop/songnotifications.h"
#include "app/desktop/traymenu.h"
#include "app/desktoplink.h"
#include "app/mainwindow.h"
#include "handlers/playerchoices.h"
#include "handlers/savedchoices.h"
#include "lyrics/lyricswindow.h"
#include "support/scopedenv.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Member order matters: m_api comes before m_app so the address is in place when the program is
// built, and m_window and c can only bind once m_app exists.
class TrayMenuTest : public testing::Test {
protected:
    // Nothing listens on port 1: requests fail at once, as with no network.
    ScopedEnv m_api{"QUORIN_API_ROOT", "http://127.0.0.1:1"};
    Application m_app;
    MainWindow &m_window = m_app.openMainWindow();
    const MainControls &c = m_window.controls();
    DesktopLink m_link{m_window, std::nullopt};

    // Looks the action up again on every call and gives nullptr when no child has that object
    // name.
    QAction *item(const char *name) { return m_link.menu().findChild<QAction *>(name); }
};

// Each player item clicks the window's control that shows in its place, and so runs that control's handler.
TEST_F(TrayMenuTest, PlayerItemsClickTheWindowsOwnButtons)
{
    c.favouriteButton->show();
    const struct {
        const char *item;
        QToolButton *MainControls::*shown;
        QToolButton *MainControls::*other;
    } rows[] = {
        {"pauseResume", &MainControls::pauseButton, &MainControls::resumeButton},
        {"pauseResume", &MainControls::resumeButton, &MainControls::pauseButton},
        {"next", &MainControls::nextButton, nullptr},
        {"favourite", &MainControls::favouriteButton, &MainControls::unfavouriteButton},
        {"favourite", &MainControls::unfavouriteButton, &MainControls::favouriteButton},
        {"lyrics", &MainControls::lyricsButton, nullptr},
    };
    // Rows with an `other` button show one of a pair and hide its partner, so the single item must
    // pick the visible one: with pause shown, pauseResume clicks pause and leaves resume
    // untouched. Rows without a partner only check the one click.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        QToolButton *shown = c.*row.shown;
        if (row.other) {
            shown->show();
            (c.*row.other)->hide();
        }
        QSignalSpy clicked(shown, &QToolButton::clicked);
        std::optional<QSignalSpy> otherClicked;
        if (row.other)
            otherClicked.emplace(c.*row.other, &QToolButton::clicked);
        // ASSERT ends the whole test, not just this row, when an item is missing.
        ASSERT_NE(item(row.item), nullptr);
        item(row.item)->trigger();
        EXPECT_EQ(clicked.count(), 1);
        if (otherClicked) {
            EXPECT_EQ(otherClicked->count(), 0);
        }
    }
}

TEST_F(TrayMenuTest, ItemsFollowTheStateTheWindowShows)
{
    const auto text = [&](const char *name) { return item(name)->text(); };
    const auto shows = [](QToolButton *shown, QToolButton *hidden) {
        shown->show();
        hidden->hide();
    };
    shows(c.pauseButton, c.resumeButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("pauseResume") == "暂停"; }, 1000));
    shows(c.resumeButton, c.pauseButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("pauseResume") == "继续播放"; }, 1000));

    c.favouriteButton->hide();
    c.unfavouriteButton->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("favourite")->isEnabled(); }, 1000));
    shows(c.favouriteButton, c.unfavouriteButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("favourite")->isEnabled(); }, 1000));
    // Triggering the item clicks the shown outline heart, which swaps in the filled one, so the
    // item becomes checked.
    EXPECT_FALSE(item("favourite")->isChecked());
    item("favourite")->trigger();
    EXPECT_TRUE(item("favourite")->isChecked());
    EXPECT_FALSE(c.unfavouriteButton->isHidden());

    item("lyrics")->trigger();
    EXPECT_TRUE(item("lyrics")->isChecked());
    item("lyrics")->trigger();
    EXPECT_FALSE(item("lyrics")->isChecked());

    // The lock item mirrors the lyrics window's locked state in both directions.
    item("lock")->trigger();
    EXPECT_TRUE(m_window.session().lyricsWindow.isLocked());
    EXPECT_TRUE(item("lock")->isChecked());
    item("lock")->trigger();
    EXPECT_FALSE(m_window.session().lyricsWindow.isLocked());
    EXPECT_FALSE(item("lock")->isChecked());
}

TEST_F(TrayMenuTest, SleepTimerShowsItsTimeLeftAndCancels)
{
    QAction *sleep = item("sleep");
    // With no timer running, the text carries no time left and the cancel item is disabled.
    EXPECT_EQ(sleep->text(), "睡眠定时");
    EXPECT_FALSE(item("sleepCancel")->isEnabled());
    item("sleep30")->trigger();
    EXPECT_EQ(m_link.sleepTimer().mode(), SleepTimer::Mode::Countdown);
    EXPECT_EQ(sleep->text(), "睡眠定时（还剩30分钟）");
    EXPECT_TRUE(m_link.trayIcon().toolTip().endsWith("\n睡眠定时：还剩30分钟"));
    // Choosing a different mode replaces the countdown instead of adding to it.
    item("sleepSongEnd")->trigger();
    EXPECT_EQ(sleep->text(), "睡眠定时（本曲结束后）");
    item("sleepCancel")->trigger();
    EXPECT_EQ(m_link.sleepTimer().mode(), SleepTimer::Mode::Off);
    EXPECT_EQ(sleep->text(), "睡眠定时");
    // Cancelling drops the sleep line from the tooltip, leaving the bare program name.
    EXPECT_EQ(m_link.trayIcon().toolTip(), "Quorin");
}

TEST_F(TrayMenuTest, ChoicesAreSaved)
{
    EXPECT_TRUE(item("notifications")->isChecked());
    item("notifications")->trigger();
    EXPECT_FALSE(m_link.notifications().isEnabled());
    // The switch writes its choice straight through to storage: "0" when off, "1" when on.
    EXPECT_EQ(readPlayerChoice("Desktop", "SongNotifications"), "0");
    item("notifications")->trigger();
    EXPECT_TRUE(m_link.notifications().isEnabled());
    EXPECT_EQ(readPlayerChoice("Desktop", "SongNotifications"), "1");

    EXPECT_FALSE(item("playAtStart")->isChecked());
    item("playAtStart")->trigger();
    EXPECT_TRUE(playAtStart());
    item("playAtStart")->trigger();
    EXPECT_FALSE(playAtStart());
}

TEST_F(TrayMenuTest, ShowBringsTheWindowBackAndQuitClosesIt)
{
    m_window.hide();
    item("show")->trigger();
    EXPECT_TRUE(m_window.isVisible());
    // Quit closes the main window and does not merely hide it.
    item("quit")->trigger();
    EXPECT_TRUE(m_window.hasClosed());
}

} // namespace
