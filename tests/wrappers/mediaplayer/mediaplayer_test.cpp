/*
 * Tests the MediaPlayer wrapper in three ways: pure time formatting and parsing, behaviour with a
 * fake player (or none) registered under ProgId::mediaPlayer, and real playback through
 * MediaPlayerComponent against a local SongServer. Tests that replace the registry entry call
 * registerMediaPlayerComponent() before they end, so later tests find the real component again.
 * The playback fixture registers the component, builds the player and reaches the component's
 * MpvSession to check what reached the engine. Engine state is polled with QTest::qWaitFor because
 * it does not change at once.
 */
#include "wrappers/mediaplayer.h"

#include "platform/automation/comapartment.h"
#include "platform/automation/componentregistry.h"
#include "platform/components/mediaplayer/mediaplayercomponent.h"
#include "songserver.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A player whose media reports a given bit rate, to reach the edges of its conversion.
class FakeMedia : public QObject {
    Q_OBJECT

public:
    explicit FakeMedia(QObject *parent)
        : QObject(parent)
    {
    }
    // Only the name "Bitrate" is answered, with the shared static string; every other item name
    // gives an empty QString.
    Q_INVOKABLE QString getItemInfo(const QString &name) const
    {
        return name == "Bitrate" ? bitrate : QString();
    }
    // Static so the test can set the reported bit rate through FakeMedia::bitrate without reaching
    // the instance the player holds; the value persists across tests.
    inline static QString bitrate;
};

// Offers a writable url property and a constant currentMedia object, which is all that open()
// followed by bitRateText() needs in the test below.
class FakePlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString url MEMBER m_url)
    Q_PROPERTY(QObject *currentMedia READ currentMedia CONSTANT)

public:
    QObject *currentMedia() const { return m_media; }

private:
    QString m_url;
    // Parented to the player, so the media object is deleted with it.
    FakeMedia *m_media = new FakeMedia(this);
};

TEST(MediaPlayerTimeTest, FormatTime)
{
    // Minutes are not capped at 99 (6000 s gives "100:00"), and negative seconds give "00:00".
    const std::pair<qint64, const char *> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {605, "10:05"}, {6000, "100:00"}, {-5, "00:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(MediaPlayer::formatTime(seconds), text) << seconds;
}

TEST(MediaPlayerTimeTest, ParseTime)
{
    // Minutes come before the first colon and seconds after it: "0325" without a colon gives 0,
    // "1:2:3" gives 1*60+2 = 62, a non-numeric minute part counts as 0 ("ab:07" gives 7), and an
    // empty seconds part counts as 0 ("02:" gives 120).
    const std::pair<const char *, qint64> cases[] = {
        {"03:25", 205}, {"100:00", 6000}, {"0325", 0}, {"", 0}, {"1:2:3", 62}, {"ab:07", 7}, {"02:", 120},
    };
    for (const auto &[text, seconds] : cases)
        EXPECT_EQ(MediaPlayer::parseTime(text), seconds) << text;
}

TEST(MediaPlayerBitRateTest, WholeKilobitsRoundedDown)
{
    // Replaces the registered factory with FakePlayer, so the bit rate comes from
    // FakeMedia::bitrate.
    ComponentRegistry::add(ProgId::mediaPlayer, [] { return new FakePlayer; });
    MediaPlayer player;
    EXPECT_EQ(player.bitRateText(), "0 kbit/sec"); // no media yet
    player.open("http://127.0.0.1/a.mp3");
    // The bit rate is divided by 1000 and rounded down: 127999 gives 127 and 999 gives 0; empty
    // and negative values also give 0.
    const std::pair<const char *, const char *> cases[] = {
        {"128000", "128 kbit/sec"}, {"127999", "127 kbit/sec"}, {"999", "0 kbit/sec"},
        {"", "0 kbit/sec"},         {"-5000", "0 kbit/sec"},
    };
    for (const auto &[bitrate, text] : cases) {
        FakeMedia::bitrate = bitrate;
        EXPECT_EQ(player.bitRateText(), text) << bitrate;
    }
    // Puts the real component factory back for the tests that follow.
    registerMediaPlayerComponent();
}

TEST(MediaPlayerLifetimeTest, ApartmentIsBalancedAndCopiesShareTheObjects)
{
    registerMediaPlayerComponent();
    // The counters are read before the player exists, so the checks compare differences and do not
    // depend on earlier tests.
    const int entered = ComApartment::initializeCount();
    const int left = ComApartment::uninitializeCount();
    // std::optional lets the test destroy the player and its copy at chosen points with reset().
    std::optional<MediaPlayer> player(std::in_place);
    EXPECT_EQ(ComApartment::initializeCount(), entered + 1);
    ASSERT_FALSE(player->playerObject().isEmpty());
    // After construction only the player object exists; the controls and media objects are still
    // empty.
    EXPECT_TRUE(player->controlsObject().isEmpty());
    EXPECT_TRUE(player->mediaObject().isEmpty());

    // A copy shares the same player object and does not enter the apartment again.
    std::optional<MediaPlayer> copy(std::in_place, *player);
    EXPECT_EQ(copy->playerObject().object(), player->playerObject().object());
    copy.reset();
    // Destroying the copy leaves the apartment entered; only destroying the original leaves it,
    // one time.
    EXPECT_EQ(ComApartment::initializeCount(), entered + 1);
    EXPECT_EQ(ComApartment::uninitializeCount(), left);
    player.reset();
    EXPECT_EQ(ComApartment::uninitializeCount(), left + 1);
}

TEST(MediaPlayerLifetimeTest, WithoutThePlayerEverythingGivesZeroValues)
{
    // With no factory under ProgId::mediaPlayer the player object stays empty, and each call below
    // must do nothing or return a zero value rather than fail.
    ComponentRegistry::remove(ProgId::mediaPlayer);
    MediaPlayer player;
    player.open("http://127.0.0.1/a.wav");
    player.setVolume("50");
    player.play();
    EXPECT_TRUE(player.playerObject().isEmpty());
    EXPECT_EQ(player.playState(), 0);
    EXPECT_EQ(player.position(), 0.0);
    EXPECT_EQ(player.status(), "");
    EXPECT_EQ(player.bitRateText(), "0 kbit/sec");
    // formatTime is static, so it works without a player: 65 s gives "01:05".
    EXPECT_EQ(MediaPlayer::formatTime(65), "01:05");
    registerMediaPlayerComponent();
}

class MediaPlayerPlaybackTest : public testing::Test {
protected:
    // The real component is registered before the player is built, so that playerObject() is a
    // MediaPlayerComponent; the ASSERT stops the test if it is not.
    void SetUp() override
    {
        registerMediaPlayerComponent();
        player.emplace();
        component = qobject_cast<MediaPlayerComponent *>(player->playerObject().object());
        ASSERT_NE(component, nullptr);
    }

    // What reached the engine under the component.
    const MpvSession &engine() const { return component->session(); }

    // Declared first, so the song server is destroyed after the player that streams from it.
    SongServer songs;
    std::optional<MediaPlayer> player;
    MediaPlayerComponent *component = nullptr;
};

TEST_F(MediaPlayerPlaybackTest, WithoutMediaTheDescriptionsFallBack)
{
    EXPECT_EQ(player->playState(), 0);
    EXPECT_EQ(player->title(), "未知标题");
    EXPECT_EQ(player->author(), "未知作者");
    EXPECT_EQ(player->mediaRights(), "未知版权");
    EXPECT_EQ(player->mediaType(), "未知类型");
    EXPECT_EQ(player->bitRateText(), "0 kbit/sec");
}

TEST_F(MediaPlayerPlaybackTest, OpenPlaysTheSongAndDescribesIt)
{
    player->open(QByteArray::fromStdString(songs.url("/song/5000.wav")));
    // Waits up to 5 s for play state 3, the state in which status() reads "Playing" below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->playState() == 3; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 0.3; }, 5000));
    // The song lasts 5 s; duration is cut to whole seconds for the comparison.
    EXPECT_EQ(static_cast<int>(player->duration()), 5);
    EXPECT_EQ(player->status(), "Playing");
    EXPECT_EQ(player->title(), SongTags::title);
    EXPECT_EQ(player->author(), SongTags::artist);
    EXPECT_EQ(player->mediaRights(), SongTags::copyright);
    EXPECT_EQ(player->mediaType(), "wav");
    EXPECT_EQ(player->bitRateText(), "128 kbit/sec");
    EXPECT_EQ(player->bufferingCount(), "0");

    player->pause();
    // Pausing gives state 2, and play() brings back state 3.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->playState() == 2; }, 2000));
    player->play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->playState() == 3; }, 2000));
}

TEST_F(MediaPlayerPlaybackTest, VolumeTextReachesTheEngine)
{
    player->open(QByteArray::fromStdString(songs.url("/song/5000.wav")));
    player->setVolume("37");
    // setVolume takes text, and "37" must arrive as the number 37 both in the engine and in the
    // player's settings object.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine().readNumber("volume") == 37.0; }, 2000));
    EXPECT_EQ(player->settingsObject().readNumber("volume"), 37.0);
}

TEST_F(MediaPlayerPlaybackTest, ToggleMuteTwiceLeavesMuteAsItWas)
{
    player->open(QByteArray::fromStdString(songs.url("/song/5000.wav")));
    // Mute starts off; toggling flips the settings flag at once, while the engine flag is polled
    // because it follows later.
    ASSERT_FALSE(player->settingsObject().readBool("mute"));
    player->toggleMute();
    EXPECT_TRUE(player->settingsObject().readBool("mute"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine().readFlag("mute"); }, 2000));
    player->toggleMute();
    EXPECT_FALSE(player->settingsObject().readBool("mute"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine().readFlag("mute"); }, 2000));
}

} // namespace

#include "mediaplayer_test.moc"
