/*
 * Tests for the desktop-lyrics overlay handlers, from the ini parsing of the overlay choices and
 * the offset stepping up to a whole Application driven through its session, menu, keys and
 * settings panel. writeValues seeds ini files before a program starts, and the parameterised
 * suites name each case after its first field. OverlayInWindowTest deletes the lyrics settings
 * file on construction, so every test starts from defaults unless it writes values afterwards.
 * restart destroys the running Application before opening a new one, so the second instance sees
 * only what the first left in the settings files.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "handlers/lyricoffset.h"
#include "handlers/lyricsmenu.h"
#include "handlers/lyricsoverlay.h"
#include "handlers/lyricssettings.h"
#include "handlers/lyrictick.h"
#include "handlers/overlaychoices.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/widgets/colourpicker.h"
#include "platform/toolkit/widgets/reportlist.h"
#include "radio/servicerequests.h"
#include "state/globals.h"
#include "support/scopedenv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char *, const char *>>;

// Sets each pair in one section and saves once. The directory is made first because the temporary
// path may not exist yet. ASSERT_TRUE in a void helper returns only from the helper: the calling
// test goes on, but it is marked failed.
void writeValues(const QString &path, QByteArrayView section, const Values &values)
{
    QDir().mkpath(QFileInfo(path).path());
    IniFile file(path);
    for (const auto &[key, value] : values)
        file.setValue(section, key, value);
    ASSERT_TRUE(file.save());
}

// An empty expected value means a default OverlayChoices. The FarthestOffset row shows those
// defaults: not locked, sweep on, offset 0 and no place.
struct ChoicesCase {
    const char *name;
    Values values;
    OverlayChoices expected;
};

class OverlayChoicesTest : public testing::TestWithParam<ChoicesCase> {
protected:
    QTemporaryDir m_dir;
    // Built from m_dir, which is declared first and so already exists when this initialiser runs.
    QString m_path = m_dir.filePath(QStringLiteral("gcsz.ini"));
};

TEST_P(OverlayChoicesTest, ReadsWhatWasSavedAndDefaultsForDamage)
{
    writeValues(m_path, "Overlay", GetParam().values);
    EXPECT_EQ(readOverlayChoices(IniFile(m_path)), GetParam().expected);
}

// The rows show which values are accepted. Negative places such as -200 are read, and an offset of
// exactly 30000 is kept while 30500 is not. A plain integer is required, so 1e3 is refused. A Left
// without a Top gives no place. Every Damaged value, including an OffsetMs of 250, falls back to
// its default.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayChoicesTest,
    testing::Values(
        ChoicesCase{"NothingSaved", {}, {}},
        ChoicesCase{
            "AllSaved",
            {{"Locked", "1"}, {"Sweep", "0"}, {"OffsetMs", "-1500"}, {"Left", "-200"}, {"Top", "900"}},
            {true, false, -1500, QPoint(-200, 900)}},
        ChoicesCase{"FarthestOffset", {{"OffsetMs", "30000"}}, {false, true, 30'000, std::nullopt}},
        ChoicesCase{"Damaged",
                    {{"Locked", "yes"}, {"Sweep", "2"}, {"OffsetMs", "250"}, {"Left", "12abc"}, {"Top", "5"}},
                    {}},
        ChoicesCase{"OffsetBeyondTheRange", {{"OffsetMs", "30500"}}, {}},
        ChoicesCase{"OffsetNotPlain", {{"OffsetMs", "1e3"}}, {}},
        ChoicesCase{"PlaceWithoutTop", {{"Left", "10"}}, {}}),
    [](const testing::TestParamInfo<ChoicesCase> &param) { return param.param.name; });

// Writing choices whose place is nullopt leaves a Left and Top already in the file untouched. A
// foreign section (GECI) also survives the rewrite.
TEST_F(OverlayChoicesTest, RoundTripKeepsTheOriginalKeysAndAnUnchosenPlace)
{
    writeValues(m_path, "GECI", {{"字体型号", "2"}});
    writeValues(m_path, "Overlay", {{"Left", "40"}, {"Top", "50"}});
    const OverlayChoices choices{true, false, -2500, std::nullopt};
    {
        // Scoped so the writer is saved and gone before the file is opened afresh for reading
        // below.
        IniFile file(m_path);
        writeOverlayChoices(file, choices);
        ASSERT_TRUE(file.save());
    }
    const IniFile file(m_path);
    EXPECT_EQ(readOverlayChoices(file), (OverlayChoices{true, false, -2500, QPoint(40, 50)}));
    EXPECT_EQ(file.value("GECI", "字体型号"), "2");
}

// Each step is 500 ms and the result is clamped to ±30000. For example, 29500 plus 3 steps would
// be 31000 and clamps to 30000. Negative offsets read as the 提前 note, positive ones as 延后, and
// zero as 无.
TEST(LyricOffsetTest, StepsStayWithinTheRangeAndTellTheirWay)
{
    EXPECT_EQ(steppedLyricOffset(0, -1), -500);
    EXPECT_EQ(steppedLyricOffset(29'500, 3), 30'000);
    EXPECT_EQ(steppedLyricOffset(-30'000, -1), -30'000);
    EXPECT_EQ(lyricOffsetNote(-1500), "歌词偏移：提前1.5秒");
    EXPECT_EQ(lyricOffsetNote(500), "歌词偏移：延后0.5秒");
    EXPECT_EQ(lyricOffsetNote(0), "歌词偏移：无");
}

// The whole program on the test's settings directory, with no station answering. Public, for the checks
// of the menu's table.
class OverlayInWindowTest : public testing::Test {
public:
    // Runs before any test body, so a test that seeds values with writeValues does so after this
    // removal.
    OverlayInWindowTest() { QFile::remove(lyricsSettingsPath()); }

    // emplace builds a fresh Application in place; openMainWindow must follow before window() or
    // anything derived from it is used.
    void start() { m_app.emplace().openMainWindow(); }
    void restart()
    {
        // Resetting first means two Applications never exist at once.
        m_app.reset();
        start();
    }
    MainWindow &window() { return *m_app->mainWindow(); }
    Session &session() { return window().session(); }
    const MainControls &c() { return window().controls(); }
    LyricsWindow &lyrics() { return session().lyricsWindow; }
    // Looks the overlay up by its native handle and can yield null if no widget owns that handle.
    QWidget *lyricsWidget() { return QWidget::find(lyrics().handle()); }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Null when no LyricsMenu has been created yet or no action carries that object name.
    QAction *menuItem(const char *name)
    {
        auto *menu = c().window->findChild<LyricsMenu *>();
        return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
    }

    // Declared before m_app, so the variable is already set when an Application is made, and
    // members are destroyed in reverse order, so it outlives the last one.
    ScopedEnv m_api{"QUORIN_API_ROOT", "http://127.0.0.1:1"};
    std::optional<Application> m_app;
};

// -3 steps give -1500 ms. The place is chosen by emitting the signal a drag would send. The final
// unlock and restart check that false is persisted too, not only true.
TEST_F(OverlayInWindowTest, LockSweepOffsetAndPlaceSurviveARestart)
{
    start();
    toggleLyricsLock(session());
    EXPECT_EQ(c().hintLabel->text(), "桌面歌词已锁定");
    toggleLyricsSweep(session());
    moveLyricsOffset(session(), -3);
    EXPECT_EQ(c().hintLabel->text(), "歌词偏移：提前1.5秒");
    // Centre of the primary screen shifted a little, so the point lies on a screen and is kept
    // rather than replaced as in the next test.
    const QPoint dragged = QGuiApplication::primaryScreen()->geometry().center() - QPoint(100, 40);
    emit lyrics().placeChosen(dragged);

    restart();
    EXPECT_TRUE(lyrics().isLocked());
    EXPECT_FALSE(lyrics().isSweepEnabled());
    EXPECT_EQ(m_app->globals().lyricsOffsetMs, -1500);
    EXPECT_EQ(lyrics().place(), dragged);

    toggleLyricsLock(session());
    restart();
    EXPECT_FALSE(lyrics().isLocked());
}

TEST_F(OverlayInWindowTest, PlaceOffEveryScreenFallsBackToTheDefault)
{
    writeValues(lyricsSettingsPath(), "Overlay", {{"Left", "-5000"}, {"Top", "-5000"}});
    start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottom is top + height - 1, hence the +1. For example, with an available area from y
    // 0 to 1039 and an overlay 100 high, the expected place is (0, 940).
    EXPECT_EQ(lyrics().place(), QPoint(0, area.bottom() + 1 - lyrics().height()));
}

// Three lines at 1, 2 and 3 s. wordTimed's first line has words starting at 1.00 and 1.50 s, and
// its next line starts at 5 s.
const QByteArray timed =
    R"({"lyric":"[00:01.00]晨光照进窗\r\n[00:02.00]他说\r\n[00:03.00]再见\r\n","name":"晨光"})";
const QByteArray wordTimed =
    R"({"lyric":"[00:01.00]<00:01.00>晨光<00:01.50>照进窗\r\n[00:05.00]他说\r\n","name":"晨光"})";

// offsetSteps goes to moveLyricsOffset, position is the second handed to lyricTick, shown is the
// line both labels must carry, and lowest/highest bound highlightPercent inclusively.
struct SweepCase {
    const char *name;
    QByteArray answer;
    int offsetSteps;
    double position;
    const char *shown;
    qreal lowest;
    qreal highest;
};

class OffsetSweepTest : public OverlayInWindowTest, public testing::WithParamInterface<SweepCase> {};

// Nothing plays, so the sweep's clock reads the song at 0 s: the offset alone puts it into the line.
TEST_P(OffsetSweepTest, OffsetMovesTheLabelTheDesktopLyricsAndTheSweep)
{
    const SweepCase &t = GetParam();
    start();
    click(c().lyricsButton);
    moveLyricsOffset(session(), t.offsetSteps);
    // Stores the raw answer together with its parsed form, as the handlers expect after a lyrics
    // request.
    storeLyrics(m_app->globals(), {t.answer, readLyric(t.answer)});
    lyricTick(session(), t.position);
    EXPECT_EQ(c().lyricLabel->text(), QString::fromUtf8(t.shown));
    EXPECT_EQ(lyrics().text(), QString::fromUtf8(t.shown));
    EXPECT_GE(lyrics().highlightPercent(), t.lowest);
    EXPECT_LE(lyrics().highlightPercent(), t.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetSweepTest,
    testing::Values(
        // Earlier by 1.5 s: at 0 s the lyric stands at 1.5 s, half through its first line.
        SweepCase{"EarlierHalfThroughTheLine", timed, -3, 0.0, "晨光照进窗", 49, 51},
        // Later by 1 s: at 2.5 s the lyric stands at 1.5 s; the clock (0 s) is before the line.
        SweepCase{"LaterShowsAnEarlierLine", timed, 2, 2.5, "晨光照进窗", 0, 0},
        // At the second word's start, the fill has reached the end of the first word, far beyond the
        // 12.5 % a line-long fill would show.
        SweepCase{"WordsSetTheFill", wordTimed, -3, 0.0, "晨光照进窗", 30, 50}),
    [](const testing::TestParamInfo<SweepCase> &param) { return param.param.name; });

// item is the QAction's object name. before runs after the overlay button is clicked and before
// the menu is requested; check runs after the action is triggered.
struct MenuCase {
    const char *item;
    std::function<void(OverlayInWindowTest &)> before;
    std::function<void(OverlayInWindowTest &)> check;
};

class LyricsMenuTest : public OverlayInWindowTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(LyricsMenuTest, ItemRunsItsHandler)
{
    start();
    click(c().lyricsButton);
    GetParam().before(*this);
    // Stands in for a right click on the overlay. The menu is then looked up as a child of the
    // main window and must already be visible.
    emit lyrics().contextMenuRequested(QPoint(20, 20));
    auto *menu = c().window->findChild<LyricsMenu *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QAction *item = menuItem(GetParam().item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    GetParam().check(*this);
}

const auto nothing = [](OverlayInWindowTest &) {};

// Each row triggers one item from a fresh program. resetOffset first moves four steps (+2000 ms)
// so that a reset to 0 is visible. settings hides the main window beforehand so the item must
// bring it back.
INSTANTIATE_TEST_SUITE_P(
    Items, LyricsMenuTest,
    testing::Values(
        MenuCase{"lock", nothing,
                 [](OverlayInWindowTest &test) {
                     EXPECT_TRUE(test.lyrics().isLocked());
                     // An empty input region is what the locked overlay is expected to report.
                     EXPECT_TRUE(test.lyrics().inputRegion().isEmpty());
                 }},
        MenuCase{"sweep", nothing,
                 [](OverlayInWindowTest &test) { EXPECT_FALSE(test.lyrics().isSweepEnabled()); }},
        MenuCase{"earlier", nothing,
                 [](OverlayInWindowTest &test) {
                     // One step earlier gives -500 ms, and the hint label shows the same note
                     // lyricOffsetNote gives for that value.
                     EXPECT_EQ(test.m_app->globals().lyricsOffsetMs, -500);
                     EXPECT_EQ(test.c().hintLabel->text(), "歌词偏移：提前0.5秒");
                 }},
        MenuCase{"later", nothing,
                 [](OverlayInWindowTest &test) { EXPECT_EQ(test.m_app->globals().lyricsOffsetMs, 500); }},
        MenuCase{"resetOffset", [](OverlayInWindowTest &test) { moveLyricsOffset(test.session(), 4); },
                 [](OverlayInWindowTest &test) { EXPECT_EQ(test.m_app->globals().lyricsOffsetMs, 0); }},
        MenuCase{"settings", [](OverlayInWindowTest &test) { test.c().window->hide(); },
                 [](OverlayInWindowTest &test) {
                     // The settings panel must slide to its open position as well as the window
                     // reappearing.
                     EXPECT_EQ(test.c().settingsPanel->x(), settingsOpen);
                     EXPECT_TRUE(test.c().settingsPanel->isVisible());
                     EXPECT_TRUE(test.c().window->isVisible());
                 }},
        MenuCase{"hide", nothing,
                 [](OverlayInWindowTest &test) {
                     EXPECT_FALSE(test.lyricsWidget()->isVisible());
                     // Hiding also clears the shown flag in the globals to an empty string.
                     EXPECT_EQ(test.m_app->globals().lyricsShownFlag, "");
                 }}),
    [](const testing::TestParamInfo<MenuCase> &param) { return std::string(param.param.item); });

TEST_F(OverlayInWindowTest, MainWindowKeysLockAndMoveTheLyrics)
{
    start();
    window().activateWindow();
    // Key clicks go to the window, but shortcuts bound to it need it active, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(lyrics().isLocked());
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(lyrics().isLocked());
    QTest::keyClick(&window(), Qt::Key_BracketLeft);
    QTest::keyClick(&window(), Qt::Key_BracketLeft);
    // Two earlier steps and one later one: -500 - 500 + 500 = -500 ms.
    QTest::keyClick(&window(), Qt::Key_BracketRight);
    EXPECT_EQ(m_app->globals().lyricsOffsetMs, -500);
}

// The picker's value 0x0000FF becomes 0xFFFF0000 on the overlay: the low byte lands in the red
// channel and alpha is set to opaque. It is saved as the decimal 255. An outline of -1 means no
// pen and is saved as -1.
TEST_F(OverlayInWindowTest, HighlightLookIsAppliedSavedAndLoaded)
{
    start();
    EXPECT_EQ(c().highlightColour1->colour(), 0x1483FE);
    EXPECT_EQ(c().highlightColour2->colour(), 0x00FFFF);
    EXPECT_EQ(c().highlightOutline->colour(), 0x000000);
    EXPECT_EQ(c().highlightFillMode->currentText(), "两色渐变");

    click(c().settingsButton);
    c().highlightColour1->setColour(0x0000FF);
    c().highlightOutline->setColour(-1);
    c().highlightFillMode->setCurrentIndex(2);
    click(c().applySettingsButton);
    EXPECT_EQ(lyrics().content().highlightColours[0], 0xFFFF0000u);
    EXPECT_FALSE(lyrics().content().highlightPen);
    EXPECT_EQ(lyrics().content().highlightGradient, 2);
    const IniFile file(lyricsSettingsPath());
    EXPECT_EQ(file.value("GECI", "高亮颜色1"), "255");
    EXPECT_EQ(file.value("GECI", "高亮颜色3"), "-1");
    EXPECT_EQ(file.value("GECI", "高亮渐变"), "2");

    // Copied before the restart so the reloaded look can be compared with what was applied.
    const LyricsFrameContent applied = lyrics().content();
    restart();
    EXPECT_EQ(c().highlightFillMode->currentIndex(), 2);
    EXPECT_EQ(lyrics().content().highlightColours, applied.highlightColours);
    EXPECT_EQ(lyrics().content().highlightPen, applied.highlightPen);
}

// The text colours' rules, except that a key missing (as in the original program's files) keeps the default.
TEST_F(OverlayInWindowTest, HighlightValuesReadAsTheTextColoursDo)
{
    // Colour 1 is absent and keeps its default, while colour 2's unreadable "abc" reads as 0. A
    // fill mode of 9 shows as index 2. A saved -1 leaves the combo box with no choice and passes
    // -1 to the overlay unchanged.
    writeValues(lyricsSettingsPath(), "GECI", {{"高亮颜色2", "abc"}, {"高亮渐变", "9"}});
    start();
    EXPECT_EQ(c().highlightColour1->colour(), 0x1483FE);
    EXPECT_EQ(c().highlightColour2->colour(), 0);
    EXPECT_EQ(c().highlightFillMode->currentIndex(), 2);

    writeValues(lyricsSettingsPath(), "GECI", {{"高亮渐变", "-1"}});
    restart();
    EXPECT_EQ(c().highlightFillMode->currentIndex(), -1);
    EXPECT_EQ(lyrics().content().highlightGradient, -1);
}

// Nine rows of controls and the apply button share the panel; none covers another, and the gear, which
// lies over the open panel, covers no control.
TEST_F(OverlayInWindowTest, SettingsPanelControlsDoNotOverlap)
{
    start();
    click(c().settingsButton);
    // Only direct children of the group are compared; the apply button lies outside the group and
    // is added by hand.
    QList<QWidget *> controls = c().settingsGroup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    controls << c().applySettingsButton;
    // Maps into the main window's coordinates, whatever the widget's parent, so rectangles from
    // different parents can be compared.
    const auto inPanel = [this](const QWidget *w) {
        return QRect(w->mapTo(c().window, QPoint(0, 0)), w->size());
    };
    const QRect panel = inPanel(c().settingsPanel);
    const QRect gear = inPanel(c().settingsButton);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(panel.contains(inPanel(controls[i]))) << qPrintable(controls[i]->objectName());
        // Labels are allowed under the gear; only controls must stay clear of it.
        if (!qobject_cast<QLabel *>(controls[i])) {
            EXPECT_FALSE(gear.intersects(inPanel(controls[i]))) << qPrintable(controls[i]->objectName());
        }
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(inPanel(controls[i]).intersects(inPanel(controls[j])))
                << qPrintable(controls[i]->objectName()) << " " << qPrintable(controls[j]->objectName());
    }
}

TEST_F(OverlayInWindowTest, FavouritesOpenedAfterApplyingShowTheList)
{
    start();
    click(c().settingsButton);
    click(c().applySettingsButton);
    // Applying must send the panel back home before the favourites are opened.
    ASSERT_EQ(c().settingsPanel->x(), settingsHome);
    click(c().favouritesPanelButton);
    ASSERT_EQ(c().window->width(), wideWidth);
    const QPoint listMiddle = c().favouritesList->mapTo(c().window, c().favouritesList->rect().center());
    // childAt returns the topmost widget at that point, so a stale panel lying over the list would
    // be hit instead of the list or one of its descendants.
    const QWidget *hit = c().window->childAt(listMiddle);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == c().favouritesList || c().favouritesList->isAncestorOf(hit))
        << qPrintable(hit->objectName());
}

} // namespace
