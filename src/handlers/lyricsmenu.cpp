/*
 * Builds the context menu of the desktop lyrics. Each item calls a session handler. Just before
 * each popup, refresh brings the sweep check and the reset item in line with the session.
 */
#include "handlers/lyricsmenu.h"

#include "handlers/lyricsoverlay.h"
#include "handlers/lyrictick.h"
#include "handlers/settingspanel.h"
#include "lyrics/lyricswindow.h"
#include "state/globals.h"
#include "state/session.h"

LyricsMenu::LyricsMenu(Session &session, std::function<void()> showMainWindow, QWidget *parent)
    : QMenu(parent)
    , m_session(session)
{
    // The menu only shows while the lyrics are unlocked: its lock item only locks. The keys after a tab
    // are the main window's, the way back once the lyrics are locked.
    addItem(QStringLiteral("锁定桌面歌词\tCtrl+L"), "lock", [&session] { toggleLyricsLock(session); });
    m_sweep = addItem(QStringLiteral("逐字高亮"), "sweep", [&session] { toggleLyricsSweep(session); });
    m_sweep->setCheckable(true);
    addSeparator();
    addItem(QStringLiteral("歌词提前0.5秒\t["), "earlier", [&session] { moveLyricsOffset(session, -1); });
    addItem(QStringLiteral("歌词延后0.5秒\t]"), "later", [&session] { moveLyricsOffset(session, 1); });
    m_resetOffset =
        addItem(QStringLiteral("取消歌词偏移"), "resetOffset", [&session] { resetLyricsOffset(session); });
    addSeparator();
    // The panel is opened first, then showMainWindow is called.
    addItem(QStringLiteral("歌词设置"), "settings", [&session, showMainWindow = std::move(showMainWindow)] {
        openSettingsPanel(session.controls);
        showMainWindow();
    });
    addItem(QStringLiteral("隐藏桌面歌词\tL"), "hide", [&session] {
        // Acts only while the lyrics are shown, since toggleDesktopLyrics would otherwise show
        // them.
        if (!session.globals.lyricsShownFlag.isEmpty())
            toggleDesktopLyrics(session);
    });
}

void LyricsMenu::popUpAt(QPoint globalPos)
{
    // The sweep and the offset can change by keys while the menu is closed, so their states are
    // read again each time.
    refresh();
    popup(globalPos);
}

QAction *LyricsMenu::addItem(const QString &caption, const char *name, std::function<void()> handler)
{
    QAction *action = addAction(caption);
    action->setObjectName(QLatin1String(name));
    // With the menu as context, the connection ends when the menu is destroyed.
    connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

void LyricsMenu::refresh()
{
    m_sweep->setChecked(m_session.lyricsWindow.isSweepEnabled());
    // Enabled only when there is an offset to cancel.
    m_resetOffset->setEnabled(m_session.globals.lyricsOffsetMs != 0);
}
