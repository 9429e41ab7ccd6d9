/*
 * Drives a MediaPlayerComponent against the local SongServer and checks playback, metadata, pause,
 * stop, end of stream, recovery from a dropped connection, rejected addresses and registration.
 * SetUp records every playStateChanged value in `states`, so tests can compare whole state
 * sequences. The waits use QTest::qWaitFor, which keeps processing events while it polls, so the
 * component's queued notifications arrive during the wait. Members are destroyed in reverse order,
 * so the player goes before the server it streams from.
 */
#include "platform/components/mediaplayer/mediaplayercomponent.h"
#include "platform/automation/componentregistry.h"
#include "platform/components/mediaplayer/playercontrols.h"
#include "platform/components/mediaplayer/playermedia.h"
#include "songserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int startTimeoutMs = 5000;

class MediaPlayerComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&player, &MediaPlayerComponent::playStateChanged,
                         [this](int state) { states.append(state); });
    }

    void open(const std::string &url) { player.setUrl(QString::fromStdString(url)); }

    bool waitForState(int state, int timeoutMs = startTimeoutMs)
    {
        return QTest::qWaitFor([&] { return player.playState() == state; }, timeoutMs);
    }

    // Waits until the position has moved more than `by` seconds past `from`.
    bool waitForPositionPast(double from, double by = 0.3)
    {
        return QTest::qWaitFor([&] { return player.position() > from + by; }, startTimeoutMs);
    }

    // The results of these casts are dereferenced without a check, so these helpers rely on the
    // player handing out PlayerControls and PlayerMedia objects.
    PlayerControls &controls() { return *qobject_cast<PlayerControls *>(player.controls()); }
    PlayerMedia &media() { return *qobject_cast<PlayerMedia *>(player.currentMedia()); }

    SongServer songs;
    MediaPlayerComponent player;
    QList<int> states;
};

TEST_F(MediaPlayerComponentTest, OpensPlaysAndDescribesTheStream)
{
    EXPECT_EQ(player.playState(), MediaPlayerComponent::Undefined);
    open(songs.url("/song/5000.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    // Before the stream reaches Playing, the first recorded state is Transitioning.
    EXPECT_EQ(states.first(), MediaPlayerComponent::Transitioning);
    EXPECT_EQ(player.status(), "Playing");
    EXPECT_TRUE(waitForPositionPast(0.0));

    // The 5000 in the path matches the expected 5.0 second duration.
    EXPECT_NEAR(media().duration(), 5.0, 0.01);
    EXPECT_EQ(media().getItemInfo("title"), QString::fromUtf8(SongTags::title));
    EXPECT_EQ(media().getItemInfo("Author"), QString::fromUtf8(SongTags::artist));
    EXPECT_EQ(media().getItemInfo("Copyright"), QString::fromUtf8(SongTags::copyright));
    EXPECT_EQ(media().getItemInfo("strType"), "wav");
    EXPECT_EQ(media().getItemInfo("Bitrate"), "128000");
    // An unknown item name gives an empty string rather than an error.
    EXPECT_EQ(media().getItemInfo("NoSuchItem"), "");
}

TEST_F(MediaPlayerComponentTest, PauseHoldsThePositionAndPlayGoesOn)
{
    open(songs.url("/song/5000.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    ASSERT_TRUE(waitForPositionPast(0.0));

    controls().pause();
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Paused));
    const double held = player.position();
    QTest::qWait(300);
    // Over 300 ms of waiting, paused playback may move at most 0.05 s.
    EXPECT_NEAR(player.position(), held, 0.05);

    controls().play();
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    // Playback must advance past the held position, so it resumes there rather than restarting at
    // 0.
    EXPECT_TRUE(waitForPositionPast(held, 0.2));
}

TEST_F(MediaPlayerComponentTest, SongThatPlaysToItsEndReportsMediaEndedThenStopped)
{
    open(songs.url("/song/2000.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Stopped, 8000));
    EXPECT_EQ(states, (QList<int>{MediaPlayerComponent::Transitioning, MediaPlayerComponent::Playing,
                                  MediaPlayerComponent::MediaEnded, MediaPlayerComponent::Stopped}));
    // After the stream ends and stops, the position is reset to 0.
    EXPECT_EQ(player.position(), 0.0);
}

TEST_F(MediaPlayerComponentTest, EventsOfAnEarlierAddressLeaveTheNextStreamAlone)
{
    open(songs.url("/song/30000.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    // The sequence from the first song is cleared, so only the states that follow are checked.
    states.clear();

    open("http://127.0.0.1:1/refused.wav");
    // Without events being handled, the engine meanwhile fails that address and queues the news of it.
    QThread::msleep(300);
    open(songs.url("/song/1500.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Stopped, 8000));
    EXPECT_EQ(states, (QList<int>{MediaPlayerComponent::Transitioning, MediaPlayerComponent::Playing,
                                  MediaPlayerComponent::MediaEnded, MediaPlayerComponent::Stopped}));
}

TEST_F(MediaPlayerComponentTest, StopEndsTheStreamAndPlayStartsItAgain)
{
    open(songs.url("/song/5000.wav"));
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    controls().stop();
    // Stop is checked without waiting, so it must take effect before stop() returns.
    EXPECT_EQ(player.playState(), MediaPlayerComponent::Stopped);
    EXPECT_EQ(controls().currentPosition(), 0.0);

    controls().play();
    ASSERT_TRUE(waitForState(MediaPlayerComponent::Playing));
    EXPECT_TRUE(waitForPositionPast(0.0));
}

TEST_F(MediaPlayerComponentTest, DroppedConnectionResumesFromWhereItBroke)
{
    constexpr double seconds = 4.0;
    // The /drop/ path makes the server break the connection partway through, and the player must
    // ask again from where it stopped.
    open(songs.url("/drop/4000.wav"));
    double lastPosition = 0;
    double furthest = 0;
    bool wentBack = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const double position = player.position();
            if (position > 0) {
                // Going back more than 0.1 s counts as restarting. Only positive positions are
                // tracked, so a reset to 0 at the end is not counted.
                wentBack = wentBack || position < lastPosition - 0.1;
                lastPosition = position;
                furthest = std::max(furthest, position);
            }
            return player.playState() == MediaPlayerComponent::Stopped;
        },
        15000));

    EXPECT_FALSE(wentBack);
    // With a 4-second song, a furthest position above 3.0 s shows playback got close to the end.
    EXPECT_GT(furthest, seconds - 1.0);
    ASSERT_GE(states.size(), 2);
    EXPECT_EQ(states.last(2), (QList<int>{MediaPlayerComponent::MediaEnded, MediaPlayerComponent::Stopped}));
    const QList<qint64> starts = songs.dropRequestStarts();
    // At least three requests are expected: the first from byte 0, and the last from the offset
    // SongServer::dropCutOffset gives for 4 seconds.
    ASSERT_GE(starts.size(), 3);
    EXPECT_EQ(starts.first(), 0);
    EXPECT_EQ(starts.last(), SongServer::dropCutOffset(seconds));
}

// `name` labels the case in gtest output and in the test name. `url` builds the address from the
// server and the temporary song's path.
struct UnplayableCase {
    const char *name;
    std::string (*url)(const SongServer &songs, const QString &songFile);
    friend void PrintTo(const UnplayableCase &c, std::ostream *out) { *out << c.name; }
};

class UnplayableAddressTest : public MediaPlayerComponentTest,
                              public testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableAddressTest, EndsInStoppedOrReadyAndNeverPlays)
{
    // A real song on disk: the file addresses fail because they are refused, not because nothing is there.
    QTemporaryDir dir;
    const QString songFile = dir.filePath("song.wav");
    QFile file(songFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeSong(3.0));
    file.close();

    open(GetParam().url(songs, songFile));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int state = player.playState();
            // Either Stopped or Ready counts as settled for an address the player cannot play.
            return state == MediaPlayerComponent::Stopped || state == MediaPlayerComponent::Ready;
        },
        startTimeoutMs));
    // Long enough for a local song to have started had it been handed to the engine.
    QTest::qWait(400);
    // Playing, MediaEnded and Paused are all rejected here, so any sign of playback fails the
    // case.
    for (int state : states) {
        EXPECT_TRUE(state == MediaPlayerComponent::Transitioning || state == MediaPlayerComponent::Stopped ||
                    state == MediaPlayerComponent::Ready)
            << state;
    }
    EXPECT_FALSE(player.status().isEmpty());
    // The player's session must not keep a "path" for an address that was rejected.
    EXPECT_EQ(player.session().readText("path"), "");
}

// Port 1 on loopback is expected to refuse the connection. The last lambda turns each case's name
// into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UnplayableAddressTest,
    testing::Values(
        UnplayableCase{
            "RefusedConnection",
            [](const SongServer &, const QString &) { return std::string("http://127.0.0.1:1/a.wav"); }},
        UnplayableCase{"NotFound",
                       [](const SongServer &s, const QString &) { return s.url("/missing.wav"); }},
        UnplayableCase{"NotAudio", [](const SongServer &s, const QString &) { return s.url("/page.html"); }},
        UnplayableCase{"FileUrl", [](const SongServer &,
                                     const QString &file) { return "file://" + file.toStdString(); }},
        UnplayableCase{"PlainPath",
                       [](const SongServer &, const QString &file) { return file.toStdString(); }},
        UnplayableCase{"OtherProtocol", [](const SongServer &,
                                           const QString &) { return std::string("ftp://127.0.0.1/a.wav"); }},
        UnplayableCase{"Empty", [](const SongServer &, const QString &) { return std::string(); }}),
    [](const testing::TestParamInfo<UnplayableCase> &param) { return std::string(param.param.name); });

TEST(MediaPlayerRegistrationTest, RegistersTheProgId)
{
    registerMediaPlayerComponent();
    // The unique_ptr owns the object made from the prog id, and the cast checks that it is really
    // the media player.
    std::unique_ptr<QObject> made(ComponentRegistry::make("WMPlayer.OCX"));
    EXPECT_NE(qobject_cast<MediaPlayerComponent *>(made.get()), nullptr);
}

} // namespace
