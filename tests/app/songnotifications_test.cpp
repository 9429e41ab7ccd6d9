#include "app/desktop/songnotifications.h"
#include "demostation.h"
#include "handlers/playerchoices.h"
#include "privatebus.h"
#include "stationfixture.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString serverName = QStringLiteral("org.freedesktop.Notifications");
const QString serverPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server as the desktop runs one: records each Notify and answers with ids counted from 1.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        uint id;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Notification> shown;

public slots:
    QStringList GetCapabilities() { return {"actions", "body"}; }
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        const uint id = replacesId ? replacesId : ++m_lastId;
        shown.append({id, replacesId, summary, body, actions, hints});
        return id;
    }
    void CloseNotification(uint) {}

private:
    uint m_lastId = 0;
};

// Width and height of an image-data hint, (iiibiiay).
QSize imageSize(const QVariant &hint)
{
    const QDBusArgument argument = hint.value<QDBusArgument>();
    int width = 0;
    int height = 0;
    int stride = 0;
    bool alpha = false;
    int bitsPerSample = 0;
    int channels = 0;
    QByteArray pixels;
    argument.beginStructure();
    argument >> width >> height >> stride >> alpha >> bitsPerSample >> channels >> pixels;
    argument.endStructure();
    return {width, height};
}

class SongNotificationsTest : public StationFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.registerObject(serverPath, &m_shown, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_server.registerService(serverName));
        // Put away, as in the tray: another program has the focus.
        m_window.hide();
    }

    const QList<NotificationServer::Notification> &shown() const { return m_shown.shown; }
    // Starts the next song the way the window's button does and waits until it plays.
    void playNext()
    {
        c.nextButton->click();
        waitUntilPlaying();
    }
    void waitUntilPlaying()
    {
        ASSERT_TRUE(settle(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session().flow.songHasPlayed(); }, 10000));
    }
    void invoke(uint id, const QString &action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(serverPath, serverName, "ActionInvoked");
        signal << id << action;
        m_server.send(signal);
    }
    static QString title(int song) { return QString::fromStdString(DemoStation::songs().at(song).title); }

    PrivateBus m_bus;
    QDBusConnection m_server = m_bus.connect("server");
    NotificationServer m_shown;
    SongNotifications m_notifications{session(), m_bus.connect("quorin"), [] {}};
};

TEST_F(SongNotificationsTest, EachSongThatPlaysReplacesTheNotificationBeforeIt)
{
    playNext();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 1; }, 5000));
    const DemoSong &first = DemoStation::songs().at(0);
    EXPECT_EQ(shown()[0].summary, QString::fromStdString(first.title));
    EXPECT_EQ(shown()[0].body, QString::fromStdString(first.artist + "\n《" + first.albumTitle + "》"));
    EXPECT_EQ(shown()[0].replacesId, 0u);
    EXPECT_EQ(shown()[0].actions,
              QStringList({"default", "显示主窗口", "next", "下一首", "favourite", "收藏"}));
    EXPECT_EQ(imageSize(shown()[0].hints.value("image-data")), QSize(128, 128));

    // The first song is short: the next follows by itself. Pausing and resuming it is no new song.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2; }, 10000));
    c.pauseButton->click();
    c.resumeButton->click();
    QTest::qWait(500);
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown()[1].summary, title(1));
    EXPECT_EQ(shown()[1].replacesId, shown()[0].id);

    // "下一首" in the notification skips to the third song.
    invoke(shown()[1].id, "next");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 3; }, 10000));
    EXPECT_EQ(shown()[2].summary, title(2));
    EXPECT_EQ(shown()[2].replacesId, shown()[0].id);
    // An action of another program's notification is not ours.
    invoke(shown()[2].id + 1, "next");
    QTest::qWait(300);
    EXPECT_EQ(c.titleLabel->text(), title(2));
}

TEST_F(SongNotificationsTest, NoneWhileTheWindowIsActiveNorOnceTurnedOff)
{
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    playNext();
    ASSERT_TRUE(m_window.isActiveWindow());

    m_window.hide();
    m_notifications.setEnabled(false);
    EXPECT_EQ(readPlayerChoice("Desktop", "SongNotifications"), "0");
    // The short first song ends, and the second one plays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.titleLabel->text() == title(1); }, 10000));
    waitUntilPlaying();
    QTest::qWait(300);
    EXPECT_TRUE(shown().isEmpty());

    m_notifications.setEnabled(true);
    playNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().size() == 1; }, 5000));
}

} // namespace

#include "songnotifications_test.moc"
