#include "lyrics/lyricswindowprocedure.h"

#include "lyrics/keepabove.h"
#include "lyrics/lyricswindow.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace {

// Watches the application for the request to quit, which reaches only the application's own filters.
class QuitWatcher : public QObject {
public:
    QuitWatcher(QObject *parent, std::function<void()> onQuit)
        : QObject(parent)
        , m_onQuit(std::move(onQuit))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == qGuiApp)
            m_onQuit();
        return false;
    }

private:
    std::function<void()> m_onQuit;
};

} // namespace

LyricsWindowProcedure::LyricsWindowProcedure(LyricsWindow &lyrics, QWidget *window)
    : QObject(window)
    , m_lyrics(lyrics)
    , m_window(window)
{
    window->installEventFilter(this);
    new KeepAbove(window);
    // The end of the program or of the session must be able to close the window: quitting asks every
    // window to close (and a refusal would cancel the quit), and the session manager asks the application
    // to save its data before logging out or shutting down.
    qGuiApp->installEventFilter(new QuitWatcher(this, [this] { allowClose(); }));
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &LyricsWindowProcedure::allowClose);
}

bool LyricsWindowProcedure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    // Where the window system cannot make the window transparent for the pointer, a locked window still
    // ignores it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (m_lyrics.isLocked()) {
            m_grip.reset();
            return true;
        }
        drag(static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::ContextMenu:
        if (!m_lyrics.isLocked())
            emit m_lyrics.contextMenuRequested(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::Close:
        if (!m_window->property(noCloseProperty).toBool())
            return false;
        event->ignore();
        return true;
    case QEvent::Paint:
        paintFrame();
        return true;
    default:
        return false;
    }
}

void LyricsWindowProcedure::drag(const QMouseEvent *event)
{
    // The window moves itself: it is unmanaged, and a window manager's move started on a press would
    // hold on to the window when the release came before the move began, as with a quick click.
    const QPoint pointer = event->globalPosition().toPoint();
    // Qt turns a press soon after another into a double click; it starts a drag all the same.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (event->button() == Qt::LeftButton && m_window->property(hitMoveProperty).toBool()) {
            m_grip = pointer - m_window->pos();
            m_dragMoved = false;
        }
    } else if (event->type() == QEvent::MouseMove && m_grip) {
        // A release the window never saw ends the drag at the next motion.
        if (event->buttons() & Qt::LeftButton)
            follow(pointer);
        else
            endDrag();
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        endDrag();
    }
}

void LyricsWindowProcedure::follow(QPoint pointer)
{
    const QPoint place = pointer - *m_grip;
    if (place == m_window->pos())
        return;
    m_window->move(place);
    m_dragMoved = true;
}

void LyricsWindowProcedure::endDrag()
{
    if (m_grip && m_dragMoved)
        emit m_lyrics.placeChosen(m_window->pos());
    m_grip.reset();
}

void LyricsWindowProcedure::paintFrame()
{
    // Qt clears a translucent window to transparent and clips to the damaged area before this; the frame
    // carries its own alpha and replaces what is there.
    QPainter painter(m_window);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_lyrics.frame());
}

void LyricsWindowProcedure::allowClose()
{
    m_window->setProperty(noCloseProperty, false);
}
