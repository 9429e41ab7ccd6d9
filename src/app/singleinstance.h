#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QDeadlineTimer;
class QLocalSocket;

// One running Quorin per settings directory, so two players never play over each other nor overwrite each
// other's files at exit. The first start holds a lock file and listens on a local socket, both in the
// user's runtime directory and named after the settings directory; a later start with the same directory
// asks the first to come to the front and leaves. A lock or socket left by a crashed instance is taken
// over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &settingsDirectory, QObject *parent = nullptr);

    enum class Start {
        // This process is the settings directory's instance now. It also runs, unguarded, when no lock can
        // be taken or no socket opened, so a broken runtime directory never keeps Quorin from starting.
        Run,
        // The running instance was asked to show itself.
        Shown,
        // The running instance took no request within 3 s.
        NoAnswer,
    };
    // Claims the instance, or hands this start to the running one. A running instance that has stopped
    // listening is closing: this start waits for it to end and then runs itself.
    Start start();
    // Takes no more requests, from the moment the window closes; the lock is kept until this object goes,
    // so no later start reads the files while this one still writes them.
    void stopListening();

    // The path of the socket, for tests.
    QString socketPath() const { return m_socketPath; }

signals:
    // A later start asked this instance to show its window.
    void showRequested();

private:
    bool claim();
    bool askRunningToShow(const QDeadlineTimer &deadline);
    void onNewConnection();
    void readRequest(QLocalSocket *socket);

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
