/*
 * Exercises SleepTimer on the demo station fixture: a timed stop, a stop at song end, and a cancel
 * in the middle of a fade. SetUp puts the slider at 37 and records the player's stored volume at
 * the moment the timer's VolumeFade child signals silent. Tests can then check that the fade
 * reached 0 and that the stored volume ends back at 37.
 */
#include "app/desktop/sleeptimer.h"
#include "app/desktop/volumefade.h"
#include "demostation.h"
#include "platform/components/componentvocabulary.h"
#include "stationfixture.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SleepTimerTest : public StationFixture {
protected:
    void SetUp() override
    {
        c.volumeSlider->setValue(37);
        // The fade is found as the timer's child. The connection's context is the timer, so it
        // lasts as long as m_timer.
        QObject::connect(m_timer.findChild<VolumeFade *>(), &VolumeFade::silent, &m_timer,
                         [this] { m_volumeWhenSilent = playerVolume(); });
    }

    MediaPlayer &player() { return *m_app.globals().player; }
    // Reads the volume the player keeps in its settings, which the fade lowers, rather than the
    // slider.
    int playerVolume() { return static_cast<int>(player().settingsObject().readNumber("volume")); }
    // The player carries a pause out a moment after it was asked.
    bool becomesPaused()
    {
        return QTest::qWaitFor(
            [&] { return player().playState() == PlayState::Paused && !c.resumeButton->isHidden(); }, 2000);
    }
    QString title(int song) { return QString::fromStdString(DemoStation::songs().at(song).title); }
    void waitUntilPlaying(int song)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return c.titleLabel->text() == title(song) && player().playState() == PlayState::Playing; },
            15000));
    }

    SleepTimer m_timer{session(), 1s};
    // Stays -1 until silent fires, so a fade that never finishes fails the comparison with 0.
    int m_volumeWhenSilent = -1;
};

TEST_F(SleepTimerTest, TimeRunsOutFadesToSilenceAndPausesWithTheVolumeKept)
{
    c.nextButton->click();
    // The first song is 3 s long; the second, 12 s, has time for the whole fade.
    waitUntilPlaying(1);
    m_timer.start(200ms);
    // The timer returns to Off once the fade has finished and the pause has been asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_timer.mode() == SleepTimer::Mode::Off; }, 5000));

    EXPECT_EQ(m_volumeWhenSilent, 0);
    EXPECT_TRUE(becomesPaused());
    EXPECT_EQ(c.titleLabel->text(), title(1));
    EXPECT_EQ(c.volumeSlider->value(), 37);
    EXPECT_EQ(playerVolume(), 37);
}

TEST_F(SleepTimerTest, AtTheSongsEndPausesBeforeTheNextSongSounds)
{
    m_timer.startAtSongEnd();
    c.nextButton->click();
    waitUntilPlaying(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_timer.mode() == SleepTimer::Mode::Off; }, 10000));

    EXPECT_EQ(m_volumeWhenSilent, 0);
    EXPECT_TRUE(becomesPaused());
    EXPECT_EQ(c.titleLabel->text(), title(0));
    // The pause lands before the song's end, so the next song never starts.
    EXPECT_LT(player().position(), player().duration());
    EXPECT_EQ(playerVolume(), 37);
}

TEST_F(SleepTimerTest, CancelGivesThePlayerItsVolumeBack)
{
    c.nextButton->click();
    waitUntilPlaying(1);
    // A 0 ms time goes straight into FadingOut, with no waiting phase first.
    m_timer.start(0ms);
    ASSERT_EQ(m_timer.mode(), SleepTimer::Mode::FadingOut);
    QTest::qWait(300);
    EXPECT_LT(playerVolume(), 37);
    m_timer.cancel();
    // Cancel restores 37 at once, not gradually, and playback carries on.
    EXPECT_EQ(playerVolume(), 37);
    EXPECT_EQ(player().playState(), PlayState::Playing);
}

} // namespace
