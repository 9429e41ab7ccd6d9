#include "app/mediacontrols.h"
#include "handlers/songchange.h"
#include "platform/components/componentvocabulary.h"
#include "stationfixture.h"

#include <QToolButton>

#include <functional>

namespace {

using namespace std::chrono_literals;

class PlayerActivityTest : public StationFixture {
protected:
    int playState() { return m_app.globals().player->playState(); }
    // The button of the pair that shows, and what the desktop's media controls are told.
    std::pair<QString, QString> shown() const
    {
        EXPECT_NE(c.pauseButton->isHidden(), c.resumeButton->isHidden());
        const QToolButton *button = c.pauseButton->isHidden() ? c.resumeButton : c.pauseButton;
        return {button->objectName(), playbackStatusOf(m_window.session().flow.activity().activity())};
    }
};

// One walk through the situations, each brought about from the one before it.
TEST_F(PlayerActivityTest, ButtonsAndMediaControlsTellWhatThePlayerDoes)
{
    SongFlow &flow = session().flow;
    const struct {
        const char *situation;
        std::function<bool()> bringAbout;
        const char *button;
        const char *status;
    } rows[] = {
        {"start", [&] { return settle(); }, "继续播放", "Stopped"},
        {"failing",
         [&] {
             m_station.setFault(Fault::ServerError, "/j/v2/playlist");
             QTest::mouseClick(c.resumeButton, Qt::LeftButton);
             return QTest::qWaitFor([&] { return flow.isRetryPending(); }, 3000);
         },
         "继续播放", "Stopped"},
        {"retrying",
         [&] {
             m_station.setSlowDelay(1500ms);
             m_station.setFault(Fault::SlowAnswer, "/j/v2/playlist");
             return QTest::qWaitFor([&] { return !flow.isRetryPending() && flow.chains().isBusy(); }, 3000);
         },
         "继续播放", "Stopped"},
        {"playing", [&] { return QTest::qWaitFor([&] { return playState() == PlayState::Playing; }, 5000); },
         "暂停按钮", "Playing"},
        // Shown at once, before the player has carried the pause out.
        {"paused",
         [&] {
             QTest::mouseClick(c.pauseButton, Qt::LeftButton);
             return true;
         },
         "继续播放", "Paused"},
        {"paused, as the player reports",
         [&] { return QTest::qWaitFor([&] { return playState() == PlayState::Paused; }, 3000); }, "继续播放",
         "Paused"},
        // A new channel's first song is the short one; the next one is slow to come.
        {"a song that ended",
         [&] {
             chooseChannel(session(), 2);
             return QTest::qWaitFor(
                 [&] { return playState() == PlayState::Stopped && flow.chains().isBusy(); }, 10000);
         },
         "继续播放", "Stopped"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.situation);
        ASSERT_TRUE(row.bringAbout());
        EXPECT_EQ(shown(), std::make_pair(QString::fromUtf8(row.button), QString::fromUtf8(row.status)));
    }
}

} // namespace
