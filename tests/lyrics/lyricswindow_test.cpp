/*
 * Drives LyricsWindow through its native window: creation, placement on the primary work area,
 * dragging, locking, context menus, stay-on-top changes and repaints, plus restoredLyricsPlace,
 * which checks a saved place against the screens. The fixture creates the window before each test
 * and finds its QWidget from the handle, so tests act through both the LyricsWindow calls and the
 * widget. LyricsSweepTest adds a song clock set by hand. Since the sweep steps on its own, its
 * tests wait until the clock has been queried rather than for a fixed time.
 */
#include "lyrics/lyricswindow.h"
#include "lyrics/lyricswindowprocedure.h"
#include "lyrics/windowplace.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paints the window gets, that is the frames presented, and keeps the area of the last one.
class PaintCounter : public QObject {
public:
    // Watches the window as an event filter, so it has to be created before the paints it should
    // see.
    explicit PaintCounter(QWidget *window) { window->installEventFilter(this); }
    int paints = 0;
    QRect lastArea;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastArea = static_cast<QPaintEvent *>(event)->rect();
        }
        // Returning false lets the paint reach the window, so counting does not change what is
        // drawn.
        return false;
    }
};

// Where a frame is not transparent.
QRect ink(const QImage &frame)
{
    // Grows the bounding rectangle one pixel at a time; a fully transparent frame gives a null
    // QRect.
    QRect bounds;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

class LyricsWindowTest : public testing::Test {
protected:
    LyricsWindow m_lyrics;
    // Members initialize in declaration order, so the window is created before m_window looks the
    // widget up by handle; reordering these would do the lookup before the window exists.
    bool m_created = m_lyrics.createWindow();
    QWidget *m_window = QWidget::find(m_lyrics.handle());
};

TEST_F(LyricsWindowTest, NativeWindowExistsHiddenAtTheBottomOfTheWorkArea)
{
    ASSERT_TRUE(m_created);
    ASSERT_NE(m_window, nullptr);
    EXPECT_TRUE(m_window->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->windowTitle(), "PelorLyricsWindow");
    EXPECT_EQ(m_window->windowFlags(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(m_window->testAttribute(Qt::WA_TranslucentBackground));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 - 150 puts the
    // window's last row on the work area's last row.
    EXPECT_EQ(m_window->geometry(), QRect(area.left(), area.bottom() + 1 - 150, area.width(), 150));
    EXPECT_EQ(m_lyrics.frame().size(), QSize(area.width(), 150));
}

TEST_F(LyricsWindowTest, NarrowerWindowIsCentredAsIfTheWorkAreaBeganAtTheLeftEdge)
{
    LyricsWindow lyrics;
    ASSERT_TRUE(lyrics.createWindow(300, 80));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The x is (area.width() - 300) / 2 with no area.left() added, matching the test's name.
    EXPECT_EQ(QRect(lyrics.left(), lyrics.top(), lyrics.width(), lyrics.height()),
              QRect((area.width() - 300) / 2, area.bottom() + 1 - 80, 300, 80));
}

TEST_F(LyricsWindowTest, SecondCreateIsRefusedAndDestroyEndsTheWindow)
{
    const WId first = m_lyrics.handle();
    EXPECT_FALSE(m_lyrics.createWindow(100, 100));
    EXPECT_EQ(m_lyrics.handle(), first);
    EXPECT_EQ(m_lyrics.height(), 150);
    // Attaching is refused as well while a window is created.
    EXPECT_FALSE(m_lyrics.attachWindow(first));

    EXPECT_TRUE(m_lyrics.destroy());
    EXPECT_FALSE(m_lyrics.isCreated());
    EXPECT_EQ(m_lyrics.handle(), 0u);
    // A second destroy reports false, and creating works again after it.
    EXPECT_FALSE(m_lyrics.destroy());
    EXPECT_TRUE(m_lyrics.createWindow(100, 100));
}

TEST_F(LyricsWindowTest, CloseIsRefusedWhileNoCloseIsSet)
{
    m_lyrics.setNoClose(true);
    m_lyrics.show();
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());

    m_lyrics.setNoClose(false);
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(LyricsWindowTest, LeftButtonDragsTheWindowWhileDragMoveIsSet)
{
    m_lyrics.move(100, 300, 400, 100);
    m_lyrics.show();
    QList<QPoint> chosen;
    QObject::connect(&m_lyrics, &LyricsWindow::placeChosen, [&](QPoint place) { chosen << place; });
    // The drag property on the window follows setDragMove: it is on by default and off after
    // setDragMove(false).
    EXPECT_TRUE(m_window->property(LyricsWindowProcedure::hitMoveProperty).toBool());
    QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(m_window, QPoint(80, 40));
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(80, 40));
    // The pointer moved by (30, -10) from the press, so the window goes from (100, 300) to (130,
    // 290), and placeChosen reports that place once.
    EXPECT_EQ(m_window->pos(), QPoint(130, 290));
    EXPECT_EQ(chosen, QList{QPoint(130, 290)});
    EXPECT_EQ(m_lyrics.place(), QPoint(130, 290));

    // A quick click leaves the window where it is, and the pointer moving on does not take it along.
    QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(m_window, QPoint(90, 90));
    EXPECT_EQ(m_window->pos(), QPoint(130, 290));
    EXPECT_EQ(chosen.size(), 1);

    m_lyrics.setDragMove(false);
    EXPECT_FALSE(m_window->property(LyricsWindowProcedure::hitMoveProperty).toBool());
    QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(m_window, QPoint(90, 90));
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_EQ(m_window->pos(), QPoint(130, 290));
}

TEST_F(LyricsWindowTest, LockedWindowTakesNoInput)
{
    m_lyrics.move(100, 300, 400, 100);
    m_lyrics.setText("晨光");
    m_lyrics.show();
    int menus = 0;
    QObject::connect(&m_lyrics, &LyricsWindow::contextMenuRequested, [&] { ++menus; });
    // The first rectangle of the input region is taken as lying over the text, so its centre is a
    // point that takes input while unlocked.
    const QPoint text = m_lyrics.inputRegion().begin()->center();
    ASSERT_TRUE(m_lyrics.inputRegion().contains(text));
    // The context menu event is sent straight to the widget, so only the window's own handling
    // decides whether it is acted on.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, text, m_window->mapToGlobal(text));
    QApplication::sendEvent(m_window, &rightClick);
    EXPECT_EQ(menus, 1);

    m_lyrics.setLocked(true);
    EXPECT_TRUE(m_lyrics.inputRegion().isEmpty());
    QApplication::sendEvent(m_window, &rightClick);
    QTest::mousePress(m_window, Qt::LeftButton, {}, text);
    QTest::mouseMove(m_window, text + QPoint(30, 30));
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, text + QPoint(30, 30));
    EXPECT_EQ(menus, 1);
    // Neither the menu nor the drag took effect: the count is still one and the window stays at
    // (100, 300).
    EXPECT_EQ(m_window->pos(), QPoint(100, 300));

    m_lyrics.setLocked(false);
    EXPECT_TRUE(m_lyrics.inputRegion().contains(text));
}

TEST(LyricsPlace, SavedPlaceOffEveryScreenFallsBackToTheDefault)
{
    // A 1000 × 150 window on a 1920 × 1040 primary work area gives the fallback ((1920 - 1000) /
    // 2, 1040 - 150) = (460, 890).
    const QSize window(1000, 150);
    const QRect primaryWorkArea(0, 0, 1920, 1040);
    const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const QPoint fallback(460, 890);
    // The cases turn on where the window's middle, saved + (500, 75), lands: (-400, 500) puts it
    // at (100, 575), on the first screen, while (-600, 500) puts it at (-100, 575), and (2600,
    // 950) puts it at (3100, 1025), below the second screen's 1024 rows.
    const struct {
        std::optional<QPoint> saved;
        QPoint restored;
    } cases[] = {
        {std::nullopt, fallback},
        {QPoint(100, 200), QPoint(100, 200)},
        {QPoint(2000, 800), QPoint(2000, 800)}, // on the second screen
        {QPoint(1500, 500), QPoint(1500, 500)}, // across both, its middle on the second
        {QPoint(-400, 500), QPoint(-400, 500)}, // half off the left edge, its middle on the screen
        {QPoint(-600, 500), fallback},          // its middle off the left edge
        {QPoint(2600, 950), fallback},          // below the smaller second screen
        {QPoint(5000, 100), fallback},          // where a third screen was
    };
    for (const auto &c : cases)
        EXPECT_EQ(restoredLyricsPlace(c.saved, window, screens, primaryWorkArea), c.restored);
}

TEST_F(LyricsWindowTest, RestoredPlaceIsCheckedAgainstTheScreens)
{
    m_lyrics.restorePlace(QPoint(40, 50));
    EXPECT_EQ(m_lyrics.place(), QPoint(40, 50));
    m_lyrics.restorePlace(QPoint(-100'000, 50));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The fallback uses the real work area; the window spans its full width, so the centred x is
    // 0.
    EXPECT_EQ(m_lyrics.place(), QPoint(0, area.bottom() + 1 - 150));
}

TEST_F(LyricsWindowTest, TopmostChangesWithoutRecreatingTheWindow)
{
    m_lyrics.show();
    const WId id = m_lyrics.handle();
    // The flag is checked on both the widget and its QWindow, and the handle must stay the same,
    // so the change happens on the existing native window.
    m_lyrics.setTopmost(false);
    EXPECT_FALSE(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(m_window->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_lyrics.handle(), id);
}

TEST_F(LyricsWindowTest, MoveKeepsWhatIsLeftOut)
{
    m_lyrics.move(10, 20, 300, 40);
    // std::nullopt leaves a coordinate as it was, so only top changes here.
    m_lyrics.move(std::nullopt, 25);
    EXPECT_EQ(QRect(m_lyrics.left(), m_lyrics.top(), m_lyrics.width(), m_lyrics.height()),
              QRect(10, 25, 300, 40));
    m_lyrics.move(std::nullopt, std::nullopt, std::nullopt, 60);
    EXPECT_EQ(m_lyrics.height(), 60);
    EXPECT_EQ(m_lyrics.width(), 300);
}

TEST_F(LyricsWindowTest, HighlightIsClampedToAPercentage)
{
    // Values above 100 and below 0 are clamped; values inside the range are stored as given.
    for (const auto &[given, stored] : {std::pair{150, 100}, {-5, 0}, {40, 40}}) {
        m_lyrics.setText("晨光", given);
        EXPECT_EQ(m_lyrics.highlightPercent(), stored);
    }
}

TEST_F(LyricsWindowTest, OnlyAChangedFrameIsPresented)
{
    // Created before setText and show, so every paint from the first one is counted.
    PaintCounter counter(m_window);
    m_lyrics.setText("晨光照进窗");
    m_lyrics.setText("新的一天开始了");
    m_lyrics.show();
    // The first presentation comes asynchronously after show, so the test waits for it before
    // taking the baseline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    const int shown = counter.paints;

    // The lyric step sets the same line twice a second.
    m_lyrics.setText("新的一天开始了");
    QTest::qWait(50);
    // An identical setText must not repaint, which is checked after 50 ms of event processing.
    EXPECT_EQ(counter.paints, shown);

    // Only the area of the old and the new line is presented again.
    const QRect before = ink(m_lyrics.frame());
    m_lyrics.setText("晨光照进窗");
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > shown; }));
    // The incrementally updated frame must equal one drawn from scratch from the same content and
    // size.
    EXPECT_EQ(m_lyrics.frame(), drawLyricsFrame(m_lyrics.content(), m_lyrics.frame().size()));
    EXPECT_EQ(counter.lastArea, before | ink(m_lyrics.frame()));
}

// The karaoke sweep on a shown window, with a song clock the test moves by hand.
class LyricsSweepTest : public LyricsWindowTest {
protected:
    LyricsSweepTest()
    {
        m_lyrics.move(0, 0, 1000, 150);
        m_lyrics.setText(line);
        // The clock counts each query, so tests can tell when the sweep has stepped, and it
        // returns whatever m_song holds at that moment.
        m_lyrics.setSongClock([this] {
            ++m_asked;
            return m_song;
        });
        m_lyrics.show();
        // Steps only run while the window is shown, so the constructor waits until it is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
    }

    // Lets the sweep step as it would, until it has asked for the position `steps` more times.
    bool stepped(int steps = 1)
    {
        const int until = m_asked + steps;
        // Returns false after one second without enough queries, which is how a stalled sweep
        // shows up.
        return QTest::qWaitFor([&] { return m_asked >= until; }, 1000);
    }
    // Whether the sweep stays still for five of its steps' time.
    bool staysStill()
    {
        const int asked = m_asked;
        QTest::qWait(200);
        return m_asked == asked;
    }

    static constexpr const char *line = "晨光照进窗 新的一天开始了";
    // The song starts at 1000 ms and playing.
    SongPosition m_song{1000, true};
    int m_asked = 0;
};

TEST_F(LyricsSweepTest, StepRedrawsOnlyTheColumnsTheFillMovedOver)
{
    PaintCounter counter(m_window);
    // A line at 0 ms with no words and the next line at 2000 ms: at 1000 ms the fill is 50 %.
    m_lyrics.sweepLine({0, 2000, {}});
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 50);

    m_song.ms = 1040;
    ASSERT_TRUE(stepped());
    // Earlier paints can cover the whole frame, so the wait goes on until a narrow, stepwise paint
    // arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0 && counter.lastArea.width() < 100; }));
    // Moving from 1000 to 1040 ms adds 40 / 2000 = 2 %.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 52);
    // 2 % of the text's width, and no wider than the text is high.
    const qreal textWidth =
        QFontMetricsF(*m_lyrics.content().font).horizontalAdvance(QString::fromUtf8(line));
    EXPECT_NEAR(counter.lastArea.width(), textWidth * 0.02, 2);
    EXPECT_LT(counter.lastArea.height(), 100);
    // What the steps built column by column is the frame drawn whole, also after a jump back.
    EXPECT_EQ(m_lyrics.frame(), drawLyricsFrame(m_lyrics.content(), m_lyrics.frame().size()));
    // A jump back to 300 ms gives 300 / 2000 = 15 %, and the frame must still match a full redraw.
    m_song.ms = 300;
    ASSERT_TRUE(stepped());
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 15);
    EXPECT_EQ(m_lyrics.frame(), drawLyricsFrame(m_lyrics.content(), m_lyrics.frame().size()));
}

TEST_F(LyricsSweepTest, FollowsTheWordsAndTheirShareOfTheWidth)
{
    // The second word starts after the 15 bytes of "晨光照进窗" and lies right of its width.
    const QFont font = *m_lyrics.content().font;
    // Five characters here match the word offset 15 given below, since each of these characters
    // takes three bytes.
    const qreal secondWord = textShareBefore(QString::fromUtf8(line), font, 5);
    m_lyrics.sweepLine({0, 4000, {{0, 0}, {1000, 15}}});
    // At the clock's 1000 ms the second word has just started, so the fill equals exactly the
    // width share before it.
    EXPECT_NEAR(m_lyrics.highlightPercent(), 100 * secondWord, 1e-9);
    EXPECT_GT(secondWord, 0.3);
    EXPECT_LT(secondWord, 0.5);
}

TEST_F(LyricsSweepTest, NoStepWhilePausedHiddenOrFilled)
{
    m_lyrics.sweepLine({0, 2000, {}});
    ASSERT_TRUE(stepped(2));

    // Paused: the position is shown once more, then the steps stop until the song resumes.
    m_song = {1200, false};
    ASSERT_TRUE(stepped());
    // The paused position of 1200 out of 2000 ms is still shown once: 60 %.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 60);
    EXPECT_TRUE(staysStill());
    m_song.playing = true;
    // After a pause, steps go on once resumeSweep is called with the clock playing again.
    m_lyrics.resumeSweep();
    ASSERT_TRUE(stepped(2));

    m_lyrics.hide();
    EXPECT_TRUE(staysStill());
    m_lyrics.show();
    // Showing the window again restarts the steps without a resumeSweep call.
    ASSERT_TRUE(stepped(2));

    // Filled: nothing more to step until the next line.
    m_song.ms = 2500;
    ASSERT_TRUE(stepped());
    // 2500 ms is past the next line at 2000 ms, so the fill is capped at 100 %.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 100);
    EXPECT_TRUE(staysStill());

    m_lyrics.setSweepEnabled(false);
    // Turning the sweep off clears the highlight, and resumeSweep then starts no steps.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 0);
    m_song.ms = 1000;
    m_lyrics.resumeSweep();
    EXPECT_TRUE(staysStill());
}

TEST_F(LyricsSweepTest, SettingTheSweptLineAgainKeepsTheFillAndAnotherLineEndsIt)
{
    m_lyrics.sweepLine({0, 2000, {}});
    m_lyrics.setText(line, 0);
    // setText with the line already being swept leaves the fill at 50 %, even though a 0 %
    // highlight is passed.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 50);
    m_lyrics.setText("下一句", 0);
    // A different line drops the sweep: the given 0 % is shown and the clock is not asked again.
    EXPECT_DOUBLE_EQ(m_lyrics.highlightPercent(), 0);
    EXPECT_TRUE(staysStill());
}

} // namespace
