#pragma once

#include "app/mainwindowlayout.h"
#include "state/session.h"
#include "handlers/songflow.h"

#include <QWidget>

// Ends the running event loop, or the first one to run when none runs yet.
void quitEventLoop();

// The main window: its controls, their handlers, and its created and will-be-destroyed steps.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Globals &globals, LyricsWindow &lyricsWindow);

    const MainControls &controls() const { return m_controls; }
    Session &session() { return m_session; }

    // The created handler: runs once, after the controls exist and before the message loop. It shows the
    // window; a close asked for meanwhile (by the user or a signal) closes it at its end.
    void onCreated();
    // Shows the window in front of the others, brought back in full when it hides at a screen edge; nothing
    // once it has closed.
    void bringToFront();
    // True once the window has been closed; it is not shown again.
    bool hasClosed() const { return m_closed; }

signals:
    // The window is closing, before its will-be-destroyed handler runs.
    void closing();

protected:
    // The will-be-destroyed handler runs here, then the program's message loop ends.
    void closeEvent(QCloseEvent *event) override;
    // The layout has one size: a window manager's full screen or maximize (some offer it to any window)
    // is turned back at once.
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void wireHandlers();
    void wireKeys();
    void tidyUp();
    void onLyricLabelPressed();
    void onPlayerPanelPressed();
    void onCoverPressed();
    void onTitlePressed();
    void onChannelLabelPressed();
    void onSettingsClicked();
    void onDockTick();
    void followEdges();
    void willBeDestroyed();

    MainControls m_controls;
    SongFlow m_flow;
    Session m_session;
    bool m_closed = false;
    bool m_creating = false;
    bool m_closeWanted = false;
};
