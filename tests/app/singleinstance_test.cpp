#include "app/singleinstance.h"
#include "support/scopedenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Start = SingleInstance::Start;

class SingleInstanceTest : public testing::Test {
protected:
    // A runtime directory of the test's own.
    QTemporaryDir runtime;
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path().toUtf8()};
    QTemporaryDir settings;
};

// The settings directory is not there before the first save; a link may lead to it.
TEST_F(SingleInstanceTest, EverySpellingOfTheDirectoryNamesOneInstance)
{
    ASSERT_TRUE(QDir(settings.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(settings.path() + "/real", settings.path() + "/link"));
    const QString throughLink = settings.path() + "/link/quorin";
    SingleInstance first(throughLink);
    ASSERT_EQ(first.start(), Start::Run);
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    ASSERT_TRUE(QDir(settings.path()).mkpath("real/quorin"));
    const QStringList spellings = {throughLink, throughLink + "/", settings.path() + "/real/quorin",
                                   settings.path() + "/real/../link/quorin"};
    for (const QString &spelling : spellings) {
        SingleInstance later(spelling);
        EXPECT_EQ(later.start(), Start::Shown) << spelling.toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.count() == spellings.size(); }, 2000));
}

TEST_F(SingleInstanceTest, AnotherSettingsDirectoryRunsItsOwnInstance)
{
    QTemporaryDir otherSettings;
    SingleInstance first(settings.path());
    SingleInstance other(otherSettings.path());
    EXPECT_EQ(first.start(), Start::Run);
    EXPECT_EQ(other.start(), Start::Run);
}

// A crash leaves the lock of a process that no longer exists and a socket file nobody listens on.
TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceAreTakenOver)
{
    QString socketPath;
    {
        SingleInstance probe(settings.path());
        socketPath = probe.socketPath();
    }
    const QString lockPath = socketPath.chopped(5) + ".lock";
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("999999999\nquorin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);

    SingleInstance next(settings.path());
    ASSERT_EQ(next.start(), Start::Run);
    QSignalSpy shown(&next, &SingleInstance::showRequested);
    SingleInstance later(settings.path());
    EXPECT_EQ(later.start(), Start::Shown);
    EXPECT_TRUE(shown.wait(2000));
}

// Between its window's close and its end an instance still writes its files: a start meanwhile waits, and
// runs once the instance has gone, rather than handing its request to a Quorin that is leaving.
TEST_F(SingleInstanceTest, AStartWhileTheFirstClosesRunsOnceItHasGone)
{
    auto first = std::make_unique<SingleInstance>(settings.path());
    ASSERT_EQ(first->start(), Start::Run);
    first->stopListening();

    Start later = Start::NoAnswer;
    const std::unique_ptr<QThread> start(
        QThread::create([&] { later = SingleInstance(settings.path()).start(); }));
    start->start();
    QThread::msleep(300);
    first.reset();
    ASSERT_TRUE(start->wait(5000));
    EXPECT_EQ(later, Start::Run);
}

// A socket path longer than a socket address can hold: the instance cannot listen, so it must not keep
// later starts waiting for an answer that never comes.
TEST_F(SingleInstanceTest, AnInstanceThatCannotListenLeavesLaterStartsFree)
{
    const QString deep = runtime.path() + "/" + QString(110, 'r');
    ASSERT_TRUE(QDir().mkpath(deep));
    ScopedEnv longRuntime("XDG_RUNTIME_DIR", deep.toUtf8());
    SingleInstance first(settings.path());
    ASSERT_EQ(first.start(), Start::Run);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SingleInstance(settings.path()).start(), Start::Run);
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
