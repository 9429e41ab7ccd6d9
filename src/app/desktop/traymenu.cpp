/*
 * Builds the tray menu and keeps its captions, checkmarks and enabled states in step with the main
 * window's controls, the desktop lyrics and the sleep timer. Each plain item runs its handler and
 * then refresh(), while the two choice items only pass their new checked state on. refresh() also
 * runs when the menu is about to open, when the sleep timer changes, and, through the event
 * filter, when any of the pause, resume, favourite or unfavourite buttons is shown or hidden;
 * refreshSoon() folds those into one deferred refresh.
 */
#include "app/desktop/traymenu.h"

#include "app/buttonpair.h"
#include "app/desktop/sleeptimer.h"
#include "app/desktop/songnotifications.h"
#include "handlers/lyricsoverlay.h"
#include "handlers/savedchoices.h"
#include "lyrics/lyricswindow.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The offered countdowns in minutes; each becomes an item named "sleep" plus the number, e.g.
// "sleep45".
constexpr int sleepMinutes[] = {15, 30, 45, 60, 90};

} // namespace

TrayMenu::TrayMenu(Session &session, SleepTimer &sleepTimer, SongNotifications &notifications,
                   std::function<void()> showWindow, QWidget *parent)
    : QMenu(parent)
    , m_session(session)
    , m_sleepTimer(sleepTimer)
{
    MainControls &c = session.controls;
    // The caption is left empty here; refresh() at the end of the constructor sets it from the
    // pause button's visibility.
    m_pauseResume = addItem(QString(), "pauseResume", [&c] { clickShowing(c.pauseButton, c.resumeButton); });
    addItem(QStringLiteral("下一首"), "next", [&c] { c.nextButton->click(); });
    m_favourite = addItem(QStringLiteral("收藏歌曲"), "favourite",
                          [&c] { clickShowing(c.favouriteButton, c.unfavouriteButton); });
    // Its check is never the user's toggle alone: refresh() overwrites it from whether the
    // unfavourite button is shown.
    m_favourite->setCheckable(true);
    addSeparator();
    m_lyrics = addItem(QStringLiteral("桌面歌词"), "lyrics", [&c] { c.lyricsButton->click(); });
    m_lyrics->setCheckable(true);
    // The same lock as the menu on the lyrics and the key: saved and told in the hint. The tray is the one
    // place it can always be undone from.
    m_lock = addItem(QStringLiteral("锁定桌面歌词"), "lock", [&session] { toggleLyricsLock(session); });
    m_lock->setCheckable(true);
    addSeparator();
    addSleepMenu();
    // The action owns these checks itself; refresh() never changes them.
    addChoice(QStringLiteral("歌曲通知"), "notifications", notifications.isEnabled(),
              [&notifications](bool on) { notifications.setEnabled(on); });
    addChoice(QStringLiteral("启动时播放"), "playAtStart", playAtStart(),
              [](bool on) { setPlayAtStart(on); });
    addSeparator();
    addItem(QStringLiteral("显示主窗口"), "show", std::move(showWindow));
    // Quitting goes through the window's close, so its close handling decides what happens.
    addItem(QStringLiteral("退出"), "quit", [&c] { c.window->close(); });

    // The pairs of buttons are the state of the player and of the heart; they change in many handlers.
    for (QToolButton *button : {c.pauseButton, c.resumeButton, c.favouriteButton, c.unfavouriteButton})
        button->installEventFilter(this);
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::refresh);
    connect(&sleepTimer, &SleepTimer::changed, this, &TrayMenu::refresh);
    // Fills the empty pause caption and the sleep menu's title before the menu is first shown.
    refresh();
}

QAction *TrayMenu::addItem(const QString &caption, const char *name, std::function<void()> handler)
{
    QAction *item = addAction(caption);
    item->setObjectName(QLatin1String(name));
    // refresh() after the handler, so the checkmarks show the handler's result, not the state
    // before the click.
    connect(item, &QAction::triggered, this, [this, handler = std::move(handler)] {
        handler();
        refresh();
    });
    return item;
}

QAction *TrayMenu::addChoice(const QString &caption, const char *name, bool checked,
                             std::function<void(bool)> choose)
{
    QAction *item = addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    item->setChecked(checked);
    // Connected after setChecked, so the starting state does not call `choose`; every later toggle
    // does, including one made in code.
    connect(item, &QAction::toggled, this, std::move(choose));
    return item;
}

void TrayMenu::addSleepMenu()
{
    m_sleepMenu = addMenu(QString());
    m_sleepMenu->menuAction()->setObjectName(QStringLiteral("sleep"));
    for (const int minutes : sleepMinutes) {
        QAction *item = m_sleepMenu->addAction(QStringLiteral("%1分钟").arg(minutes));
        item->setObjectName(QStringLiteral("sleep%1").arg(minutes));
        // Captured by value, so each item starts its own length; the timer is the context, so the
        // connection ends with it.
        connect(item, &QAction::triggered, &m_sleepTimer,
                [this, minutes] { m_sleepTimer.start(std::chrono::minutes(minutes)); });
    }
    QAction *songEnd = m_sleepMenu->addAction(QStringLiteral("本曲结束后"));
    songEnd->setObjectName(QStringLiteral("sleepSongEnd"));
    connect(songEnd, &QAction::triggered, &m_sleepTimer, &SleepTimer::startAtSongEnd);
    m_sleepMenu->addSeparator();
    m_cancelSleep = m_sleepMenu->addAction(QStringLiteral("取消定时"));
    m_cancelSleep->setObjectName(QStringLiteral("sleepCancel"));
    connect(m_cancelSleep, &QAction::triggered, &m_sleepTimer, &SleepTimer::cancel);
}

void TrayMenu::refresh()
{
    const MainControls &c = m_session.controls;
    // A hidden pause button means playback is paused, so the item offers to resume.
    m_pauseResume->setText(c.pauseButton->isHidden() ? QStringLiteral("继续播放") : QStringLiteral("暂停"));
    const bool favourite = !c.unfavouriteButton->isHidden();
    // Disabled only while both heart buttons are hidden.
    m_favourite->setEnabled(favourite || !c.favouriteButton->isHidden());
    m_favourite->setChecked(favourite);
    m_lyrics->setChecked(!m_session.globals.lyricsShownFlag.isEmpty());
    m_lock->setChecked(m_session.lyricsWindow.isLocked());
    const QString sleep = sleepTimerState(m_sleepTimer);
    m_sleepMenu->setTitle(sleep.isEmpty() ? QStringLiteral("睡眠定时")
                                          : QStringLiteral("睡眠定时（%1）").arg(sleep));
    // Nothing to cancel while the timer is off, which is exactly when its state text is empty.
    m_cancelSleep->setEnabled(!sleep.isEmpty());
}

bool TrayMenu::eventFilter(QObject *watched, QEvent *event)
{
    // These events come when a watched button is shown or hidden explicitly, which is how a
    // handler swaps a pair.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        refreshSoon();
    return QMenu::eventFilter(watched, event);
}

// Once for all the buttons a handler swaps, and never while the window takes its controls down.
void TrayMenu::refreshSoon()
{
    // std::exchange returns the old flag: a second show or hide before the timer fires, such as
    // the other half of a pair, adds nothing.
    if (std::exchange(m_refreshDue, true))
        return;
    // A zero delay runs after the current handler has finished all its swaps; `this` as context
    // drops it if the menu is gone.
    QTimer::singleShot(0, this, [this] {
        m_refreshDue = false;
        refresh();
    });
}

QString sleepTimerState(const SleepTimer &timer)
{
    switch (timer.mode()) {
    case SleepTimer::Mode::Off:
        return {};
    case SleepTimer::Mode::Countdown: {
        // No remaining time counts as zero, which shows "即将暂停".
        const auto left = timer.remaining().value_or(0ms);
        const auto minutes =
            static_cast<int>(std::ceil(std::chrono::duration<double, std::ratio<60>>(left).count()));
        return minutes > 0 ? QStringLiteral("还剩%1分钟").arg(minutes) : QStringLiteral("即将暂停");
    }
    case SleepTimer::Mode::SongEnd:
        return QStringLiteral("本曲结束后");
    case SleepTimer::Mode::FadingOut:
        return QStringLiteral("正在淡出");
    }
    // Reached only for a mode value outside the listed cases.
    return {};
}
