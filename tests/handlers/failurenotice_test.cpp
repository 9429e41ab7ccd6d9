#include "handlers/lyrictick.h"
#include "handlers/songchange.h"
#include "lyrics/lyricswindow.h"
#include "platform/components/componentvocabulary.h"
#include "stationfixture.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;

class FailureNoticeTest : public StationFixture {
protected:
    int playState() { return m_app.globals().player->playState(); }
    QString lyricLine() const { return c.lyricLabel->text(); }
    QString desktopLine() { return session().lyricsWindow.text(); }
    QString title(int song) const { return QString::fromStdString(DemoStation::songs().at(song).title); }
    bool titleIs(int song, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return c.titleLabel->text() == title(song); }, timeoutMs);
    }
};

TEST_F(FailureNoticeTest, TheWaitIsCountedDownOnTheLabelAndTheDesktopLyrics)
{
    ASSERT_TRUE(settle());
    session().flow.retryCountdown().setSecondLength(40ms);
    m_station.setFault(Fault::ServerError, "/j/v2/playlist");
    QStringList said;
    QObject::connect(&session().flow, &SongFlow::failureChanged, [&] {
        if (said.isEmpty() || said.last() != lyricLine())
            said << lyricLine();
        EXPECT_EQ(desktopLine(), lyricLine());
    });
    QTest::mouseClick(c.resumeButton, Qt::LeftButton);
    // Waits of 1, 2 and 4 "seconds", each attempt failing.
    const QString third = "电台返回错误 (500)，4 秒后重试";
    ASSERT_TRUE(QTest::qWaitFor([&] { return said.contains(third) && said.last() == "正在重试…"; }, 5000))
        << said.join(" / ").toStdString();
    const QStringList expected = {third, "电台返回错误 (500)，3 秒后重试", "电台返回错误 (500)，2 秒后重试",
                                  "电台返回错误 (500)，1 秒后重试", "正在重试…"};
    EXPECT_EQ(said.mid(said.indexOf(third)), expected) << said.join(" / ").toStdString();
}

// The song ends while the station fails: the clock does not stay on its last second, and the desktop
// lyrics do not keep its last line.
TEST_F(FailureNoticeTest, NothingPlayingMeansNoClockAndNoStaleLineUntilTheNextSong)
{
    toggleDesktopLyrics(session());
    chooseChannel(session(), 2); // the three-second song
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.timeLabel->text() == "00:01 | 00:03"; }, 5000));
    m_station.setFault(Fault::ServerError, "/j/v2/playlist");
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().flow.isRetryPending(); }, 8000));
    EXPECT_EQ(c.timeLabel->text(), "00:00 | 00:00");
    EXPECT_EQ(c.progressBar->width(), 0);
    EXPECT_TRUE(lyricLine().startsWith("电台返回错误 (500)，")) << lyricLine().toStdString();
    EXPECT_EQ(desktopLine(), lyricLine());
    EXPECT_FALSE(c.resumeButton->isHidden());

    m_station.setFault(Fault::None);
    ASSERT_TRUE(titleIs(2)); // the failed answer took the second song's turn
    EXPECT_EQ(desktopLine(), lyricLine());
    // The next song's own line; its lyrics are 暂无歌词, shown once the tick runs.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return lyricLine() == "暂无歌词" && desktopLine() == "暂无歌词"; }, 5000));
}

TEST_F(FailureNoticeTest, NextDuringAFailureLeavesThePlayingSongUntilANextOneCanReplaceIt)
{
    chooseChannel(session(), 2);
    QTest::mouseClick(c.nextButton, Qt::LeftButton); // twelve seconds long
    ASSERT_TRUE(titleIs(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return playState() == PlayState::Playing; }, 5000));
    m_station.setFault(Fault::ServerError, "/j/v2/playlist");
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lyricLine(), "电台返回错误 (500)，1 秒后重试");
    // The immediate retry stays, and it stops nothing either.
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lyricLine(), "电台返回错误 (500)，2 秒后重试");
    QTest::qWait(1500); // the song's lines at 2 and 5 s do not cover the message
    EXPECT_TRUE(lyricLine().startsWith("电台返回错误") || lyricLine() == "正在重试…")
        << lyricLine().toStdString();
    EXPECT_EQ(playState(), PlayState::Playing);
    EXPECT_EQ(c.titleLabel->text(), title(1));
    EXPECT_FALSE(c.pauseButton->isHidden());

    m_station.setFault(Fault::None);
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.titleLabel->text() != title(1); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return playState() == PlayState::Playing; }, 5000));
}

} // namespace
