/*
 * Exercises the desktop media-control service in two ways: the service alone on a private bus, fed
 * by a player whose state the test sets through MprisHost callbacks, and the real program started
 * against the demo station with its session bus pointed at that private bus. PropertiesRecorder
 * subscribes to PropertiesChanged and keeps the Metadata and PlaybackStatus announcements in the
 * order they came, so tests check what was announced along the way and not only the final state.
 * MprisBus adds a property Get and that subscription to PrivateBus. Announcements arrive
 * asynchronously, so the tests poll with qWaitFor rather than read at once.
 */
#include "app/mpris/mprisadaptors.h"
#include "app/mpris/mprisservice.h"
#include "demostation.h"
#include "privatebus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMetaProperty>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The name the first player on a bus takes; a second player gets an instance suffix instead.
const QString service = QStringLiteral("org.mpris.MediaPlayer2.quorin");
const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
// Only this interface's announcements are recorded; changes on the root MediaPlayer2 interface are
// ignored.
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// What the player interface announced, in order, with the metadata maps unpacked.
class PropertiesRecorder : public QObject {
    Q_OBJECT
public:
    // One entry per PropertiesChanged that carried Metadata, in arrival order; statuses works the
    // same for PlaybackStatus.
    QList<QVariantMap> metadata;
    QStringList statuses;

public slots:
    // The third argument, the invalidated property names, is ignored.
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface != playerInterface)
            return;
        if (changed.contains("Metadata"))
            metadata.append(qdbus_cast<QVariantMap>(changed.value("Metadata").value<QDBusArgument>()));
        if (changed.contains("PlaybackStatus"))
            statuses.append(changed.value("PlaybackStatus").toString());
    }
};

QString trackIdOf(const QVariantMap &metadata)
{
    // A map without mpris:trackid yields a default object path, so the result is an empty string.
    return metadata.value("mpris:trackid").value<QDBusObjectPath>().path();
}

// The private bus, with what the tests ask of the player over it.
class MprisBus : public PrivateBus {
public:
    bool record(const QString &owner, PropertiesRecorder &recorder)
    {
        // The slot's argument list must match the signal's (s, a{sv}, as), or Qt refuses the
        // connection and this returns false.
        return client().connect(owner, path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                &recorder, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    }
    QVariant property(const QString &owner, const QString &interface, const QString &name)
    {
        QDBusMessage get =
            QDBusMessage::createMethodCall(owner, path, "org.freedesktop.DBus.Properties", "Get");
        get << interface << name;
        const QDBusReply<QDBusVariant> reply = call(get);
        // A failed Get (unknown owner, interface or property) gives an invalid QVariant, which
        // reads as an empty string or zero.
        return reply.isValid() ? reply.value().variant() : QVariant();
    }
};

// The service on its own, with a player whose state the test sets.
class MprisServiceTest : public testing::Test {
protected:
    // Each call builds a fresh host whose playState and durationSeconds read the fixture's fields
    // when called, so playerIs changes what an existing service sees on its next refresh; the
    // other callbacks return fixed values.
    MprisHost host()
    {
        MprisHost host;
        host.playState = [this] { return m_state; };
        host.playbackStatus = [] { return QStringLiteral("Playing"); };
        host.positionSeconds = [] { return 1.0; };
        host.durationSeconds = [this] { return m_duration; };
        host.volume = [] { return 50; };
        return host;
    }
    void playerIs(int state, double duration)
    {
        m_state = state;
        m_duration = duration;
    }

    MprisBus m_bus;
    int m_state = 0;
    double m_duration = 0;
};

TEST_F(MprisServiceTest, EachSongIsATrackOfItsOwnWithItsOwnLength)
{
    MprisService player(host());
    ASSERT_TRUE(player.attach(m_bus.connect("player")));
    PropertiesRecorder recorder;
    ASSERT_TRUE(m_bus.record(service, recorder));
    const auto announced = [&] {
        QList<std::pair<QString, qlonglong>> tracks;
        for (const QVariantMap &metadata : recorder.metadata)
            tracks.append({trackIdOf(metadata), metadata.value("mpris:length", 0).toLongLong()});
        return tracks;
    };

    // Opening the first song, then playing it.
    playerIs(9, 0);
    player.setTrack({"A", "a", "", "", ""});
    // State 3 with a 12 second duration: the refresh announces track 1 with a length of 12 ×
    // 1,000,000 = 12,000,000 microseconds.
    playerIs(3, 12);
    player.refresh();
    // The same song again: while it opens the player still tells the length of the stream before it.
    playerIs(9, 12);
    player.refresh();
    // The same fields still start a new track, 2, and the duration of 12 reported while opening
    // must not become its length.
    player.setTrack({"A", "a", "", "", ""});
    EXPECT_FALSE(player.metadata().contains("mpris:length"));
    playerIs(3, 20);
    player.refresh();
    // At its end the song keeps its length.
    playerIs(8, 0);
    player.refresh();
    // In state 8 the player reports 0, yet the track keeps the 20 seconds it had while playing.
    EXPECT_EQ(player.metadata().value("mpris:length").toLongLong(), 20'000'000);

    // Each setTrack announces the new id with no length, read as 0 by announced, and the following
    // refresh in state 3 adds the length.
    const QList<std::pair<QString, qlonglong>> expected = {{"/org/quorin/track/1", 0},
                                                           {"/org/quorin/track/1", 12'000'000},
                                                           {"/org/quorin/track/2", 0},
                                                           {"/org/quorin/track/2", 20'000'000}};
    // Wait for at least four announcements, then a little longer so any extra one arrives and
    // fails the comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.metadata.size() >= expected.size(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(announced(), expected);
}

TEST_F(MprisServiceTest, ASecondPlayerTakesAnInstanceName)
{
    MprisService first(host());
    MprisService second(host());
    ASSERT_TRUE(first.attach(m_bus.connect("first")));
    ASSERT_TRUE(second.attach(m_bus.connect("second")));
    EXPECT_EQ(first.serviceName(), service);
    // Both services live in this test process, so the suffix carries its own pid.
    const QString instance = service + ".instance" + QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(second.serviceName(), instance);
    // Identity answered under the instance name shows the second service really serves there.
    EXPECT_EQ(m_bus.property(instance, "org.mpris.MediaPlayer2", "Identity").toString(), "Quorin");
}

// The player interface is described by hand: it must name what the adaptor serves, with the same types.
TEST_F(MprisServiceTest, IntrospectionDescribesThePlayerAndKeepsPositionQuiet)
{
    MprisService player(host());
    ASSERT_TRUE(player.attach(m_bus.connect("player")));
    const QDBusReply<QString> reply = m_bus.call(
        QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Introspectable", "Introspect"));
    ASSERT_TRUE(reply.isValid());
    const QString xml = reply.value();
    const qsizetype start = xml.indexOf("<interface name=\"org.mpris.MediaPlayer2.Player\">");
    ASSERT_GE(start, 0);
    // The text from the Player interface's opening tag up to its own closing tag.
    const QString described = xml.mid(start, xml.indexOf("</interface>", start) - start);

    const QMetaObject &adaptor = MprisPlayerAdaptor::staticMetaObject;
    // Starting at propertyOffset skips QObject's own properties, so only the adaptor's are
    // checked, each with its D-Bus signature; a writable double property, for example, must read
    // type="d" access="readwrite".
    for (int i = adaptor.propertyOffset(); i < adaptor.propertyCount(); ++i) {
        const QMetaProperty property = adaptor.property(i);
        const QString line = QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"%3\"")
                                 .arg(property.name(), QDBusMetaType::typeToSignature(property.metaType()),
                                      property.isWritable() ? "readwrite" : "read");
        EXPECT_TRUE(described.contains(line)) << line.toStdString();
    }
    // Signals must be described as <signal>, every other adaptor method as <method>.
    for (int i = adaptor.methodOffset(); i < adaptor.methodCount(); ++i) {
        const QMetaMethod method = adaptor.method(i);
        const char *kind = method.methodType() == QMetaMethod::Signal ? "signal" : "method";
        const QString line = QStringLiteral("<%1 name=\"%2\"").arg(kind, method.name());
        EXPECT_TRUE(described.contains(line)) << line.toStdString();
    }
    // Position must be annotated as not emitting PropertiesChanged; the search ends at its first
    // closing tag so another property's annotation cannot match.
    const QString position = described.mid(described.indexOf("<property name=\"Position\""));
    EXPECT_TRUE(
        position.section("</property>", 0, 0)
            .contains(
                "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"false\"/>"));
}

// The real program on a private bus, playing from the demo station.
class MprisTest : public testing::Test {
protected:
    // The bus and the station come first because their addresses go into the program's
    // environment; the program counts as ready only once its service name is registered.
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.client().isConnected());
        ASSERT_NE(m_station.start(), 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
        env.insert("QUORIN_API_ROOT", QString::fromStdString(m_station.rootUrl()));
        // The album site also points at the station, so no request leaves the machine.
        env.insert("QUORIN_ALBUM_SITE", QString::fromStdString(m_station.rootUrl()));
        m_quorin.setProcessEnvironment(env);
        m_quorin.start(QUORIN_BINARY, {});
        ASSERT_TRUE(m_quorin.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_bus.client().interface()->isServiceRegistered(service); }, 15000));
    }
    void TearDown() override
    {
        // A polite stop first, with a kill only if it has not exited within ten seconds.
        if (m_quorin.state() != QProcess::NotRunning) {
            m_quorin.terminate();
            if (!m_quorin.waitForFinished(10000))
                m_quorin.kill();
        }
    }

    QVariant property(const QString &interface, const QString &name)
    {
        return m_bus.property(service, interface, name);
    }
    QVariantMap metadata()
    {
        return qdbus_cast<QVariantMap>(property(playerInterface, "Metadata").value<QDBusArgument>());
    }
    QString status() { return property(playerInterface, "PlaybackStatus").toString(); }
    void call(const QString &method)
    {
        m_bus.call(QDBusMessage::createMethodCall(service, path, playerInterface, method));
    }

    MprisBus m_bus;
    DemoStation m_station;
    QTemporaryDir m_config;
    QProcess m_quorin;
};

// A length the player reports for a demo song: its WAV is as long as the catalogue says.
bool lengthIs(const QVariantMap &metadata, const DemoSong &song)
{
    // Tolerance is 100,000 microseconds; for a 30 second song, any length from 29,900,001 to
    // 30,099,999 passes.
    return std::abs(metadata.value("mpris:length").toLongLong() - song.lengthSeconds * 1'000'000LL) < 100'000;
}

TEST_F(MprisTest, TheDesktopSeesTheSongWithItsLyricsAndDrivesThePlayer)
{
    EXPECT_EQ(property("org.mpris.MediaPlayer2", "Identity").toString(), "Quorin");
    EXPECT_EQ(property("org.mpris.MediaPlayer2", "DesktopEntry").toString(), "quorin");
    EXPECT_EQ(status(), "Stopped");
    PropertiesRecorder recorder;
    ASSERT_TRUE(m_bus.record(service, recorder));

    // Nothing plays at start; Next starts the default channel's first song.
    call("Next");
    const DemoSong &song = DemoStation::songs().at(0);
    // The catalogue's CRLF line ends become LF before comparing with xesam:asText.
    const QString lyric = QString::fromStdString(song.lyric).replace("\r\n", "\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return metadata().value("xesam:asText").toString() == lyric; }, 15000))
        << metadata().value("xesam:asText").toString().toStdString();
    const QVariantMap first = metadata();
    EXPECT_EQ(first.value("xesam:title").toString(), QString::fromStdString(song.title));
    EXPECT_EQ(first.value("xesam:artist").toStringList(), QStringList{QString::fromStdString(song.artist)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == "Playing" && lengthIs(metadata(), song); }, 10000));

    // Counted before Next, so only announcements made after it are checked below.
    const qsizetype before = recorder.metadata.size();
    call("Next");
    const DemoSong &next = DemoStation::songs().at(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return metadata().value("xesam:title").toString() == QString::fromStdString(next.title); },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == "Playing" && lengthIs(metadata(), next); }, 10000));
    EXPECT_NE(trackIdOf(metadata()), trackIdOf(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.metadata.size() > before; }, 5000));
    // Every announcement of the new song carries its own length or none, never the one before it.
    for (const QVariantMap &announced : recorder.metadata.mid(before)) {
        // Announcements still carrying the first song's id belong to it and are skipped.
        if (trackIdOf(announced) == trackIdOf(first))
            continue;
        EXPECT_TRUE(!announced.contains("mpris:length") || lengthIs(announced, next))
            << announced.value("mpris:length").toLongLong();
    }

    call("Pause");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == "Paused"; }, 5000));
    // The last recorded status, not just the current property, must be Paused.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.statuses.endsWith("Paused"); }, 5000))
        << recorder.statuses.join(' ').toStdString();
}

} // namespace

#include "mpris_test.moc"
