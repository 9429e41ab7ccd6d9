#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

// One notification at a time on the desktop's notification server (org.freedesktop.Notifications): each
// one takes the place of the one before it, so they never pile up. Nothing waits for the server: every
// call goes out without blocking and its answer is taken when it comes. Without a server every call fails
// quietly.
class SongNotifier : public QObject {
    Q_OBJECT
public:
    struct Note {
        QString summary;
        // Plain text; escaped for a server that reads markup.
        QString body;
        // Scaled down to a small picture before it is sent; a null image sends none.
        QImage image;
        // Key and caption of each action, offered only by a server that shows actions.
        QList<std::pair<QString, QString>> actions;
    };

    explicit SongNotifier(QDBusConnection connection, QObject *parent = nullptr);

    void show(const Note &note);
    // What the server said it can do; empty until it has answered, and without a server.
    QStringList capabilities() const { return m_capabilities; }

signals:
    // The user chose the action `key` in the notification shown last.
    void actionInvoked(const QString &key);

private slots:
    void onActionInvoked(uint id, const QString &key);

private:
    void askCapabilities();

    QDBusConnection m_connection;
    QStringList m_capabilities;
    // The server's id of the notification shown last, which the next one replaces; 0 for none.
    uint m_shownId = 0;
    // Counts the notifications sent, so that a late answer to an older one does not take the place of the
    // newer one's id.
    quint64 m_sent = 0;
};
