/*
 * Checks what the playback tick writes into the main window's time label, progress bar and lyric
 * label for figures a fake player reports. The fixture registers a factory under the media-player
 * component id that builds a FakePlayer and keeps it in g_fake. It then makes and opens the
 * globals' player, and the tests expect g_fake to be set by that point. Each test sets position,
 * duration or play state on the fake, calls playbackTick once, and reads the controls.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/automation/componentregistry.h"
#include "platform/components/componentvocabulary.h"
#include "handlers/lyrictick.h"
#include "handlers/playbackcontrol.h"
#include "radio/servicerequests.h"
#include "support/scopedenv.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A player that reports whatever the test sets, to check what the tick shows for given figures.
class FakeMedia : public QObject {
    Q_OBJECT
    Q_PROPERTY(double duration MEMBER duration)
public:
    using QObject::QObject;
    double duration = 0;
};

class FakeControls : public QObject {
    Q_OBJECT
    Q_PROPERTY(double currentPosition MEMBER position)
public:
    using QObject::QObject;
    double position = 0;
};

// Gives the tick its figures by property name: Controls leads to the position and currentMedia to
// the duration, both owned by this object as children.
class FakePlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int playState MEMBER state)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QObject *Controls READ controlsObject)
    Q_PROPERTY(QObject *currentMedia READ mediaObject)
public:
    QObject *controlsObject() { return &controls; }
    QObject *mediaObject() { return &media; }

    // Starts at the value the first test treats as a playing song; the pause test sets 2, which
    // the tick leaves alone.
    int state = 3;
    QString url;
    FakeControls controls{this};
    FakeMedia media{this};
};

FakePlayer *g_fake = nullptr;

class ProgressTest : public testing::Test {
protected:
    ProgressTest()
    {
        // Must be registered before the player is made, so the player is built from this factory
        // and g_fake points at the object the tests change.
        ComponentRegistry::add(ProgId::mediaPlayer, [] { return g_fake = new FakePlayer; });
        m_app.globals().player.emplace();
        m_app.globals().player->open("http://127.0.0.1:1/song.mp3");
    }

    // Members are built in declaration order, so the API root variable is set before the
    // Application exists. Port 1 on the loopback address has nothing listening.
    ScopedEnv m_api{"QUORIN_API_ROOT", "http://127.0.0.1:1"};
    Application m_app;
    MainWindow &m_window = m_app.openMainWindow();
    const MainControls &c = m_window.controls();
};

struct ProgressCase {
    double position;
    double duration;
    const char *label;
    int barWidth;
};

TEST_F(ProgressTest, TickShowsTimeAndBarOfAPlayingSong)
{
    // 65.9 s shows as 01:05 because the fraction is dropped. A zero duration gives a zero-width
    // bar rather than a division by zero. A position past the end (200 of 185) gives a bar wider
    // than the 137 at 65.9 s.
    for (const ProgressCase &p : {ProgressCase{65.9, 185.2, "01:05 | 03:05", 137}, ProgressCase{5, 0, "00:05 | 00:00", 0},
                                  ProgressCase{200, 185, "03:20 | 03:05", 421}, ProgressCase{0, 30, "00:00 | 00:30", 0}}) {
        SCOPED_TRACE(p.label);
        g_fake->controls.position = p.position;
        g_fake->media.duration = p.duration;
        playbackTick(m_window.session());
        EXPECT_EQ(c.timeLabel->text(), p.label);
        EXPECT_EQ(c.progressBar->width(), p.barWidth);
    }
}

TEST_F(ProgressTest, TickShowsTheLyricLineOfThePlayedSecond)
{
    // 605.9 s is 10:05.9, which lies between the 10:05 and 10:06 stamps, so the first line is the
    // one shown; the stamps also check that minutes past 9 are read.
    const QByteArray answer = R"({"lyric":"[10:05.00]第十分钟\r\n[10:06.00]下一句\r\n"})";
    storeLyrics(m_app.globals(), {answer, readLyric(answer)});
    g_fake->controls.position = 605.9;
    g_fake->media.duration = 700;
    playbackTick(m_window.session());
    EXPECT_EQ(c.lyricLabel->text(), "第十分钟");
}

TEST_F(ProgressTest, PausedPlayerLeavesTheDisplayAlone)
{
    g_fake->state = 2;
    g_fake->controls.position = 65;
    g_fake->media.duration = 185;
    playbackTick(m_window.session());
    // The label still has its starting text, whose format differs from the tick's "mm:ss | mm:ss",
    // so the tick wrote nothing.
    EXPECT_EQ(c.timeLabel->text(), "00:00/00:00");
}

} // namespace

#include "progress_test.moc"
