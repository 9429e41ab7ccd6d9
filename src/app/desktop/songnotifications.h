#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

struct Session;
class SongNotifier;

// A notification for each song once it plays: the title, the artist and album, the cover (the program's
// icon until the cover has arrived), and, where the server shows actions, "下一首" and "收藏", which click
// the window's own buttons. A song that never reaches playing (a failed song, a retry) gets none, nor does
// one that starts while the main window is the active window: the user sees it there. On unless the user
// turned them off; that choice is saved.
class SongNotifications : public QObject {
    Q_OBJECT
public:
    // Without a bus, or without a server on it, nothing is shown.
    SongNotifications(Session &session, std::optional<QDBusConnection> bus, std::function<void()> showWindow,
                      QObject *parent = nullptr);
    ~SongNotifications() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

private:
    void onPlayState(int state);
    void notify();
    void onAction(const QString &key);

    Session &m_session;
    std::unique_ptr<SongNotifier> m_notifier;
    std::function<void()> m_showWindow;
    bool m_enabled;
    // A song started and has not played yet.
    bool m_songWaiting = false;
    // Songs started so far, and the one the notification on screen tells of.
    quint64 m_songNumber = 0;
    quint64 m_notifiedSong = 0;
};
