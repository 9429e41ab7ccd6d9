#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>
#include <optional>

class MainWindow;
class SleepTimer;
class SongNotifications;
class TrayMenu;

// The program on the desktop beyond its window: the tray icon with the player's menu, the song
// notifications and the sleep timer. Where no tray host runs the icon simply does not appear (it comes
// when a host starts); the window and its close work as without it. It lives with the window.
class DesktopLink : public QObject {
    Q_OBJECT
public:
    // Notifications go to the notification server on `bus`; none without a bus.
    DesktopLink(MainWindow &window, std::optional<QDBusConnection> bus);
    ~DesktopLink() override;

    TrayMenu &menu() { return *m_menu; }
    SleepTimer &sleepTimer() { return *m_sleepTimer; }
    SongNotifications &notifications() { return *m_notifications; }
    QSystemTrayIcon &trayIcon() { return *m_trayIcon; }

private:
    void showToolTip();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);

    MainWindow &m_window;
    SleepTimer *m_sleepTimer;
    SongNotifications *m_notifications;
    std::unique_ptr<TrayMenu> m_menu;
    // Goes before the menu it shows.
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
};

// Attaches the desktop link to the window, with the session bus when there is one. Called after the first
// frame: the window comes first.
DesktopLink *attachDesktop(MainWindow &window);
