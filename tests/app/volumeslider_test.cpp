#include "app/application.h"
#include "app/mainwindow.h"
#include "support/scopedenv.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(VolumeSliderTest, AClickOnTheGrooveMovesTheKnobToThePointAndTheVolumeFollows)
{
    ScopedEnv api("QUORIN_API_ROOT", "http://127.0.0.1:1");
    Application app;
    MainWindow &window = app.openMainWindow();
    const MainControls &c = window.controls();
    MediaPlayer &player = *app.globals().player;
    player.open("http://127.0.0.1:1/song.mp3"); // the player takes a volume once it has had an address
    QTest::mouseClick(c.volumeButton, Qt::LeftButton);
    QSlider *slider = c.volumeSlider;
    ASSERT_EQ(slider->value(), 100);

    // A quarter of the way along (the knob's half width at each end leaves a little to either side).
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, slider->height() / 2));
    EXPECT_NEAR(slider->value(), 25, 6);
    EXPECT_EQ(player.settingsObject().readNumber("volume"), slider->value());
    EXPECT_EQ(c.hintLabel->text(), QStringLiteral("音量：%1").arg(slider->value()));
    EXPECT_TRUE(slider->isHidden()); // the release hides it, as at the end of a drag
}

} // namespace
