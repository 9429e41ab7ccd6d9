/*
 * Wires the program into the desktop around the main window: it creates the sleep timer and song
 * notifications as its children, then the tray menu and icon, which it owns itself. The tray
 * tooltip shows the current song and the sleep timer's state and is rebuilt on every song change
 * and timer change. A left click on the icon hides the window when it is in front and brings it
 * forward otherwise.
 */
#include "app/desktoplink.h"

#include "app/desktop/sleeptimer.h"
#include "app/desktop/songnotifications.h"
#include "app/desktop/traymenu.h"
#include "app/desktop/windowinfront.h"
#include "app/mainwindow.h"
#include "app/sessionbus.h"
#include "handlers/songflow.h"
#include "state/globals.h"

#include <QIcon>

// Parented to the window, so it is deleted with it; members are built in declaration order, so the
// timer and notifications exist before the menu takes references to them.
DesktopLink::DesktopLink(MainWindow &window, std::optional<QDBusConnection> bus)
    : QObject(&window)
    , m_window(window)
    , m_sleepTimer(new SleepTimer(window.session(), std::chrono::seconds(10), this))
    , m_notifications(new SongNotifications(
          window.session(), std::move(bus), [&window] { window.bringToFront(); }, this))
    , m_menu(std::make_unique<TrayMenu>(window.session(), *m_sleepTimer, *m_notifications,
                                        [&window] { window.bringToFront(); }))
    , m_trayIcon(std::make_unique<QSystemTrayIcon>(QIcon(QStringLiteral(":/icons/quorin.svg"))))
{
    // The menu is not handed over to the icon here; it stays owned by this object.
    m_trayIcon->setContextMenu(m_menu.get());
    connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this, &DesktopLink::onTrayActivated);
    connect(&window.session().flow, &SongFlow::songChanged, this, &DesktopLink::showToolTip);
    connect(m_sleepTimer, &SleepTimer::changed, this, &DesktopLink::showToolTip);
    showToolTip();
    m_trayIcon->show();
}

DesktopLink::~DesktopLink() = default;

void DesktopLink::showToolTip()
{
    const Globals &g = m_window.session().globals;
    // With only one of title and artist known the tip still shows the separator, e.g. "Title - ".
    QString tip = g.songTitle.isEmpty() && g.songArtist.isEmpty()
                      ? QStringLiteral("Quorin")
                      : QString::fromUtf8(g.songTitle + " - " + g.songArtist);
    const QString sleep = sleepTimerState(*m_sleepTimer);
    if (!sleep.isEmpty())
        tip += QStringLiteral("\n睡眠定时：") + sleep;
    // A tray host over D-Bus is told of every change, also one to the same text.
    if (tip != m_trayIcon->toolTip())
        m_trayIcon->setToolTip(tip);
}

void DesktopLink::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a plain click toggles the window; a double or middle click and the context menu do
    // nothing here.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (isInFront(m_window))
        m_window.hide();
    else
        m_window.bringToFront();
}

DesktopLink *attachDesktop(MainWindow &window)
{
    std::optional<QDBusConnection> bus;
    // Without a session bus the notifications get no connection and show nothing.
    if (sessionBusExists())
        bus = QDBusConnection::sessionBus();
    // The window is the parent, so the caller need not delete the returned object.
    return new DesktopLink(window, std::move(bus));
}
