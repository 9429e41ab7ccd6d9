/*
 * Tests song playback end to end through StationFixture's demo station: the first request, channel
 * choice, songs following each other, pause and resume, lyric timing across a song change, volume,
 * and retries whose wait grows after failures. Tests steer the station with setFault, optionally
 * limited to a path prefix, and setSlowDelay, then watch results three ways: captions found by
 * object name, the media player's play state and position, and the station's request log. settle
 * and qWaitFor keep the event loop running, so asynchronous answers and timers take effect while a
 * test waits.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "demostation.h"
#include "platform/toolkit/endofprogram.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "handlers/playbackcontrol.h"
#include "handlers/songchange.h"
#include "handlers/songflow.h"
#include "state/globals.h"
#include "stationfixture.h"
#include "support/scopedenv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Compared with MediaPlayer::playState, which reads 0 before anything has played.
constexpr int playing = 3;
constexpr int paused = 2;

class PlaybackTest : public StationFixture {
protected:
    MediaPlayer &player() { return *m_app.globals().player; }
    // Looked up by object name on each call, so the current text is read after any change.
    QString caption(const char *name) { return m_window.findChild<QLabel *>(name)->text(); }

    // Polls with the event loop running until the state matches or the timeout passes; the default
    // is 5 s.
    bool waitForState(int state, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return player().playState() == state; }, timeoutMs);
    }
    int playlistRequests() const { return requestCount("/j/v2/playlist"); }
};

// Before any channel is chosen, the only request is for the default channel's description, and the
// player has not started.
TEST_F(PlaybackTest, StartUpAsksOnlyForTheDefaultChannelsDescription)
{
    ASSERT_TRUE(settle());
    ASSERT_EQ(m_station.requestLog().size(), 1u);
    EXPECT_EQ(m_station.requestLog().front().target, "/j/v2/channel_info?id=-10");
    EXPECT_EQ(m_app.globals().channelName, "豆瓣精选");
    EXPECT_EQ(player().playState(), 0);
}

TEST_F(PlaybackTest, ChoosingAChannelPlaysItsFirstSong)
{
    const DemoSong &song = DemoStation::songs().front();
    chooseChannel(session(), 2); // 华语
    ASSERT_TRUE(settle());

    EXPECT_EQ(caption("标签5"), "华语 MHz");
    EXPECT_EQ(caption("标签1"), QString::fromStdString(song.title));
    EXPECT_EQ(caption("标签2"), QString::fromStdString(song.title + " - " + song.artist));
    EXPECT_EQ(m_window.windowTitle(), QString::fromStdString(song.title + " - " + song.artist));
    EXPECT_EQ(caption("标签4"), "128Kbps");
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.cover->hasPicture(); }, 3000));
    EXPECT_TRUE(c.playingAnimation->isAnimationPlaying());
    // A 500 ms tick drives the position label and lyrics for the playing song.
    EXPECT_EQ(c.playbackTimer->interval(), 500);
    EXPECT_FALSE(c.similarButton->isHidden());
    ASSERT_TRUE(waitForState(playing));
    // The time label shows position and length; here the song is one second in and its length
    // shows under ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("标签3").startsWith("00:01 | 00:0"); }, 3000));
}

TEST_F(PlaybackTest, SongThatEndsIsFollowedByTheNext)
{
    chooseChannel(session(), 0); // the first song of a rotation is three seconds long
    ASSERT_TRUE(settle());
    EXPECT_EQ(caption("标签5"), "豆瓣精选 MHz");
    ASSERT_TRUE(waitForState(playing));
    const QString second = QString::fromStdString(DemoStation::songs().at(1).title);
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("标签1") == second; }, 10000));
    // One playlist request per song: the first and the one fetched after the song ended.
    EXPECT_EQ(playlistRequests(), 2);
    EXPECT_TRUE(waitForState(playing));
}

TEST_F(PlaybackTest, PauseHoldsThePositionAndResumeGoesOn)
{
    m_station.clearRequestLog();
    chooseChannel(session(), 3);
    // Clicked before the first song has settled, so the second song is the one that settles.
    QTest::mouseClick(c.nextButton, Qt::LeftButton); // the second song is long enough to pause in
    ASSERT_TRUE(settle());
    ASSERT_EQ(caption("标签1"), QString::fromStdString(DemoStation::songs().at(1).title));
    ASSERT_TRUE(waitForState(playing));
    QTest::mouseClick(c.pauseButton, Qt::LeftButton);
    ASSERT_TRUE(waitForState(paused, 2000));
    EXPECT_TRUE(c.pauseButton->isHidden());
    EXPECT_FALSE(c.resumeButton->isHidden());
    EXPECT_FALSE(c.playingAnimation->isAnimationPlaying());
    const double held = player().position();
    QTest::qWait(600);
    // Over 600 ms a playing song would move about 0.6 s; 0.05 s of slack allows for readout
    // jitter.
    EXPECT_NEAR(player().position(), held, 0.05);

    QTest::mouseClick(c.resumeButton, Qt::LeftButton);
    ASSERT_TRUE(waitForState(playing, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player().position() > held + 0.3; }, 3000));
    EXPECT_FALSE(c.pauseButton->isHidden());
    EXPECT_TRUE(c.playingAnimation->isAnimationPlaying());
}

TEST_F(PlaybackTest, NextSongAfterPauseReturnsToThePlayingLook)
{
    chooseChannel(session(), 3);
    ASSERT_TRUE(waitForState(playing));
    QTest::mouseClick(c.pauseButton, Qt::LeftButton);
    // Resized while paused so the next song's change must restore a fixed size of its own.
    m_window.setFixedSize(658, 240);
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(caption("标签1"), QString::fromStdString(DemoStation::songs().at(1).title));
    EXPECT_FALSE(c.pauseButton->isHidden());
    EXPECT_TRUE(c.resumeButton->isHidden());
    EXPECT_EQ(m_window.width(), 432);
    EXPECT_EQ(m_window.minimumSize(), m_window.maximumSize());
    EXPECT_TRUE(waitForState(playing));
}

// The window is live while a song change is on its way, so a pause can come in between; the new song
// plays all the same, and the buttons say so.
TEST_F(PlaybackTest, PauseWhileASongChangeIsOnItsWayGivesWayToTheNewSong)
{
    chooseChannel(session(), 2);
    ASSERT_TRUE(waitForState(playing));
    // With the playlist answer a second late, the channel change is still in flight when the pause
    // click comes in.
    m_station.setSlowDelay(std::chrono::seconds(1));
    m_station.setFault(Fault::SlowAnswer, "/j/v2/playlist");
    chooseChannel(session(), 3);
    QTest::mouseClick(c.pauseButton, Qt::LeftButton);
    ASSERT_FALSE(c.resumeButton->isHidden());
    ASSERT_TRUE(settle());
    EXPECT_EQ(caption("标签5"), "欧美 MHz");
    EXPECT_FALSE(c.pauseButton->isHidden());
    EXPECT_TRUE(c.resumeButton->isHidden());
    EXPECT_TRUE(c.playingAnimation->isAnimationPlaying());
    EXPECT_TRUE(waitForState(playing));
}

// Until the new song's lyrics are in, the tick waits: the last song's lines are never looked up against
// the new song's seconds.
TEST_F(PlaybackTest, NewSongShowsNoLineOfTheLastSongsLyricsWhileItsOwnAreOnTheirWay)
{
    // The first song's lyrics have lines at 0 and 1 s; by 1.5 s into the next song, an old line
    // would be due if the tick ran.
    chooseChannel(session(), 2); // lines at 00:00 and 00:01
    ASSERT_TRUE(settle());
    ASSERT_FALSE(m_app.globals().lyricsAnswer.isEmpty());
    m_station.setSlowDelay(std::chrono::seconds(4));
    m_station.setFault(Fault::SlowAnswer, "/j/v2/lyric");
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    const DemoSong &next = DemoStation::songs().at(1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return caption("标签1") == QString::fromStdString(next.title); }, 3000));
    // The tick stays stopped while the new lyrics are awaited, so caption 标签2 keeps the title and
    // artist.
    EXPECT_FALSE(c.playbackTimer->isActive());
    ASSERT_TRUE(waitForState(playing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player().position() >= 1.5; }, 3000));
    ASSERT_TRUE(session().flow.chains().isBusy());
    EXPECT_EQ(caption("标签2"), QString::fromStdString(next.title + " - " + next.artist));

    ASSERT_TRUE(settle());
    EXPECT_TRUE(c.playbackTimer->isActive());
    // Once the slow lyrics arrive, the tick restarts and the new song's line at 5 s appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("标签2") == "船桨划开了月光"; }, 5000)); // 00:05
}

TEST_F(PlaybackTest, SliderVolumeReachesThePlayer)
{
    chooseChannel(session(), 2);
    ASSERT_TRUE(settle());
    QTest::mouseClick(c.volumeButton, Qt::LeftButton);
    EXPECT_FALSE(c.volumeSlider->isHidden());
    c.volumeSlider->setValue(37);
    // The slider's value goes straight to the player's settings and the hint caption.
    EXPECT_EQ(player().settingsObject().readNumber("volume"), 37);
    EXPECT_EQ(caption("提示"), "音量：37");
    // A click on the groove, away from the handle, hides the slider as well as the end of a drag.
    QTest::mouseClick(c.volumeSlider, Qt::LeftButton, {}, QPoint(2, c.volumeSlider->height() / 2));
    EXPECT_TRUE(c.volumeSlider->isHidden());
}

// The wait before a retry grows from 1 s after the first failure to 2 s after the second. The
// attempt count is read from the playlist requests. A song that plays resets the wait to 1 s.
TEST_F(PlaybackTest, FailuresSayWhyAndWaitLongerEachTimeUntilTheStationRecovers)
{
    ASSERT_TRUE(settle());
    const QString before = caption("标签1");
    m_station.clearRequestLog();
    m_station.setFault(Fault::EmptyAnswer);
    chooseChannel(session(), 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(caption("标签2"), "电台返回的歌单无法使用，1 秒后重试");
    EXPECT_EQ(caption("标签1"), before);
    EXPECT_FALSE(c.playbackTimer->isActive());

    m_station.setFault(Fault::ServerError);
    // The error caption includes the HTTP status of the failed answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption("标签2").startsWith("电台返回错误"); }, 3000));
    EXPECT_EQ(caption("标签2"), "电台返回错误 (500)，2 秒后重试");
    EXPECT_EQ(playlistRequests(), 2);
    QTest::qWait(1500); // within the two seconds: nothing more is asked
    EXPECT_EQ(playlistRequests(), 2);

    m_station.setFault(Fault::None);
    EXPECT_TRUE(waitForState(playing, 5000));
    // The third playlist request is the one after the 2 s wait, and it succeeds.
    EXPECT_EQ(playlistRequests(), 3);
    // The station's rotation counts the failed answers too.
    EXPECT_EQ(caption("标签1"), QString::fromStdString(DemoStation::songs().at(2).title));

    // The song that played starts the waits again from the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().flow.songHasPlayed(); }, 3000));
    m_station.setFault(Fault::ServerError);
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(caption("标签2"), "电台返回错误 (500)，1 秒后重试");

    // Once the wait is over, the label no longer counts down while the attempt is on its way.
    m_station.setSlowDelay(std::chrono::seconds(2));
    m_station.setFault(Fault::SlowAnswer, "/j/v2/playlist");
    // With the retry's answer 2 s slow, the countdown gives way to a retrying note within 1.8 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("标签2") == "正在重试…"; }, 1800));
    EXPECT_TRUE(session().flow.chains().isBusy());
    EXPECT_TRUE(settle());
}

TEST_F(PlaybackTest, NextSongTriesAgainAtOnceDuringTheWait)
{
    ASSERT_TRUE(settle());
    m_station.setFault(Fault::ServerError);
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    // A failed next-song leaves a retry waiting its turn.
    ASSERT_TRUE(session().flow.isRetryPending());
    m_station.setFault(Fault::None);
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    // The bound of one second proves the second click did not sit out the wait.
    ASSERT_TRUE(settle(1000));
    EXPECT_FALSE(session().flow.isRetryPending());
    EXPECT_EQ(caption("标签1"), QString::fromStdString(DemoStation::songs().at(1).title));
}

// A heart click saves the song globals: an answer that brings no playable song must leave every one of them
// as the song on screen has them, not the sid of one answer beside the title of another.
TEST_F(PlaybackTest, UnusableAnswerChangesNoneOfTheSongsFields)
{
    // Every field a saved song is built from, gathered so one comparison covers them all.
    const auto songFields = [](const Globals &g) {
        return std::vector<QByteArray>{g.songSid,    g.songSsid, g.songKbps,    g.playlistAlbum, g.songTitle,
                                       g.songArtist, g.songUrl,  g.songPicture, g.songAlbum};
    };
    chooseChannel(session(), 2);
    ASSERT_TRUE(settle());
    const std::vector<QByteArray> shown = songFields(m_app.globals());
    ASSERT_EQ(shown.front(), QByteArray::fromStdString(DemoStation::songs().front().sid));
    // Each fault is tried in turn against the playlist only; none may change any field shown
    // before.
    for (Fault fault : {Fault::ServerError, Fault::MissingFields, Fault::Garbage}) {
        SCOPED_TRACE(std::string(faultName(fault)));
        m_station.setFault(fault, "/j/v2/playlist");
        QTest::mouseClick(c.nextButton, Qt::LeftButton);
        ASSERT_TRUE(settle());
        EXPECT_EQ(songFields(m_app.globals()), shown);
    }
}

TEST_F(PlaybackTest, SongThatNeverPlaysIsRetriedAfterAWait)
{
    ASSERT_TRUE(settle());
    m_station.setFault(Fault::ServerError, "/audio/");
    chooseChannel(session(), 2);
    ASSERT_TRUE(settle());
    // A song whose audio cannot be fetched is reported with the same 1 s wait used for playlist
    // failures.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("标签2") == "歌曲无法播放，1 秒后重试"; }, 5000));
    m_station.setFault(Fault::None);
    EXPECT_TRUE(waitForState(playing, 5000));
    // The first request and one retry: the retry asks the playlist again.
    EXPECT_EQ(playlistRequests(), 2);
}

TEST_F(PlaybackTest, WindowStaysLiveWhileTheStationIsSlowAndUsesTheAnswersInOrder)
{
    ASSERT_TRUE(settle());
    m_station.clearRequestLog();
    m_station.setSlowDelay(std::chrono::seconds(5));
    m_station.setFault(Fault::SlowAnswer, "/j/v2/channel_info");
    int ticks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&ticks] { ++ticks; });
    probe.start(100);
    chooseChannel(session(), 2);
    QTest::qWait(4000);
    // At 100 ms apart, 4 s would give about 40 ticks; 30 allows for timer slack while still
    // proving the loop was not blocked.
    EXPECT_GE(ticks, 30); // 100 ms apart: the loop ran all along
    // The old channel's name stays until the slow description arrives.
    EXPECT_EQ(caption("标签5"), "豆瓣精选 MHz");

    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(caption("标签5"), "华语 MHz");
    std::vector<std::string> serviceRequests;
    for (const auto &request : m_station.requestLog()) {
        // Keeps only service requests, cut at '?', so their order can be compared without query
        // strings.
        if (request.target.starts_with("/j/"))
            serviceRequests.push_back(request.target.substr(0, request.target.find('?')));
    }
    EXPECT_EQ(serviceRequests,
              (std::vector<std::string>{"/j/v2/channel_info", "/j/v2/playlist", "/j/v2/lyric"}));
}

TEST_F(PlaybackTest, ClosingDuringARequestEndsAtOnce)
{
    ASSERT_TRUE(settle());
    m_station.setSlowDelay(std::chrono::seconds(30));
    m_station.setFault(Fault::SlowAnswer, "/j/");
    chooseChannel(session(), 2);
    // Closes the window 300 ms in, while every service answer is held 30 s.
    QTimer::singleShot(300, &m_window, &QWidget::close);
    QElapsedTimer clock;
    clock.start();
    QObject guard;
    // guard is the context object, so this exit is dropped when guard is destroyed at the end of
    // the test; if exec has not returned within 10 s, it ends with 1 and fails the check below.
    QTimer::singleShot(10000, &guard, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    runEndOfProgramRoutine();
    // Closing must not wait out the 30 s answers; 2 s bounds exec and the end-of-program routine
    // together.
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(PlaybackTest, SongGoesOnAfterTheConnectionDrops)
{
    m_station.setFault(Fault::CutMidBody, "/audio/");
    chooseChannel(session(), 2); // three seconds, cut halfway
    ASSERT_TRUE(settle());
    ASSERT_TRUE(waitForState(playing));
    // The connection is cut halfway through a 3 s song; reaching 2.5 s shows that playback goes on
    // past the cut.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player().position() >= 2.5; }, 6000));
}

TEST_F(PlaybackTest, SimilarSongsSwitchesToTheAlbumsChannel)
{
    chooseChannel(session(), 2);
    ASSERT_TRUE(settle());
    const DemoSong &song = DemoStation::songs().front();
    const std::string channel = std::to_string(song.albumChannel);
    m_station.clearRequestLog();
    QTest::mouseClick(c.similarButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    // The new channel is the one linked from the song's album.
    EXPECT_EQ(m_app.globals().channelId, QByteArray::number(song.albumChannel));
    EXPECT_EQ(caption("标签5"), QString::fromStdString(song.artist + " MHz"));

    // The album page, then the linked channel's description and playlist (the player's own requests for
    // the audio may come in between).
    std::vector<std::string> serviceRequests;
    for (const auto &request : m_station.requestLog()) {
        // Audio and cover requests come from the player and can interleave; cutting at '&' keeps
        // only the first query parameter.
        if (!request.target.starts_with("/audio/") && !request.target.starts_with("/cover/"))
            serviceRequests.push_back(request.target.substr(0, request.target.find('&')));
    }
    ASSERT_GE(serviceRequests.size(), 3u);
    EXPECT_EQ(serviceRequests[0], song.album);
    EXPECT_EQ(serviceRequests[1], "/j/v2/channel_info?id=" + channel);
    EXPECT_EQ(serviceRequests[2], "/j/v2/playlist?channel=" + channel);
}

} // namespace
