/*
 * Runs the built program as a child process on the offscreen platform, with its own config home
 * and an unreachable API root, then checks what it leaves on disk. RunningQuorin sets up the
 * environment and starts the process in its constructor, and kills the process in its destructor
 * if it is still running. One test sends each of three signals and expects a clean exit that saves
 * both files. The other starts a second copy on the same config home and expects it to leave at
 * once while the first keeps running.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Starts the real program headless, with its own settings directory and no reachable service.
class RunningQuorin {
public:
    // Runs on a settings home of its own, or on the one given.
    explicit RunningQuorin(const QString &configHome = {})
        : m_configHome(configHome.isEmpty() ? m_config.path() : configHome)
    {
        // The child inherits the test's environment, with three variables overridden so that
        // display, settings and service are the ones the test chooses.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", m_configHome);
        // Nothing listens on loopback port 1, so start-up requests fail at once.
        env.insert("QUORIN_API_ROOT", "http://127.0.0.1:1");
        m_process.setProcessEnvironment(env);
        m_process.start(QUORIN_BINARY, {});
    }
    ~RunningQuorin()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QProcess &process() { return m_process; }
    QString configHome() const { return m_configHome; }
    QString settingsFile() const { return m_configHome + "/quorin/gcsz.ini"; }
    QString favouritesFile() const { return m_configHome + "/quorin/scgq.ini"; }

private:
    // Declared before m_configHome, so the temporary directory exists when the initialiser may
    // take its path.
    QTemporaryDir m_config;
    QString m_configHome;
    // The destructor body stops the process before any member is destroyed, so the directory the
    // process writes to outlives it.
    QProcess m_process;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so the contains() checks fail instead of
    // the test erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShutdownTest : public testing::TestWithParam<int> {};

TEST_P(ShutdownTest, SignalClosesTheWindowWhichSavesTheSettingsAndTheFavourites)
{
    // A favourites file as a hand edit leaves it: one row and no "Setting" section, which only a save writes.
    QTemporaryDir configHome;
    ASSERT_TRUE(QDir(configHome.path()).mkpath("quorin"));
    QFile seed(configHome.filePath("quorin/scgq.ini"));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write("[Rect]\nRows=1\nCols=8\n[0]\n0=晨光\n1=林小舟\n");
    seed.close();

    RunningQuorin quorin(configHome.path());
    ASSERT_TRUE(quorin.process().waitForStarted());
    // The window is up once start-up has run; give it a moment.
    QTest::qWait(1500);
    ASSERT_EQ(quorin.process().state(), QProcess::Running);
    ::kill(static_cast<pid_t>(quorin.process().processId()), GetParam());
    // After the signal the program must exit by itself within 10 s with code 0; death by the
    // signal would be reported as a crash exit.
    ASSERT_TRUE(quorin.process().waitForFinished(10000));
    EXPECT_EQ(quorin.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quorin.process().exitCode(), 0);
    EXPECT_TRUE(contents(quorin.settingsFile()).contains("[GECI]"));
    const QByteArray favourites = contents(quorin.favouritesFile());
    EXPECT_TRUE(favourites.contains("[Setting]"));
    // The seeded row count and names survive the save, beside the [Setting] section that only a
    // save adds.
    EXPECT_TRUE(favourites.contains("Rows=1\n"));
    EXPECT_TRUE(favourites.contains("0=晨光\n1=林小舟\n"));
}

// The test runs once for each of the three signals.
INSTANTIATE_TEST_SUITE_P(Signals, ShutdownTest, testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(SecondStartTest, LeavesAtOnceWithoutWritingAFile)
{
    RunningQuorin first;
    ASSERT_TRUE(first.process().waitForStarted());
    QTest::qWait(1500);

    // The second copy shares the first's config home, so it finds the first already running.
    RunningQuorin second(first.configHome());
    ASSERT_TRUE(second.process().waitForFinished(10000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first.process().state(), QProcess::Running);
    // The first has not closed yet, so it has saved nothing; a settings file here could only come
    // from the second start.
    EXPECT_FALSE(QFile::exists(first.settingsFile()));
}

} // namespace
