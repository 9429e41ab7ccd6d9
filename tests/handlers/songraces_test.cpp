/*
 * Races clicks and song ends against song changes still in flight, using the whole program of
 * StationFixture and the demo station's slow or failing answers. Each test chooses a channel, sets
 * a fault on a request path, acts, and then waits on the title label, the play state or the
 * request chain. The request log is then checked through requestCount. titleIs compares the title
 * label with a demo song's title by index, polling for five seconds unless given another timeout.
 */
#include "handlers/songchange.h"
#include "platform/components/componentvocabulary.h"
#include "stationfixture.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;

// Clicks and songs that race a song change on its way, with the station's slow answers.
class SongRacesTest : public StationFixture {
protected:
    int playState() { return m_app.globals().player->playState(); }
    QString title(int song) const { return QString::fromStdString(DemoStation::songs().at(song).title); }
    bool titleIs(int song, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return c.titleLabel->text() == title(song); }, timeoutMs);
    }
};

TEST_F(SongRacesTest, SimilarSongsClickedBehindASongChangeIsDroppedWhenItsSongIsGone)
{
    chooseChannel(session(), 2); // 华语, id 1
    ASSERT_TRUE(settle());
    ASSERT_FALSE(c.similarButton->isHidden());
    // A one-second playlist answer keeps the next-song change in flight while the similar-songs
    // click arrives.
    m_station.setSlowDelay(1s);
    m_station.setFault(Fault::SlowAnswer, "/j/v2/playlist");
    m_station.clearRequestLog();
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    QTest::mouseClick(c.similarButton, Qt::LeftButton); // on 晨光, which the song change replaces
    ASSERT_TRUE(titleIs(1));
    ASSERT_TRUE(settle());
    // Gives a click that was held back behind the song change time to send its request before the
    // count is read.
    QTest::qWait(300); // a click still on its way would ask for the album page now
    // No album page was fetched: the click belonged to a song that is no longer playing, so it was
    // dropped rather than carried over to the new song.
    EXPECT_EQ(requestCount("/subject/"), 0);
    EXPECT_EQ(m_app.globals().channelId, "1");
    EXPECT_EQ(c.channelLabel->text(), "华语 MHz");
    EXPECT_EQ(c.titleLabel->text(), title(1));
}

TEST_F(SongRacesTest, ShortSongThatEndsBeforeItsSlowLyricsHasPlayed)
{
    // The lyrics answer takes longer than the whole three-second song, so the song ends while they
    // are still on their way.
    m_station.setSlowDelay(4500ms);
    m_station.setFault(Fault::SlowAnswer, "/j/v2/lyric");
    bool failed = false;
    QObject::connect(&session().flow, &SongFlow::failureChanged, [&] { failed = true; });
    chooseChannel(session(), 2); // three seconds long
    ASSERT_TRUE(QTest::qWaitFor([&] { return playState() == PlayState::Stopped; }, 8000));
    // The song stopped while the chain that asks for its lyrics was still running; the next song
    // must still follow.
    ASSERT_TRUE(session().flow.chains().isBusy()); // the lyrics are still on their way
    m_station.setFault(Fault::None);
    EXPECT_TRUE(titleIs(1, 8000));
    EXPECT_FALSE(failed) << c.lyricLabel->text().toStdString();
    // One playlist request for the channel start and one for the song after the short one, with no
    // retries in between.
    EXPECT_EQ(requestCount("/j/v2/playlist"), 2);
}

TEST_F(SongRacesTest, ResumeAfterAFailureStartsTheChannelInsteadOfReplayingTheStoppedSong)
{
    chooseChannel(session(), 2); // the three-second song
    ASSERT_TRUE(QTest::qWaitFor([&] { return playState() == PlayState::Playing; }, 5000));
    m_station.setFault(Fault::ServerError, "/j/v2/playlist");
    // Waits until the song's end has asked for a playlist, received the error, and scheduled a
    // retry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().flow.isRetryPending(); }, 8000));
    m_station.setFault(Fault::None);
    m_station.clearRequestLog();
    QTest::mouseClick(c.resumeButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    // Resume must not fetch the audio of the song that stopped; the first request after the click
    // is a new playlist.
    EXPECT_EQ(requestCount("/audio/1001"), 0);
    ASSERT_GE(m_station.requestLog().size(), 1u);
    EXPECT_TRUE(m_station.requestLog().front().target.starts_with("/j/v2/playlist"));
    EXPECT_TRUE(titleIs(2)); // the failed answer took the second song's turn
    EXPECT_TRUE(QTest::qWaitFor([&] { return playState() == PlayState::Playing; }, 5000));
}

TEST_F(SongRacesTest, NewSongsClockStartsAtZeroWhileItsLyricsAreOnTheirWay)
{
    chooseChannel(session(), 2);
    QTest::mouseClick(c.nextButton, Qt::LeftButton); // twelve seconds long
    // Waits until the twelve-second song has played two seconds, so a clock that was not reset
    // would show a non-zero time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.timeLabel->text() == "00:02 | 00:12"; }, 6000));
    m_station.setSlowDelay(2s);
    m_station.setFault(Fault::SlowAnswer, "/j/v2/lyric");
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(titleIs(2));
    ASSERT_TRUE(session().flow.chains().isBusy());
    // The new title is shown while its lyrics are still pending, and the clock and bar are already
    // back at zero rather than the last song's figures.
    EXPECT_EQ(c.timeLabel->text(), "00:00 | 00:00");
    EXPECT_EQ(c.progressBar->width(), 0);
}

} // namespace
