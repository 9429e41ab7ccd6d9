/*
 * Runs the whole program more than once per test against one demo station. It checks that the
 * chosen channel and volume outlast a restart, that damaged saved values read as the defaults, and
 * that play-at-start plays the saved channel. Members are built in declaration order, so the
 * station listens and both URL variables point at it before any Run, and FirstRunChoices removes
 * the saved file first. writeChoices writes that file directly, and asked looks for an exact
 * target in the station's request log.
 */
#include "handlers/playerchoices.h"
#include "handlers/savedchoices.h"
#include "handlers/songchange.h"
#include "platform/components/componentvocabulary.h"
#include "platform/toolkit/inifile.h"
#include "stationfixture.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Runs of the whole program one after another against one station, each closed as the user closes it.
class SavedChoicesTest : public testing::Test {
protected:
    // One program run: the Application, then its main window, then that window's controls, in this
    // order since each needs the one before.
    struct Run {
        Application app;
        MainWindow &window = app.openMainWindow();
        const MainControls &c = window.controls();
        Session &session() { return window.session(); }
        bool settle()
        {
            // True once no chain of radio requests is busy; false if that takes longer than five
            // seconds.
            return QTest::qWaitFor([&] { return !session().flow.chains().isBusy(); }, 5000);
        }
        // Closing the window is what keeps the last volume, as the second run's 37 shows.
        ~Run() { window.close(); }
    };

    void writeChoices(const QByteArray &id, const QByteArray &volume)
    {
        IniFile file(playerChoicesPath());
        file.setValue("Player", "ChannelId", id);
        file.setValue("Player", "ChannelName", "名字");
        file.setValue("Player", "Volume", volume);
        ASSERT_TRUE(file.save());
    }
    // Compares whole targets, query included, so "channel_info?id=1" does not match "id=10".
    bool asked(std::string_view target) const
    {
        for (const auto &request : m_station.requestLog()) {
            if (request.target == target)
                return true;
        }
        return false;
    }

    DemoStation m_station;
    int m_port = m_station.start();
    ScopedEnv m_root{"QUORIN_API_ROOT", QByteArray::fromStdString(m_station.rootUrl())};
    ScopedEnv m_site{"QUORIN_ALBUM_SITE", QByteArray::fromStdString(m_station.rootUrl())};
    FirstRunChoices m_firstRun;
};

TEST_F(SavedChoicesTest, ChannelAndVolumeSurviveARestart)
{
    {
        Run first;
        // With no saved file the first run starts on the default channel id.
        EXPECT_EQ(first.session().globals.channelId, "-10");
        chooseChannel(first.session(), 5); // 80s, id 4
        ASSERT_TRUE(first.settle());
        first.c.volumeSlider->setValue(42);
        // The volume is not written the moment the slider moves, so this polls until the saved
        // value catches up.
        EXPECT_TRUE(QTest::qWaitFor([] { return savedVolume() == 42; }, 2000)); // kept once it settles
        // Reached through the album page of the song playing: 晨光 links to channel 1.
        QTest::mouseClick(first.c.similarButton, Qt::LeftButton);
        ASSERT_TRUE(first.settle());
        EXPECT_EQ(first.c.channelLabel->text(), "林小舟 MHz");
        first.c.volumeSlider->setValue(37); // kept by the close
    }
    // Clears the first run's requests so the count below holds only the second run's.
    m_station.clearRequestLog();
    Run second;
    EXPECT_EQ(second.session().globals.channelId, "1");
    EXPECT_EQ(second.c.channelLabel->text(), "林小舟 MHz");
    EXPECT_EQ(second.c.volumeSlider->value(), 37);
    EXPECT_EQ(second.c.hintLabel->text(), "音量：37");
    ASSERT_TRUE(second.settle());
    EXPECT_TRUE(asked("/j/v2/channel_info?id=1"));
    // Exactly one request, the channel info, and no playlist: a restart shows the saved channel
    // without playing it.
    EXPECT_EQ(m_station.requestLog().size(), 1u); // nothing plays at start unless chosen
    EXPECT_EQ(second.c.channelLabel->text(), "林小舟 MHz");
}

TEST_F(SavedChoicesTest, DamagedValuesReadAsTheDefaults)
{
    // Each pair fails both reads: trailing or inner characters, an empty value, an id beyond the
    // range of int, a sign alone, full-width digits, a fraction or exponent for the volume. The
    // assertions also make 0 and 101 read as the default volume, like -5.
    const std::pair<QByteArray, QByteArray> damaged[] = {
        {"abc", "0"},        {"12abc", "101"}, {"", "-5"},     {"7 7", "3.5"},
        {"99999999999", ""}, {"-", "1e2"},     {"+3", "５０"},
    };
    for (const auto &[id, volume] : damaged) {
        SCOPED_TRACE(id.toStdString() + " / " + volume.toStdString());
        writeChoices(id, volume);
        EXPECT_EQ(savedChannel().id, "-10");
        EXPECT_EQ(savedChannel().name, "豆瓣精选");
        EXPECT_EQ(savedVolume(), 100);
    }
    m_station.clearRequestLog();
    Run run;
    EXPECT_EQ(run.session().globals.channelId, "-10");
    EXPECT_EQ(run.c.volumeSlider->value(), 100);
    ASSERT_TRUE(run.settle());
    EXPECT_TRUE(asked("/j/v2/channel_info?id=-10"));
    EXPECT_EQ(run.c.channelLabel->text(), "豆瓣精选 MHz");
}

TEST_F(SavedChoicesTest, PlayAtStartPlaysTheSavedChannel)
{
    // Saved before the Run is built, so the program reads it at start.
    saveChannel("4", "80s");
    ASSERT_TRUE(setPlayAtStart(true));
    Run run;
    EXPECT_EQ(run.c.channelLabel->text(), "80s MHz");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return run.session().globals.player->playState() == PlayState::Playing; }, 5000));
    EXPECT_TRUE(asked("/j/v2/channel_info?id=4"));
    // Entry 0 is the channel info and entry 1 the playlist of the same channel, so the playlist is
    // asked for only after the info.
    EXPECT_TRUE(m_station.requestLog().at(1).target.starts_with("/j/v2/playlist?channel=4"));
    EXPECT_FALSE(run.c.pauseButton->isHidden());
}

} // namespace
