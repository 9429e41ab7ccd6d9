/*
 * Runs the whole program against a dead service port to test the lyrics settings panel, the
 * desktop lyrics window and the lyric tick. The fixture clears the saved lyrics settings first,
 * can write its own settings file into section GECI, and builds the program only when a test calls
 * start(), so a file can be prepared beforehand. restart() destroys the program and builds a new
 * one, so a test can see what was saved at close come back at the next start. The parameterised
 * LyricTickTest stores a raw service answer together with its parsed lines, then calls lyricTick
 * at a position in seconds and checks the line shown in both places.
 */
#include "app/application.h"
#include "state/globals.h"
#include "app/mainwindow.h"
#include "handlers/lyricssettings.h"
#include "handlers/lyrictick.h"
#include "handlers/songflow.h"
#include "lyrics/lyricswindow.h"
#include "radio/servicerequests.h"
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/widgets/colourpicker.h"
#include "support/scopedenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The INI section every settings key is read from and written to.
constexpr QByteArrayView section = "GECI";

// The whole program, started on a settings directory that holds the given "gcsz.ini" or none.
class LyricsInWindowTest : public testing::Test {
protected:
    // Runs before any start(), so a test begins with no settings file unless writeSettings adds
    // one.
    LyricsInWindowTest() { QFile::remove(lyricsSettingsPath()); }

    void start() { m_app.emplace().openMainWindow(); }
    void restart()
    {
        // The old program must be gone before the new one is built, so that the new one loads what
        // the old one saved when it was destroyed.
        m_app.reset();
        start();
    }
    void writeSettings(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        // The settings folder may not exist yet on a fresh run, and the file cannot be saved
        // without it.
        QDir().mkpath(QFileInfo(lyricsSettingsPath()).path());
        IniFile file(lyricsSettingsPath());
        for (const auto &[key, value] : values)
            file.setValue(section, key, value);
        ASSERT_TRUE(file.save());
    }
    // Opens the file again on each call, so it reads what is on disk and not a cached value.
    QByteArray saved(const char *key) const { return IniFile(lyricsSettingsPath()).value(section, key); }

    MainWindow &window() { return *m_app->mainWindow(); }
    Session &session() { return window().session(); }
    const MainControls &c() { return window().controls(); }
    LyricsWindow &lyrics() { return session().lyricsWindow; }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Nothing listens on port 1: the start-up request fails at once, as with no network.
    ScopedEnv m_api{"QUORIN_API_ROOT", "http://127.0.0.1:1"};
    // Empty until start(); because m_api is declared first, the address is set before the program
    // is built and is destroyed after it.
    std::optional<Application> m_app;
};

// The look alone, without the text it was last drawn with.
LyricsFrameContent look(const LyricsWindow &window)
{
    // Drops the text so that two looks compare equal whatever line happened to be drawn last.
    LyricsFrameContent content = window.content();
    content.text.clear();
    return content;
}

TEST_F(LyricsInWindowTest, FirstStartPanelHoldsTheDefaultLook)
{
    start();
    const LyricsFrameContent defaultLook = look(lyrics());
    EXPECT_EQ(c().fontSize->currentText(), "50");
    EXPECT_TRUE(c().fontBold->isChecked());
    EXPECT_EQ(c().fillMode->currentText(), "两色渐变");

    // Applying (or saving at close and loading at the next start) what nobody chose changes nothing.
    click(c().applySettingsButton);
    EXPECT_EQ(look(lyrics()), defaultLook);
    restart();
    EXPECT_EQ(look(lyrics()), defaultLook);
}

TEST_F(LyricsInWindowTest, AppliedLookReachesTheWindowAndTheNextStart)
{
    start();
    click(c().settingsButton);
    c().fontFace->setCurrentIndex(2);
    c().fontSize->setCurrentIndex(5);
    c().fontItalic->setChecked(true);
    // The picker value 0x0000FF reaches the window below as 0xFFFF0000 (the first and third bytes
    // trade places and full alpha is added), and it is saved as the decimal "255".
    c().fillColour1->setColour(0x0000FF);
    c().fillMode->setCurrentIndex(2);
    click(c().applySettingsButton);

    ASSERT_TRUE(lyrics().content().font);
    EXPECT_EQ(lyrics().content().font->pixelSize(), 60);
    EXPECT_TRUE(lyrics().content().font->italic());
    EXPECT_EQ(lyrics().content().textGradient, 2);
    EXPECT_EQ(lyrics().content().textColours[0], 0xFFFF0000u);
    // Applying also slides the panel back to its closed position.
    EXPECT_EQ(c().settingsPanel->x(), settingsHome);
    EXPECT_EQ(saved("字体型号"), "2");
    EXPECT_EQ(saved("字体大小"), "5");
    // Bold is saved as true although the test never touched it, because the default look is bold.
    EXPECT_EQ(saved("字体加粗"), "真");
    EXPECT_EQ(saved("字体选中"), "真");
    EXPECT_EQ(saved("字体下划线"), "假");
    EXPECT_EQ(saved("文字颜色1"), "255");
    EXPECT_EQ(saved("文字渐变"), "2");

    const LyricsFrameContent applied = look(lyrics());
    restart();
    EXPECT_TRUE(c().fontItalic->isChecked());
    EXPECT_EQ(c().fontSize->currentText(), "60");
    EXPECT_EQ(look(lyrics()), applied);
}

TEST_F(LyricsInWindowTest, FileValuesSelectItemsAsTheListsAllow)
{
    // "1abc" is expected to select item 1, and a gradient of -1 selects no item yet is still
    // passed on to the window as -1.
    writeSettings({{"字体型号", "1abc"}, {"字体大小", "9"}, {"文字颜色1", "16711680"}, {"文字渐变", "-1"}});
    start();
    EXPECT_EQ(c().fontFace->currentText(), "楷体");
    EXPECT_EQ(c().fontSize->currentText(), "60");
    EXPECT_FALSE(c().fontBold->isChecked());
    EXPECT_EQ(c().fillColour1->colour(), 0xFF0000);
    EXPECT_EQ(c().fillColour2->colour(), 0);
    EXPECT_EQ(c().fillMode->currentIndex(), -1);
    EXPECT_EQ(lyrics().content().textGradient, -1);

    writeSettings({{"字体大小", "-1"}});
    restart();
    EXPECT_EQ(c().fontSize->currentIndex(), -1);
    // With no size item selected, the window gets no font at all rather than a default one.
    EXPECT_FALSE(lyrics().content().font);
}

TEST_F(LyricsInWindowTest, OutlineColourMinusOneMeansNoOutlineAndIsSavedBack)
{
    writeSettings({{"文字颜色3", "-1"}});
    start();
    EXPECT_EQ(c().outlineColour->colour(), -1);
    // -1 from the file means no outline pen, both at start and after Apply, and is written back
    // unchanged.
    EXPECT_FALSE(lyrics().content().textPen);
    click(c().applySettingsButton);
    EXPECT_FALSE(lyrics().content().textPen);
    EXPECT_EQ(saved("文字颜色3"), "-1");
}

TEST_F(LyricsInWindowTest, GearLiesOverTheOpenPanelAndClosesIt)
{
    start();
    // Taken before the panel opens; after it opens, childAt at the same point must still find the
    // gear, so the open panel does not cover it.
    const QPoint gear = c().settingsButton->geometry().center();
    click(c().settingsButton);
    ASSERT_EQ(c().settingsPanel->x(), settingsOpen);
    QWidget *hit = window().childAt(gear);
    ASSERT_EQ(hit, c().settingsButton);
    click(hit);
    EXPECT_EQ(c().settingsPanel->x(), settingsHome);
    EXPECT_TRUE(c().settingsPanel->isHidden());

    EXPECT_EQ(c().applySettingsButton->parentWidget(), c().settingsPanel);
    EXPECT_EQ(c().applySettingsButton->geometry(), QRect(174, 160, 60, 35));
    // Neither widget sets a cursor of its own, so each shows the cursor of the widget it sits in.
    EXPECT_FALSE(c().applySettingsButton->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(c().fillColour1->testAttribute(Qt::WA_SetCursor));
}

TEST_F(LyricsInWindowTest, LyricsButtonShowsAndHidesTheDesktopLyrics)
{
    start();
    // The desktop lyrics are found through their window handle, as a widget whose visibility can
    // be checked.
    QWidget *desktop = QWidget::find(lyrics().handle());
    // Shown first so the test can see that the lyrics button hides the volume slider.
    c().volumeSlider->show();
    click(c().lyricsButton);
    EXPECT_TRUE(desktop->isVisible());
    EXPECT_EQ(m_app->globals().lyricsShownFlag, "123");
    EXPECT_TRUE(c().volumeSlider->isHidden());
    click(c().lyricsButton);
    EXPECT_FALSE(desktop->isVisible());
    EXPECT_EQ(m_app->globals().lyricsShownFlag, "");
}

TEST_F(LyricsInWindowTest, LabelsTakeServiceTextAsPlainText)
{
    start();
    for (const QLabel *label :
         {c().titleLabel, c().lyricLabel, c().timeLabel, c().bitRateLabel, c().channelLabel, c().hintLabel}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
    }
    // The captions' own markup sets their line height.
    EXPECT_EQ(c().fontCaptions->textFormat(), Qt::RichText);
    EXPECT_EQ(c().colourCaptions->textFormat(), Qt::RichText);
}

// name becomes the suffix of the test name, answer is the raw service reply, position is the play
// time in seconds, and shown is the line both labels must hold afterwards.
struct TickCase {
    const char *name;
    QByteArray answer;
    double position;
    const char *shown;
};

class LyricTickTest : public LyricsInWindowTest, public testing::WithParamInterface<TickCase> {};

TEST_P(LyricTickTest, ShowsTheLineInTheLabelAndTheDesktopLyrics)
{
    start();
    const TickCase &t = GetParam();
    // Both places are preset to a known line, so the cases that should change nothing can be told
    // apart from a blank result.
    c().lyricLabel->setText(QStringLiteral("晨光 - 林小舟"));
    lyrics().setText("晨光 - 林小舟");
    // Stores the raw answer together with its parsed lines, as a real answer would arrive.
    storeLyrics(m_app->globals(), {t.answer, readLyric(t.answer)});
    lyricTick(session(), t.position);
    EXPECT_EQ(c().lyricLabel->text(), QString::fromUtf8(t.shown));
    EXPECT_EQ(c().lyricLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(lyrics().text(), QString::fromUtf8(t.shown));
}

// Lines at 1, 2 and 3 s; the third has no text, and the second holds JSON-escaped quotes.
const QByteArray timed =
    R"({"lyric":"[00:01.00]晨光照进窗\r\n[00:02.00]他说 \"早\"\r\n[00:03.00]\r\n","name":"晨光"})";
// The expected lines fit each tag moved 0.5 s earlier by the +500 offset: the 00:01.50 line shows
// at 1.0, and the 00:09.50 tag at 9.0. The 00:07.50 line has no line end after it.
const QByteArray realShaped =
    R"({"lyric":"[ti:晨光]\r\n[offset:+500]\r\n[00:01.50]<00:01.50>晨光<00:02.00>照进窗[00:05.50][00:09.50]副歌[00:07.50]间奏","name":"晨光"})";

INSTANTIATE_TEST_SUITE_P(
    Cases, LyricTickTest,
    testing::Values(
        TickCase{"LineOfThePosition", timed, 1.0, "晨光照进窗"},
        TickCase{"EscapesOfTheLineAreDecoded", timed, 2.5, "他说 \"早\""},
        // Taken as rich text, <img src=/dev/zero> would read until memory runs out.
        TickCase{"MarkupShowsAsText", R"({"lyric":"[00:01.00]<b>x</b>\r\n","name":"x"})", 1.0, "<b>x</b>"},
        TickCase{"BeforeTheFirstLineKeepsTheText", timed, 0.999, "晨光 - 林小舟"},
        TickCase{"LineWithoutTextKeepsTheText", timed, 3.0, "晨光 - 林小舟"},
        TickCase{"WordTagsHiddenAfterTheOffset", realShaped, 1.0, "晨光照进窗"},
        TickCase{"LineAtItsSecondTag", realShaped, 9.0, "副歌"},
        TickCase{"LastLineWithoutLineEnd", realShaped, 7.0, "间奏"},
        TickCase{"EmptyAnswerKeepsTheText", "", 1.0, "晨光 - 林小舟"},
        TickCase{"NoMatchAnswerKeepsTheText", "没有匹配到歌词.", 1.0, "晨光 - 林小舟"},
        TickCase{"NoTagsAndNoLyrics", R"({"lyric":"暂无歌词","name":"x"})", 1.0, "暂无歌词"},
        TickCase{"NoTagsOtherwise", R"({"lyric":"潮水退去的时候","name":"x"})", 1.0, "当前歌词不支持滚动"}),
    [](const testing::TestParamInfo<TickCase> &param) { return param.param.name; });

// Between two ticks the line timer brings the next line: it is set to the time left until then.
TEST_F(LyricsInWindowTest, LyricStepSetsTheLineTimerToTheNextLine)
{
    start();
    QTimer &lineTimer = session().flow.lyricLineTimer();
    storeLyrics(m_app->globals(), {timed, readLyric(timed)});
    // At 1.8 s the next line starts at 2.0 s, so the single-shot timer is set to 200 ms.
    lyricTick(session(), 1.8);
    EXPECT_TRUE(lineTimer.isActive());
    EXPECT_TRUE(lineTimer.isSingleShot());
    EXPECT_EQ(lineTimer.interval(), 200);
    // At 3.2 s the 3 s line is the last one, so there is nothing to wait for and the timer stops.
    lyricTick(session(), 3.2);
    EXPECT_FALSE(lineTimer.isActive()) << "no line after the last";
    // Before the first line, at 0.25 s, the wait reaches the 1.0 s line: 750 ms.
    lyricTick(session(), 0.25);
    EXPECT_EQ(lineTimer.interval(), 750);
    // An answer with no matching lyrics and no parsed lines leaves the timer stopped.
    storeLyrics(m_app->globals(), {"没有匹配到歌词.", ""});
    lyricTick(session(), 0.25);
    EXPECT_FALSE(lineTimer.isActive());
}

} // namespace
