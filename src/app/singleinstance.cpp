#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStringList>
#include <QThread>

#include <unistd.h>

namespace {

// How long a later start keeps trying to reach an instance that has taken the lock but may not listen yet,
// or that is closing.
constexpr int reachTimeoutMs = 3000;
constexpr int retryPauseMs = 50;
const QByteArray showRequest = "show\n";

// The lock and the socket live in the user's runtime directory, or in the shared temporary directory, where
// their names carry the user's id so that another user's files never stand in the way.
QString runtimePrefix()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/quorin-");
    return QDir::tempPath() + QStringLiteral("/quorin-%1-").arg(::getuid());
}

// The settings directory does not exist before the first save: the part of its path that exists is
// resolved (symbolic links, a trailing slash) and the rest appended, so the spelling stays the same once
// the directory is made.
QString resolvedPath(const QString &directory)
{
    QString existing = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        missing.prepend(info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir(canonical.isEmpty() ? existing : canonical).filePath(missing.join(QLatin1Char('/')));
}

// The lock's and the socket's path without their suffix.
QString instanceFiles(const QString &settingsDirectory)
{
    const QByteArray path = resolvedPath(settingsDirectory).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    return runtimePrefix() + QString::fromLatin1(digest.left(16));
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsDirectory, QObject *parent)
    : QObject(parent)
    , m_socketPath(instanceFiles(settingsDirectory) + QStringLiteral(".sock"))
    , m_lock(instanceFiles(settingsDirectory) + QStringLiteral(".lock"))
{
    // Only a dead owner makes the lock stale, never its age: an instance may run for weeks.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::Start SingleInstance::start()
{
    const QDeadlineTimer deadline(reachTimeoutMs);
    while (true) {
        if (claim())
            return Start::Run;
        if (askRunningToShow(deadline))
            return Start::Shown;
        if (deadline.hasExpired())
            return Start::NoAnswer;
        QThread::msleep(retryPauseMs);
    }
}

void SingleInstance::stopListening()
{
    m_server.close();
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    // A socket file left by a crash would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // An instance nobody can reach would make every later start wait and fail: without its socket this one
    // runs unguarded, as without a lock.
    if (!m_server.listen(m_socketPath))
        m_lock.unlock();
    return true;
}

bool SingleInstance::askRunningToShow(const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return false;
    socket.write(showRequest);
    const bool sent = socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == showRequest)
        emit showRequested();
    socket->disconnectFromServer();
}
