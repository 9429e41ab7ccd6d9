// The desktop lyrics on a real X server of their own: where they take the pointer, what a click beside
// the text reaches, dragging, and the lock.

#include "lyrics/inputshape.h"
#include "lyrics/lyricswindow.h"
#include "support/testsettingsdir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTest>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// An Xvfb of its own on a display number it picks; ended with the test run.
class PrivateXServer {
public:
    static std::unique_ptr<PrivateXServer> start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int pipeFds[2];
        if (xvfb.isEmpty() || pipe(pipeFds) != 0)
            return nullptr;
        const QByteArray program = xvfb.toLocal8Bit();
        const QByteArray fd = QByteArray::number(pipeFds[1]);
        const char *argv[] = {program.constData(), "-displayfd", fd.constData(), "-screen", "0",
                              "1024x768x24",       "-nolisten",  "tcp",          nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        pid_t pid = 0;
        const int failed =
            posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char *const *>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (failed) {
            close(pipeFds[0]);
            return nullptr;
        }
        auto server = std::unique_ptr<PrivateXServer>(new PrivateXServer(pid));
        // Xvfb writes its display number and then a line end once it takes connections; it gives up if
        // the pipe closes before the line end is written.
        QByteArray number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (number.isEmpty())
            return nullptr;
        qputenv("DISPLAY", ":" + number);
        return server;
    }
    ~PrivateXServer()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

private:
    explicit PrivateXServer(pid_t pid)
        : m_pid(pid)
    {
    }
    pid_t m_pid;
};

bool haveXServer = false;

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// A connection of its own, as another program (or the user's hand) would have.
class XClient {
public:
    XClient()
        : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
    }

    // The input shape the X server holds for `window`, in native pixels.
    QRegion inputShape(WId window)
    {
        const ReplyPtr<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(
            c(), xcb_shape_get_rectangles(c(), xcb_window_t(window), XCB_SHAPE_SK_INPUT), nullptr));
        QRegion region;
        if (!reply)
            return region;
        const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply.get());
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
            region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        return region;
    }

    // The colour the window shows at `point` (native pixels of the window), without its alpha.
    QRgb pixel(WId window, QPoint point)
    {
        const ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c(), xcb_get_image(c(), XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), int16_t(point.x()),
                               int16_t(point.y()), 1, 1, ~0u),
            nullptr));
        if (!reply || xcb_get_image_data_length(reply.get()) < 4)
            return 0;
        const uint8_t *bgra = xcb_get_image_data(reply.get());
        return qRgb(bgra[2], bgra[1], bgra[0]);
    }

    // What the server sends when a part of the window has to be shown again (as when a window over it
    // goes away on a server that keeps no copy of it).
    void expose(WId window, QSize size)
    {
        xcb_expose_event_t event{};
        event.response_type = XCB_EXPOSE;
        event.window = xcb_window_t(window);
        event.width = uint16_t(size.width());
        event.height = uint16_t(size.height());
        xcb_send_event(c(), false, event.window, XCB_EVENT_MASK_EXPOSURE, reinterpret_cast<const char *>(&event));
        std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    }

    bool isUnmanaged(WId window)
    {
        const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
            c(), xcb_get_window_attributes(c(), xcb_window_t(window)), nullptr));
        return reply && reply->override_redirect;
    }

    // The pointer as a mouse moves it and presses its left button, at native screen coordinates.
    void moveTo(QPoint to) { fake(XCB_MOTION_NOTIFY, 0, to); }
    void press() { fake(XCB_BUTTON_PRESS, 1); }
    void release() { fake(XCB_BUTTON_RELEASE, 1); }

private:
    xcb_connection_t *c() { return m_connection.get(); }
    void fake(uint8_t type, uint8_t detail, QPoint at = {})
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c())).data->root;
        xcb_test_fake_input(c(), type, detail, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
        // Answered only once the input was handled.
        std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
};

// Counts the presses a window gets; Qt turns a press soon after another at the same place into a double
// click.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget *window) { window->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

// Red on the left, blue on the right, without outline or shadow: the text's pixels form plain boxes.
void plainLook(LyricsWindow &lyrics)
{
    lyrics.setShadow(0, 0, 0, false);
    lyrics.setTextColours(0x0000FF, 0xFF0000, -1, 0);
}

const QString blocks = QStringLiteral("███");
const QSize lyricsSize(600, 150);
const QPoint lyricsPlace(0, 100);

// Where a frame of `content` is not transparent, in its pixels.
QRect ink(const LyricsFrameContent &content, qreal ratio)
{
    const QImage frame = drawLyricsFrame(content, lyricsSize, ratio);
    QRect bounds;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A window beneath the lyrics and the lyrics over it, both unmanaged-free: the server has no window
// manager, so each stands where it is put.
class LyricsOverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!haveXServer)
            GTEST_SKIP() << "no Xvfb";
        m_beneath.setGeometry(0, 0, 800, 400);
        m_beneath.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_beneath));
        ASSERT_TRUE(m_lyrics.createWindow(lyricsSize.width(), lyricsSize.height()));
        m_lyrics.move(lyricsPlace.x(), lyricsPlace.y());
        plainLook(m_lyrics);
        m_window = QWidget::find(m_lyrics.handle());
        m_lyricsPresses.emplace(m_window);
    }

    void showText(const QString &text)
    {
        m_lyrics.setText(text.toUtf8());
        m_lyrics.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    }

    qreal ratio() const { return m_window->devicePixelRatioF(); }
    // A point of the window, in logical pixels, on the screen in native ones.
    QPoint native(QPoint inWindow) const { return (m_window->pos() + inWindow) * ratio(); }
    QPoint textCentre() const
    {
        return QRectF(ink(m_lyrics.content(), ratio())).center().toPoint() / ratio();
    }

    bool beneathGets(int presses)
    {
        return QTest::qWaitFor([&] { return m_beneathPresses.presses == presses; }, 2000);
    }

    QWidget m_beneath;
    PressCounter m_beneathPresses{&m_beneath};
    LyricsWindow m_lyrics;
    QWidget *m_window = nullptr;
    std::optional<PressCounter> m_lyricsPresses;
    XClient m_x;
};

// `box` rounded out to the grid of the input shape (8 logical pixels), within the window.
QRegion onGrid(const QRect &box)
{
    const int cell = qRound(8 * qGuiApp->devicePixelRatio());
    const QRect window(QPoint(0, 0), lyricsSize * qGuiApp->devicePixelRatio());
    const QPoint topLeft(box.left() / cell * cell, box.top() / cell * cell);
    const QPoint bottomRight((box.right() / cell + 1) * cell, (box.bottom() / cell + 1) * cell);
    return QRegion(QRect(topLeft, bottomRight - QPoint(1, 1)) & window);
}

struct ShapeCase {
    const char *name;
    std::function<void(LyricsWindow &)> look;
    QString text;
    // The region expected, in native pixels, given the box of the text drawn and the width of one block.
    std::function<QRegion(const QRect &textBox, int blockWidth)> expected;
};

class InputShapeTest : public LyricsOverlayTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(InputShapeTest, OnlyTheDrawnPixelsTakeThePointer)
{
    const ShapeCase &c = GetParam();
    LyricsFrameContent oneBlock = m_lyrics.content();
    oneBlock.text = blocks.left(1);
    const int blockWidth = ink(oneBlock, ratio()).width();

    c.look(m_lyrics);
    showText(c.text);
    EXPECT_TRUE(m_x.isUnmanaged(m_lyrics.handle()));
    const QRegion expected = c.expected(ink(m_lyrics.content(), ratio()), blockWidth);
    EXPECT_EQ(m_lyrics.inputRegion(), expected);
    EXPECT_EQ(m_x.inputShape(m_lyrics.handle()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, InputShapeTest,
    testing::Values(
        ShapeCase{"NoTextTakesNothing", [](LyricsWindow &) {}, QString(),
                  [](const QRect &, int) { return QRegion(); }},
        ShapeCase{"SolidBlocksTakeTheirBox", [](LyricsWindow &) {}, blocks,
                  [](const QRect &box, int) { return onGrid(box); }},
        ShapeCase{"ShadowTakesItToo", [](LyricsWindow &w) { w.setShadow(0, 150, 12, false); }, blocks,
                  [](const QRect &box, int) {
                      // The box drawn holds the text and its shadow, 12 pixels right and down.
                      const int shift = qRound(12 * qGuiApp->devicePixelRatio());
                      const QRect text = box.adjusted(0, 0, -shift, -shift);
                      return onGrid(text) | onGrid(text.translated(shift, shift));
                  }},
        ShapeCase{"GapWiderThanTheGridPassesThePointer", [](LyricsWindow &) {}, QStringLiteral("█    █"),
                  [](const QRect &box, int block) {
                      return onGrid(QRect(box.topLeft(), QSize(block, box.height()))) |
                             onGrid(QRect(box.topRight() - QPoint(block - 1, 0), QSize(block, box.height())));
                  }},
        ShapeCase{"BackgroundTakesTheWholeWindow", [](LyricsWindow &w) { w.setBackground(0, 1, false); },
                  QString(),
                  [](const QRect &, int) {
                      return QRegion(QRect(QPoint(0, 0), lyricsSize * qGuiApp->devicePixelRatio()));
                  }}),
    [](const testing::TestParamInfo<ShapeCase> &param) { return param.param.name; });

TEST_F(LyricsOverlayTest, ClickBesideTheTextReachesTheWindowBeneath)
{
    showText(blocks);
    m_x.moveTo(native({20, 20}));
    m_x.press();
    m_x.release();
    EXPECT_TRUE(beneathGets(1));
    EXPECT_EQ(m_lyricsPresses->presses, 0);
}

TEST_F(LyricsOverlayTest, TextDragsTheWindowAndAQuickClickLeavesItInPlace)
{
    showText(blocks);
    const QPoint grip = native(textCentre());
    m_x.moveTo(grip);
    m_x.press();
    for (int step = 1; step <= 4; ++step)
        m_x.moveTo(grip + QPoint(10, -5) * step);
    m_x.release();
    const QPoint dragged = lyricsPlace + QPoint(40, -20) / ratio();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->pos() == dragged; }, 2000)) << m_window->pos().x();
    EXPECT_EQ(m_beneathPresses.presses, 0);

    // As `xdotool click` does it: press and release at once, then the pointer goes elsewhere.
    const QPoint again = native(textCentre());
    m_x.moveTo(again);
    m_x.press();
    m_x.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lyricsPresses->presses == 2; }, 2000));
    m_x.moveTo(again + QPoint(100, 80));
    QTest::qWait(200);
    EXPECT_EQ(m_window->pos(), dragged);
}

TEST_F(LyricsOverlayTest, StaysAboveAWindowRaisedOverIt)
{
    showText(blocks);
    // As a window manager does when the user brings another window to the front.
    m_beneath.raise();
    QTest::qWait(100);
    m_x.moveTo(native(textCentre()));
    m_x.press();
    m_x.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lyricsPresses->presses == 1; }, 2000));
    EXPECT_EQ(m_beneathPresses.presses, 0);
}

// The sweep puts its columns on the window itself; a part of the window the server asks to be shown
// again shows them too, though the toolkit's own copy of the window missed them.
TEST_F(LyricsOverlayTest, SweptColumnsShowAndStayAfterAnExpose)
{
    m_lyrics.setHighlightColours(0x00FF00, 0x00FF00, -1, 0);
    showText(blocks);
    m_lyrics.setSongClock([] { return SongPosition{500, false}; });
    m_lyrics.sweepLine(SweepTiming{0, 1000, {}});
    const QRect text = ink(m_lyrics.content(), ratio());
    const QPoint sung(text.left() + text.width() / 6, text.center().y());
    const QPoint unsung(text.right() - text.width() / 6, text.center().y());
    const QRgb green = qRgb(0, 255, 0);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_x.pixel(m_lyrics.handle(), sung) == green; }, 2000));
    EXPECT_EQ(m_x.pixel(m_lyrics.handle(), unsung), red);

    m_x.expose(m_lyrics.handle(), lyricsSize * ratio());
    QTest::qWait(300);
    EXPECT_EQ(m_x.pixel(m_lyrics.handle(), sung), green);
    EXPECT_EQ(m_x.pixel(m_lyrics.handle(), unsung), red);
}

TEST_F(LyricsOverlayTest, LockedTextLetsEveryClickThrough)
{
    showText(blocks);
    m_lyrics.setLocked(true);
    EXPECT_TRUE(m_x.inputShape(m_lyrics.handle()).isEmpty());
    const QPoint grip = native(textCentre());
    m_x.moveTo(grip);
    m_x.press();
    m_x.moveTo(grip + QPoint(30, 30));
    m_x.release();
    EXPECT_TRUE(beneathGets(1));
    EXPECT_EQ(m_lyricsPresses->presses, 0);
    EXPECT_EQ(m_window->pos(), lyricsPlace);

    m_lyrics.setLocked(false);
    EXPECT_EQ(m_x.inputShape(m_lyrics.handle()), m_lyrics.inputRegion());
    EXPECT_FALSE(m_lyrics.inputRegion().isEmpty());
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<PrivateXServer> server = PrivateXServer::start();
    haveXServer = server != nullptr;
    qputenv("QT_QPA_PLATFORM", haveXServer ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    TestSettingsDir settingsDir;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
