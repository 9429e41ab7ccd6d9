#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <optional>

// A session bus of the test's own (a dbus-daemon for as long as this object lives), and a client
// connection to it.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        m_client.emplace(connect("client"));
    }
    ~PrivateBus()
    {
        m_client.reset();
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    QString address() const { return m_address; }
    QDBusConnection &client() { return *m_client; }
    // A connection of its own, as another process would have.
    QDBusConnection connect(const QString &name)
    {
        m_names.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }
    // Waits with events, so that a service of this very process can answer.
    QDBusMessage call(const QDBusMessage &message)
    {
        QDBusPendingCall pending = m_client->asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000))
            return {};
        return pending.reply();
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
    std::optional<QDBusConnection> m_client;
};
