#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class LyricsWindow;
class QMouseEvent;
class QWidget;

// What makes a widget the desktop lyrics window, installed by LyricsWindow::attachWindow: it paints the
// lyrics frame, lets the left button drag the window while the window's "Pelor_HitMove" property is set,
// asks the lyrics for a context menu on a right click, ignores the pointer altogether while the lyrics are
// locked, keeps the window above the managed windows (KeepAbove), and refuses an ordinary close (Alt+F4,
// the window manager's close) while its "Pelor_NoClose" property is set, until the program quits or the
// session ends. A child of the widget, so it goes with it.
class LyricsWindowProcedure : public QObject {
    Q_OBJECT
public:
    LyricsWindowProcedure(LyricsWindow &lyrics, QWidget *window);

    // The property names, on the window, that switch dragging and the refusal of a close.
    static constexpr const char *hitMoveProperty = "Pelor_HitMove";
    static constexpr const char *noCloseProperty = "Pelor_NoClose";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drag(const QMouseEvent *event);
    void follow(QPoint pointer);
    void endDrag();
    void paintFrame();
    void allowClose();

    LyricsWindow &m_lyrics;
    QWidget *m_window;
    // Where the left button holds the window, relative to its top-left, while it drags it; and whether it
    // moved.
    std::optional<QPoint> m_grip;
    bool m_dragMoved = false;
};
