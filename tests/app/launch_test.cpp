#include "support/loopbackserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <csignal>

#include <gtest/gtest.h>

namespace {

bool answersOn(const QUrl &root)
{
    QTcpSocket socket;
    socket.connectToHost(root.host(), static_cast<quint16>(root.port()));
    return socket.waitForConnected(2000);
}

QByteArray programOf(qint64 pid)
{
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    return name.open(QIODevice::ReadOnly) ? name.readAll().trimmed() : QByteArray();
}

// The child of a process that runs the named program, or 0.
qint64 childRunning(qint64 pid, const QByteArray &program)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &child : children.readAll().split(' ')) {
        if (!child.trimmed().isEmpty() && programOf(child.toLongLong()) == program)
            return child.toLongLong();
    }
    return 0;
}

bool isRunning(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// scripts/launch with the service at root, on settings of its own.
class Launcher {
public:
    explicit Launcher(const QString &root)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("QUORIN_API_ROOT", root);
        m_process.setProcessEnvironment(env);
        m_process.start("bash", {QUORIN_SOURCE_DIR "/scripts/launch", QUORIN_BUILD_DIR});
    }
    ~Launcher()
    {
        // What a failed case leaves running goes with it.
        for (const QByteArray &program : {QByteArray("quorin"), QByteArray("demo-station")}) {
            if (const qint64 child = childRunning(m_process.processId(), program))
                ::kill(static_cast<pid_t>(child), SIGKILL);
        }
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QProcess &process() { return m_process; }
    // The line that names the demo station, or what was said instead.
    QByteArray firstLine()
    {
        QByteArray said;
        while (!said.contains('\n') && m_process.waitForReadyRead(20000))
            said += m_process.readAllStandardOutput();
        return said;
    }
    // The Quorin the launcher runs on the demo station, once it has had time to take signals.
    qint64 quorinOnStation()
    {
        qint64 quorin = 0;
        for (int attempt = 0; attempt < 100 && !quorin; ++attempt) {
            quorin = childRunning(m_process.processId(), "quorin");
            QThread::msleep(50);
        }
        // Let it come up, so the signal meets its handler and not the default action.
        QThread::msleep(1500);
        return quorin;
    }

private:
    QTemporaryDir m_config;
    QProcess m_process;
};

QUrl stationIn(const QByteArray &said)
{
    const QRegularExpressionMatch station =
        QRegularExpression("demo station at (http://127\\.0\\.0\\.1:\\d+)").match(QString::fromUtf8(said));
    return station.hasMatch() ? QUrl(station.captured(1)) : QUrl();
}

// Where the service cannot be reached, the launcher plays the demo station, says so in one line, and
// stops the station when Quorin exits.
TEST(LaunchTest, FallsBackToTheDemoStationWhenTheServiceDoesNotAnswer)
{
    Launcher launcher("http://127.0.0.1:1");
    const QByteArray said = launcher.firstLine();
    const QUrl station = stationIn(said);
    ASSERT_TRUE(station.isValid()) << said.constData();
    EXPECT_TRUE(said.contains("did not answer")) << said.constData();
    EXPECT_TRUE(answersOn(station));

    const qint64 quorin = launcher.quorinOnStation();
    ASSERT_NE(quorin, 0);
    ::kill(static_cast<pid_t>(quorin), SIGTERM);
    ASSERT_TRUE(launcher.process().waitForFinished(20000));
    EXPECT_EQ(launcher.process().exitCode(), 0);
    EXPECT_FALSE(answersOn(station));
}

// The probe takes what Quorin would take as the service: the answer behind a redirect, and a root written
// with a trailing slash; a web page (a captive portal's) or an error sends it to the demo station.
struct ProbeCase {
    const char *root;
    const char *reason; // nullptr: the service is used
    int signal;         // what the launcher is then stopped with
};

class LaunchProbeTest : public testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override
    {
        const auto json = [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"data":{"channels":[]}})", "application/json");
        };
        m_server.server().Get("/ok/j/v2/channel_info", json);
        m_server.server().Get("/moved/j/v2/channel_info",
                              [](const httplib::Request &, httplib::Response &res) {
                                  res.set_redirect("/ok/j/v2/channel_info?id=-10", 302);
                              });
        m_server.server().Get(
            "/portal/j/v2/channel_info", [](const httplib::Request &, httplib::Response &res) {
                res.set_content("<html><body>Log in</body></html>", "text/html; charset=utf-8");
            });
        ASSERT_NE(m_server.start(), 0);
    }

    LoopbackServer m_server;
};

TEST_P(LaunchProbeTest, TakesTheServiceAsQuorinWould)
{
    const ProbeCase &probe = GetParam();
    Launcher launcher(QString::fromStdString(m_server.url(probe.root)));
    if (!probe.reason) {
        // The launcher becomes Quorin on the service and says nothing.
        bool becameQuorin = false;
        for (int attempt = 0; attempt < 200 && !becameQuorin; ++attempt) {
            becameQuorin = programOf(launcher.process().processId()) == "quorin";
            QThread::msleep(50);
        }
        EXPECT_TRUE(becameQuorin);
        EXPECT_TRUE(launcher.process().readAllStandardOutput().isEmpty());
        return;
    }

    // Stopping the launcher closes Quorin before the station goes.
    const QByteArray said = launcher.firstLine();
    EXPECT_TRUE(said.contains(probe.reason)) << said.constData();
    const QUrl station = stationIn(said);
    ASSERT_TRUE(station.isValid()) << said.constData();
    const qint64 quorin = launcher.quorinOnStation();
    ASSERT_NE(quorin, 0);
    ::kill(static_cast<pid_t>(launcher.process().processId()), probe.signal);
    ASSERT_TRUE(launcher.process().waitForFinished(20000));
    EXPECT_EQ(launcher.process().exitCode(), 0);
    EXPECT_FALSE(isRunning(quorin));
    EXPECT_FALSE(answersOn(station));
}

INSTANTIATE_TEST_SUITE_P(Answers, LaunchProbeTest,
                         testing::Values(ProbeCase{"/ok/", nullptr, 0}, ProbeCase{"/moved", nullptr, 0},
                                         ProbeCase{"/portal", "answered with a web page", SIGTERM},
                                         ProbeCase{"/gone", "answered with status 404", SIGHUP}));

} // namespace
