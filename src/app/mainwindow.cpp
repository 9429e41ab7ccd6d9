#include "app/mainwindow.h"

#include "app/buttonpair.h"
#include "app/edgedock.h"
#include "state/globals.h"
#include "handlers/startup.h"
#include "app/windowactivation.h"
#include "handlers/lyricsoverlay.h"
#include "handlers/lyrictick.h"
#include "platform/toolkit/widgets/desktopservices.h"
#include "platform/toolkit/widgets/leftpresswatcher.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "handlers/appliedlook.h"
#include "handlers/failurenotice.h"
#include "handlers/favourites.h"
#include "handlers/playbackcontrol.h"
#include "handlers/playbuttons.h"
#include "handlers/settingspanel.h"
#include "handlers/songchange.h"
#include "handlers/userchoices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

MainWindow::MainWindow(Globals &globals, LyricsWindow &lyricsWindow)
    : m_controls(buildMainWindow(this))
    , m_session{globals, lyricsWindow, m_controls, m_flow}
{
    wireHandlers();
}

void MainWindow::wireHandlers()
{
    MainControls &c = m_controls;
    LeftPressWatcher::watch(c.lyricLabel, [this] { onLyricLabelPressed(); });
    LeftPressWatcher::watch(c.playerPanel, [this] { onPlayerPanelPressed(); });
    LeftPressWatcher::watch(c.cover, [this] { onCoverPressed(); });
    LeftPressWatcher::watch(c.titleLabel, [this] { onTitlePressed(); });
    LeftPressWatcher::watch(c.channelLabel, [this] { onChannelLabelPressed(); });
    connect(c.settingsButton, &QToolButton::clicked, this, &MainWindow::onSettingsClicked);
    connect(c.dockTimer, &QTimer::timeout, this, &MainWindow::onDockTick);
    wireSongHandlers(m_session);
    wirePlaybackHandlers(m_session);
    wirePlayButtons(m_session);
    wireFailureNotice(m_session);
    keepVolumeChoices(m_session);
    wireFavouritesHandlers(m_session);
    wireLyricsHandlers(m_session);
    wireLyricsOverlay(m_session, [this] { bringToFront(); });
    AppliedLook::watchPanel(c);
    wireKeys();
}

// The keys a player answers to while the window has focus. Each clicks its control or runs the control's
// handler, so every rule of that handler applies.
void MainWindow::wireKeys()
{
    MainControls &c = m_controls;
    const auto onKeys = [this](std::initializer_list<QKeySequence> keys,
                               const std::function<void()> &handler) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            // A held key is one request: no song skipped per repeat, no pause toggled to and fro.
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, this, handler);
        }
    };
    onKeys({Qt::Key_Space}, [&c] { clickShowing(c.pauseButton, c.resumeButton); });
    onKeys({Qt::Key_Right, QKeySequence(Qt::CTRL | Qt::Key_N)}, [&c] { c.nextButton->click(); });
    onKeys({QKeySequence::Copy}, [this] { onTitlePressed(); });
    onKeys({Qt::Key_L}, [&c] { c.lyricsButton->click(); });
    // A locked desktop lyrics window takes no clicks: unlocking must stay within reach here.
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { toggleLyricsLock(m_session); });
    onKeys({Qt::Key_BracketLeft}, [this] { moveLyricsOffset(m_session, -1); });
    onKeys({Qt::Key_BracketRight}, [this] { moveLyricsOffset(m_session, 1); });
    onKeys({Qt::Key_Escape}, [&c] {
        if (isSettingsOpen(c))
            c.settingsButton->click();
    });
}

void MainWindow::onCreated()
{
    m_creating = true;
    runCreatedSteps(m_session);
    m_creating = false;
    if (m_closeWanted)
        close();
}

void MainWindow::bringToFront()
{
    if (m_closed)
        return;
    const QPoint target = undockedPosition(frameGeometry(), DesktopServices::screenSize());
    if (target != frameGeometry().topLeft())
        DesktopServices::moveWindow(this, target.x(), target.y());
    showNormal();
    activateAtUsersRequest(*this);
}

void quitEventLoop()
{
    // Queued: quit() itself is lost when no loop runs yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close during the created handler's waits comes only at its end: the close saves the favourites
    // list, which before its load step is empty and would be written over the file.
    if (m_creating) {
        m_closeWanted = true;
        event->ignore();
        return;
    }
    event->accept();
    if (std::exchange(m_closed, true))
        return;
    emit closing();
    willBeDestroyed();
    // The desktop lyrics window may still be shown; the program ends with this window all the same.
    quitEventLoop();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
        });
}

void MainWindow::willBeDestroyed()
{
    runWillBeDestroyedSteps(m_session);
}

// Shared first steps of most clicks on the player panel.
void MainWindow::tidyUp()
{
    m_controls.volumeSlider->hide();
    m_controls.channelList->hide();
    m_controls.channelLabel->show();
}

void MainWindow::onLyricLabelPressed()
{
    tidyUp();
    if (isSettingsOpen(m_controls)) {
        closeSettingsPanel(m_controls);
        m_controls.settingsPanel->hide();
    }
}

void MainWindow::onPlayerPanelPressed()
{
    tidyUp();
    m_controls.settingsPanel->hide();
    closeSettingsPanel(m_controls);
}

void MainWindow::onCoverPressed()
{
    tidyUp();
    m_controls.settingsPanel->hide();
    openAlbumPage(m_session);
}

void MainWindow::onTitlePressed()
{
    tidyUp();
    m_controls.settingsPanel->hide();
    if (isSettingsOpen(m_controls))
        closeSettingsPanel(m_controls);
    else
        copySongInfo(m_session);
}

void MainWindow::onChannelLabelPressed()
{
    const bool listHidden = m_controls.channelList->isHidden();
    m_controls.channelList->setVisible(listHidden);
    m_controls.channelLabel->setVisible(!listHidden);
    m_controls.settingsPanel->hide();
}

void MainWindow::onSettingsClicked()
{
    m_controls.volumeSlider->hide();
    if (isSettingsOpen(m_controls)) {
        closeSettingsPanel(m_controls);
        m_controls.settingsPanel->hide();
    } else {
        openSettingsPanel(m_controls);
    }
}

void MainWindow::onDockTick()
{
    if (!isVisible())
        return;
    const QPoint target =
        edgeDock(frameGeometry(), DesktopServices::screenSize(), DesktopServices::cursorPosition());
    if (target != frameGeometry().topLeft())
        DesktopServices::moveWindow(this, target.x(), target.y());
    else
        followEdges();
}

// The docking tick runs ten times a second, so it runs only while the window is shown at an edge; moving
// the window (the user's drag, or a docking step) looks again.
void MainWindow::followEdges()
{
    QTimer *tick = m_controls.dockTimer;
    if (isVisible() && touchesEdge(frameGeometry(), DesktopServices::screenSize())) {
        if (!tick->isActive())
            tick->start();
    } else {
        tick->stop();
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    followEdges();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followEdges();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followEdges();
}
