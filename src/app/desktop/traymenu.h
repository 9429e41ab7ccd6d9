#pragma once

#include <QMenu>

#include <functional>

struct Session;
class SleepTimer;
class SongNotifications;

// The tray icon's menu. Each player item runs the handler of the window's own control for it (a click on
// that control), so every rule of that handler applies; the items follow the state the controls show.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    TrayMenu(Session &session, SleepTimer &sleepTimer, SongNotifications &notifications,
             std::function<void()> showWindow, QWidget *parent = nullptr);

    // Brings the items up to date with the window, the desktop lyrics and the sleep timer.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addItem(const QString &caption, const char *name, std::function<void()> handler);
    QAction *addChoice(const QString &caption, const char *name, bool checked,
                       std::function<void(bool)> choose);
    void addSleepMenu();
    void refreshSoon();

    Session &m_session;
    SleepTimer &m_sleepTimer;
    QAction *m_pauseResume;
    QAction *m_favourite;
    QAction *m_lyrics;
    QAction *m_lock;
    QMenu *m_sleepMenu = nullptr;
    QAction *m_cancelSleep = nullptr;
    bool m_refreshDue = false;
};

// What the sleep timer is doing, for the menu and the tooltip: "还剩12分钟", "本曲结束后", "正在淡出";
// empty while it is off.
QString sleepTimerState(const SleepTimer &timer);
