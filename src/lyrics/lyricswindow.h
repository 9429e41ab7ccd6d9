#pragma once

#include "lyrics/columnpresenter.h"
#include "lyrics/lyricsframe.h"
#include "lyrics/lyricsweep.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the song is: its play position in milliseconds and whether it is playing.
struct SongPosition {
    qint64 ms = 0;
    bool playing = false;
};
// Asked at every step of the sweep, up to 25 times a second: it must answer at once, without waiting.
using SongClock = std::function<SongPosition()>;

// The desktop lyrics: a frameless, always-on-top, per-pixel translucent tool window without a taskbar
// entry, at the bottom of the screen, showing one line of text drawn as an outlined, shadowed, filled
// path. The object exists from start-up; its window from createWindow() (or attachWindow()) on. Every
// operation on a missing window does nothing and gives 0 or false.
//
// On X11 the window is unmanaged (override-redirect): window managers and XWayland compositors each
// place, stack and focus a managed tool window their own way, while an unmanaged one stands where it is
// put, above the managed windows, and never takes the focus or a taskbar entry. It moves itself when
// dragged. Only where its frame is drawn does it take the pointer; elsewhere clicks reach what lies
// beneath.
class LyricsWindow : public QObject {
    Q_OBJECT
public:
    LyricsWindow();
    // Takes the window it made with it; a window it was given keeps living, without the lyrics' handling.
    ~LyricsWindow();
    LyricsWindow(const LyricsWindow &) = delete;
    LyricsWindow &operator=(const LyricsWindow &) = delete;

    // Makes the native window at once, hidden, `width` × `height` (by default the work area's width × 150)
    // with its bottom on the work area's bottom, centred as if the work area began at the screen's left.
    // Dragging is on. False, with nothing changed, when a window already exists.
    bool createWindow(std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);
    // Makes the widget with native id `window` the lyrics window: its handling is installed (once) and the
    // drawing is set up. From then on destroy() deletes that widget. False when `window` names no widget
    // or a window already exists.
    bool attachWindow(WId window);
    // Deletes the window; false when there was none.
    bool destroy();
    // Sets the default look, once: the first installed face at 50 px bold, no background, a black shadow
    // 2 px right and down at alpha 150, a green gradient fill with a black outline, and an orange-to-yellow
    // highlight with a black outline.
    void initGraphics();

    // The look of the text. Colours are Windows colours, 0x00BBGGRR.
    // Face (UTF-8) and size in pixels; a face that is not installed falls back to the usual faces, and a
    // size below 1 makes no font, so no text is drawn. No redraw.
    void setFont(const QByteArray &face, int pixelSize, bool bold, bool italic, bool underline);
    // A background over the whole frame when alpha > 0; redraws when `redrawNow` and the window exists.
    void setBackground(int colour, int alpha, bool redrawNow);
    // A shadow `offset` pixels right and down (negative reads 0) when alpha > 0 and offset > 0; redraws
    // when `redrawNow` and the window exists.
    void setShadow(int colour, int alpha, int offset, bool redrawNow);
    // Fill colours 1 and 2, the outline colour (-1 for none) and the fill mode (0 plain, 1 gradient,
    // 2 mirrored gradient, anything else plain); for the normal text and the highlighted part. No redraw.
    void setTextColours(int colour1, int colour2, int outlineColour, int fillMode);
    void setHighlightColours(int colour1, int colour2, int outlineColour, int fillMode);

    void show();
    void hide();
    // Moves and/or resizes the window; an argument left out keeps the current value. Frames keep the size
    // the window was created with.
    void move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
              std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
              bool noRedraw = false);
    // The window's current rectangle; left and top relative to its parent, or on the screen without one.
    int width() const;
    int height() const;
    int top() const;
    int left() const;
    // The native window id, 0 without a window.
    WId handle() const;
    bool isCreated() const;
    void setTopmost(bool topmost);
    // While set, a left-button press on the window lets the user drag it.
    void setDragMove(bool enabled);
    // While set, an ordinary close request is refused; the end of the session still closes the window.
    void setNoClose(bool enabled);

    // Replaces the text (UTF-8) and the highlighted share, clamped to 0..100, and redraws. While the sweep
    // is on and follows this same text, the sweep keeps the share; another text ends the sweep.
    void setText(const QByteArray &text, int highlightPercent = 0);

    // While locked the window takes no input at all: clicks and the pointer pass through it everywhere,
    // so it can neither be dragged nor give a menu. Unlocking has to come from elsewhere.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // The karaoke sweep. The current text is being sung with `timing` (word offsets are UTF-8 byte
    // offsets into the text as given to setText): from now on the highlighted share follows the song's
    // position, about 25 steps a second while the song plays, the window is shown, the sweep is on and
    // the line is not yet filled. Each step redraws only the columns that changed. Call it again with the
    // same timing at any time; it only wakes the sweep.
    void sweepLine(const SweepTiming &timing);
    // Where the sweep reads the song's position; without a clock the sweep does not move.
    void setSongClock(SongClock clock);
    // Wakes the sweep after the song resumed or jumped: a paused song stops the steps, and nothing else
    // tells the window it plays again.
    void resumeSweep();
    // On by default. Off, the text is drawn without highlight.
    void setSweepEnabled(bool enabled);
    bool isSweepEnabled() const { return m_sweepEnabled; }

    // The window's top-left on the screen, to remember.
    QPoint place() const;
    // Moves the window to a remembered place, or to its default place at the bottom of the primary
    // screen's work area when the remembered one lies off every screen now or there is none.
    void restorePlace(std::optional<QPoint> saved);
    // Brings the shown window's frame up to date with the text and look; a hidden window draws only when
    // it is shown. A frame identical to the one shown is neither drawn nor presented again.
    void redraw();

    QString text() const { return m_content.text; }
    qreal highlightPercent() const { return m_content.highlightPercent; }
    const LyricsFrameContent &content() const { return m_content; }
    // The frame for the current text and look, at the size fixed when the window was created; drawn now
    // if it is out of date, and then presented where it changed if the window is shown.
    const QImage &frame();

    // The part of the window that takes the pointer, in native pixels: where the frame is drawn, or
    // nothing while locked.
    QRegion inputRegion() const;

protected:
    // Watches the native window for the window system's requests to show parts of it again.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A right click on the text, at `globalPos`: the place for a context menu.
    void contextMenuRequested(QPoint globalPos);
    // The user dragged the window to `topLeft`.
    void placeChosen(QPoint topLeft);

private:
    // The line the sweep follows: the text it was given for, its timing, and where its words start.
    struct Sweep {
        QString text;
        SweepTiming timing;
        std::vector<SweepMark> words;
    };

    void redrawFrame();
    void presentHighlight();
    bool presentsChanges() const;
    void applyInputShape();
    void sweepStep();
    std::vector<SweepMark> wordMarks(const SweepTiming &timing) const;
    qreal devicePixelRatio() const;

    QPointer<QWidget> m_window;
    // Whether m_window was made by createWindow() rather than attached.
    bool m_windowIsOwn = false;
    // Drawn for the text and look in m_frameLook; follows the highlight without being drawn again.
    std::optional<LyricsFrame> m_frame;
    std::optional<LyricsFrameContent> m_frameLook;
    // Where m_frame takes the pointer, in its pixels.
    QRegion m_drawnRegion;
    // The sweep's columns put on the window directly, which the toolkit's copy of the window does not
    // hold yet; logical pixels.
    std::unique_ptr<ColumnPresenter> m_presenter;
    QRegion m_staleInToolkit;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    bool m_graphicsReady = false;
    bool m_locked = false;
    LyricsFrameContent m_content;

    bool m_sweepEnabled = true;
    std::optional<Sweep> m_sweep;
    SongClock m_songClock;
    QTimer m_sweepTimer;
};

// Prepares what the desktop lyrics need before the main window exists: the font database is loaded and
// the fallback faces found, so the first frame does not wait for them.
void registerLyricsWindowClass();
