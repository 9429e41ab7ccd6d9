#include "lyrics/lyricswindow.h"

#include "lyrics/inputshape.h"
#include "lyrics/lyricsfont.h"
#include "lyrics/lyricswindowprocedure.h"
#include "lyrics/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace {

constexpr int defaultHeight = 150;
constexpr auto windowTitle = "PelorLyricsWindow";
// Unmanaged on X11 (see the class comment). The tool type keeps XWayland compositors from giving it the
// keyboard focus when it is shown; refusing the focus keeps it from taking it on a click.
constexpr Qt::WindowFlags windowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                        Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;
// The grid, in logical pixels, to which the part of the window that takes the pointer is rounded out:
// at the default size the gaps between a character's strokes are narrower, so a click on a character
// never falls through it.
constexpr int inputCell = 8;
// A step every 40 ms: smooth to the eye, and each step costs only the columns the fill moved over.
constexpr int sweepStepMs = 40;

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// A rectangle of device pixels as the logical pixels that cover it.
QRect logical(const QRect &device, qreal ratio)
{
    return QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio).toAlignedRect();
}

// The look alone: the highlight follows the sweep without a new frame.
LyricsFrameContent lookOf(LyricsFrameContent content)
{
    content.highlightPercent = 0;
    return content;
}

// The smallest rectangle, in logical pixels, outside which two frames are alike; all of `after` when they
// differ in size or ratio. A new line changes only the text's own area of the wide frame, and presenting
// that area alone spares the window system most of the work.
QRect changedArea(const QImage &before, const QImage &after)
{
    const qreal ratio = after.devicePixelRatio();
    const QRect whole(QPoint(0, 0), after.deviceIndependentSize().toSize());
    if (before.size() != after.size() || before.format() != after.format() ||
        before.devicePixelRatio() != ratio)
        return whole;
    QRect changed;
    const qsizetype rowBytes = qsizetype(after.width()) * 4;
    for (int y = 0; y < after.height(); ++y) {
        const auto *old = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *now = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        if (std::memcmp(old, now, rowBytes) == 0)
            continue;
        int left = 0;
        while (old[left] == now[left])
            ++left;
        int right = after.width() - 1;
        while (old[right] == now[right])
            --right;
        changed |= QRect(left, y, right - left + 1, 1);
    }
    return logical(changed, ratio) & whole;
}

std::optional<QRgb> outlineArgb(int outlineColour)
{
    if (outlineColour == -1)
        return std::nullopt;
    return toArgb(outlineColour, 0, false);
}

} // namespace

LyricsWindow::LyricsWindow()
{
    m_sweepTimer.setInterval(sweepStepMs);
    connect(&m_sweepTimer, &QTimer::timeout, this, &LyricsWindow::sweepStep);
}

LyricsWindow::~LyricsWindow()
{
    if (m_windowIsOwn)
        delete m_window.data();
    else if (m_window)
        delete m_window->findChild<LyricsWindowProcedure *>(QString(), Qt::FindDirectChildrenOnly);
}

bool LyricsWindow::createWindow(std::optional<int> width, std::optional<int> height)
{
    if (isCreated())
        return false;
    const QRect area = workArea();
    m_windowWidth = std::max(width.value_or(area.width()), 0);
    m_windowHeight = std::max(height.value_or(defaultHeight), 0);
    auto *window = new QWidget(nullptr, windowFlags);
    window->setWindowTitle(QString::fromLatin1(windowTitle));
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setGeometry(QRect(defaultLyricsPlace(QSize(m_windowWidth, m_windowHeight), area),
                              QSize(m_windowWidth, m_windowHeight)));
    // A fixed size, so no window manager offers to resize or maximize the line.
    window->setFixedSize(m_windowWidth, m_windowHeight);
    // The native window exists from here on, hidden, so other programs can find it before it is shown.
    if (!attachWindow(window->winId())) {
        delete window;
        return false;
    }
    m_windowIsOwn = true;
    m_frame.reset();
    setDragMove(true);
    return true;
}

bool LyricsWindow::attachWindow(WId window)
{
    QWidget *widget = QWidget::find(window);
    if (!widget || isCreated())
        return false;
    m_window = widget;
    m_windowIsOwn = false;
    m_presenter = std::make_unique<ColumnPresenter>(*widget);
    m_staleInToolkit = QRegion();
    if (QWindow *native = widget->windowHandle())
        native->installEventFilter(this);
    if (!widget->findChild<LyricsWindowProcedure *>(QString(), Qt::FindDirectChildrenOnly))
        new LyricsWindowProcedure(*this, widget);
    initGraphics();
    return true;
}

bool LyricsWindow::destroy()
{
    if (!isCreated())
        return false;
    delete m_window.data();
    m_windowIsOwn = false;
    return true;
}

void LyricsWindow::initGraphics()
{
    if (m_graphicsReady)
        return;
    m_graphicsReady = true;
    setFont("", 50, true, false, false);
    setBackground(0, 0, false);
    setShadow(0x000000, 150, 2, false);
    setTextColours(0x00FEE3, 0x00B133, 0x000000, 1);
    setHighlightColours(0x1483FE, 0x00FFFF, 0x000000, 1);
}

void LyricsWindow::setFont(const QByteArray &face, int pixelSize, bool bold, bool italic, bool underline)
{
    const int style = (bold ? FontBold : 0) | (italic ? FontItalic : 0) | (underline ? FontUnderline : 0);
    m_content.font = makeFontFromList(lyricsFaceList(QString::fromUtf8(face)), pixelSize, style);
    // The words start elsewhere in another face or size.
    if (m_sweep)
        m_sweep->words = wordMarks(m_sweep->timing);
}

void LyricsWindow::setBackground(int colour, int alpha, bool redrawNow)
{
    m_content.backgroundBrush = alpha > 0 ? std::optional(toArgb(colour, alpha, true)) : std::nullopt;
    if (redrawNow && isCreated())
        redraw();
}

void LyricsWindow::setShadow(int colour, int alpha, int offset, bool redrawNow)
{
    m_content.shadowOffset = std::max(offset, 0);
    m_content.shadowBrush =
        alpha > 0 && m_content.shadowOffset > 0 ? std::optional(toArgb(colour, alpha, true)) : std::nullopt;
    if (redrawNow && isCreated())
        redraw();
}

void LyricsWindow::setTextColours(int colour1, int colour2, int outlineColour, int fillMode)
{
    m_content.textColours = {toArgb(colour1, 0, false), toArgb(colour2, 0, false)};
    m_content.textGradient = fillMode;
    m_content.textPen = outlineArgb(outlineColour);
}

void LyricsWindow::setHighlightColours(int colour1, int colour2, int outlineColour, int fillMode)
{
    m_content.highlightColours = {toArgb(colour1, 0, false), toArgb(colour2, 0, false)};
    m_content.highlightGradient = fillMode;
    m_content.highlightPen = outlineArgb(outlineColour);
}

void LyricsWindow::show()
{
    if (!m_window)
        return;
    // Brought up to date while still hidden, so the first paint finds it ready and no click lands on the
    // parts where nothing is drawn.
    frame();
    m_window->show();
    // An unmanaged X11 window is not raised by being shown; windows made since it was would cover it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_window->raise();
    resumeSweep();
}

void LyricsWindow::hide()
{
    m_sweepTimer.stop();
    if (m_window)
        m_window->hide();
}

void LyricsWindow::move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                        std::optional<int> height, [[maybe_unused]] bool noRedraw)
{
    // Qt repaints only what a move uncovers, from the frame it keeps, so there is no redraw to hold back.
    if (!m_window)
        return;
    const QRect current = m_window->geometry();
    m_window->setFixedSize(width.value_or(current.width()), height.value_or(current.height()));
    m_window->move(x.value_or(current.x()), y.value_or(current.y()));
}

int LyricsWindow::width() const
{
    return m_window ? m_window->width() : 0;
}

int LyricsWindow::height() const
{
    return m_window ? m_window->height() : 0;
}

int LyricsWindow::top() const
{
    return m_window ? m_window->y() : 0;
}

int LyricsWindow::left() const
{
    return m_window ? m_window->x() : 0;
}

WId LyricsWindow::handle() const
{
    return m_window ? m_window->winId() : 0;
}

bool LyricsWindow::isCreated() const
{
    return !m_window.isNull();
}

void LyricsWindow::setTopmost(bool topmost)
{
    if (!m_window)
        return;
    Qt::WindowFlags flags = m_window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    // QWidget::setWindowFlags would recreate the native window and hide it; tell the window system
    // directly and only record the flags on the widget.
    m_window->overrideWindowFlags(flags);
    if (QWindow *native = m_window->windowHandle())
        native->setFlags(flags);
}

void LyricsWindow::setDragMove(bool enabled)
{
    if (m_window)
        m_window->setProperty(LyricsWindowProcedure::hitMoveProperty, enabled);
}

void LyricsWindow::setNoClose(bool enabled)
{
    if (m_window)
        m_window->setProperty(LyricsWindowProcedure::noCloseProperty, enabled);
}

void LyricsWindow::setText(const QByteArray &text, int highlightPercent)
{
    m_content.text = QString::fromUtf8(text);
    const bool sweptLine = m_sweep && m_sweep->text == m_content.text;
    if (!sweptLine) {
        m_sweep.reset();
        m_sweepTimer.stop();
    }
    if (!sweptLine || !m_sweepEnabled)
        m_content.highlightPercent = std::clamp(highlightPercent, 0, 100);
    redraw();
}

void LyricsWindow::setLocked(bool locked)
{
    m_locked = locked;
    applyInputShape();
}

void LyricsWindow::sweepLine(const SweepTiming &timing)
{
    if (!m_sweep || m_sweep->text != m_content.text || m_sweep->timing != timing)
        m_sweep = Sweep{m_content.text, timing, wordMarks(timing)};
    resumeSweep();
}

void LyricsWindow::setSongClock(SongClock clock)
{
    m_songClock = std::move(clock);
    resumeSweep();
}

void LyricsWindow::resumeSweep()
{
    if (!m_sweepTimer.isActive())
        sweepStep();
}

void LyricsWindow::setSweepEnabled(bool enabled)
{
    m_sweepEnabled = enabled;
    if (enabled) {
        resumeSweep();
        return;
    }
    m_sweepTimer.stop();
    m_content.highlightPercent = 0;
    redraw();
}

// Shows the share sung at the song's position, and steps on while there is more to fill.
void LyricsWindow::sweepStep()
{
    if (!m_sweep || !m_sweepEnabled || !m_songClock || !m_window || !m_window->isVisible()) {
        m_sweepTimer.stop();
        return;
    }
    const SongPosition song = m_songClock();
    const SweepTiming &timing = m_sweep->timing;
    m_content.highlightPercent = sweepPercent(timing.timeMs, timing.nextTimeMs, m_sweep->words, song.ms);
    redraw();
    if (song.playing && m_content.highlightPercent < 100) {
        if (!m_sweepTimer.isActive())
            m_sweepTimer.start();
    } else {
        m_sweepTimer.stop();
    }
}

std::vector<SweepMark> LyricsWindow::wordMarks(const SweepTiming &timing) const
{
    std::vector<SweepMark> marks;
    if (!m_content.font)
        return marks;
    const QByteArray text = m_content.text.toUtf8();
    for (const SweepWord &word : timing.words) {
        const qsizetype before = QString::fromUtf8(text.left(std::max<qsizetype>(word.offset, 0))).size();
        marks.push_back({word.timeMs, textShareBefore(m_content.text, *m_content.font, before)});
    }
    return marks;
}

QPoint LyricsWindow::place() const
{
    return m_window ? m_window->pos() : QPoint();
}

void LyricsWindow::restorePlace(std::optional<QPoint> saved)
{
    if (!m_window)
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    m_window->move(restoredLyricsPlace(saved, m_window->size(), screens, workArea()));
}

QRegion LyricsWindow::inputRegion() const
{
    return m_locked ? QRegion() : m_drawnRegion;
}

void LyricsWindow::redraw()
{
    // A hidden window draws its latest frame only when it is shown (the paint asks frame() for it).
    if (m_window && m_window->isVisible())
        frame();
}

const QImage &LyricsWindow::frame()
{
    // Presenting a wide translucent frame costs the window system far more than drawing it costs us, and
    // the lyric step sets the same line twice a second: an unchanged frame is neither drawn nor presented
    // again, of a new one only the part that changed is presented, and a new highlight share only redraws
    // the columns it moved over. What changed is presented at once: a step is over when it returns.
    if (!m_frame || m_frameLook != lookOf(m_content) ||
        m_frame->image().devicePixelRatio() != devicePixelRatio())
        redrawFrame();
    else
        presentHighlight();
    return m_frame->image();
}

void LyricsWindow::redrawFrame()
{
    LyricsFrame drawn(m_content, QSize(m_windowWidth, m_windowHeight), devicePixelRatio());
    const QRect changed = changedArea(m_frame ? m_frame->image() : QImage(), drawn.image());
    m_frame = std::move(drawn);
    m_frameLook = lookOf(m_content);
    m_drawnRegion = drawnRegion(m_frame->image(), qRound(inputCell * m_frame->image().devicePixelRatio()));
    applyInputShape();
    if (presentsChanges()) {
        m_window->repaint(m_staleInToolkit + changed);
        m_staleInToolkit = QRegion();
    }
}

void LyricsWindow::presentHighlight()
{
    const QRect changed = m_frame->setHighlight(m_content.highlightPercent);
    if (changed.isEmpty() || !presentsChanges())
        return;
    const QRect area = logical(changed, m_frame->image().devicePixelRatio());
    if (m_presenter->present(m_frame->image(), changed))
        m_staleInToolkit += area;
    else
        m_window->repaint(area);
}

bool LyricsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The toolkit shows an exposed part from its own copy of the window, without painting it again: the
    // columns it does not hold yet are painted now, from the frame.
    if (event->type() == QEvent::Expose && m_window && watched == m_window->windowHandle() &&
        !m_staleInToolkit.isEmpty()) {
        m_window->update(m_staleInToolkit);
        m_staleInToolkit = QRegion();
    }
    return false;
}

bool LyricsWindow::presentsChanges() const
{
    // A paint that asks for the frame paints all of it that it needs itself.
    return m_window && m_window->isVisible() && !m_window->paintingActive();
}

void LyricsWindow::applyInputShape()
{
    if (m_window)
        setInputShape(*m_window, inputRegion());
}

qreal LyricsWindow::devicePixelRatio() const
{
    return m_window ? m_window->devicePixelRatioF() : 1.0;
}

void registerLyricsWindowClass()
{
    lyricsFaceList(QString());
}
