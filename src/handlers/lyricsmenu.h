#pragma once

#include <QMenu>

#include <functional>

struct Session;

// The menu on the desktop lyrics' text. Its items, by object name: lock, sweep, earlier, later,
// resetOffset, settings (the main window with the lyrics settings open) and hide (as the lyrics button).
class LyricsMenu : public QMenu {
    Q_OBJECT
public:
    LyricsMenu(Session &session, std::function<void()> showMainWindow, QWidget *parent);

    // Shows the menu at `globalPos`, its checks and captions up to date.
    void popUpAt(QPoint globalPos);

private:
    QAction *addItem(const QString &caption, const char *name, std::function<void()> handler);
    void refresh();

    Session &m_session;
    QAction *m_sweep = nullptr;
    QAction *m_resetOffset = nullptr;
};
