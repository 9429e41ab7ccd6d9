#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Keeps an unmanaged X11 window above the managed ones while it has Qt::WindowStaysOnTopHint. No window
// manager stacks an unmanaged window: one that raises a managed window raises it over ours too, and under
// XWayland the pointer then reaches the window that lies above in the X server's order, whatever the
// compositor shows. So whenever a managed window is mapped or put right above ours, ours is raised
// again; menus and tooltips (unmanaged too) stay above it. Watches the screen's root window, which costs
// an event per move of a top-level window. Does nothing on other platforms. A child of the window.
class KeepAbove : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeepAbove(QWidget *window);
    ~KeepAbove() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void raise();

    QWidget *m_window;
    // The screen's root window, whose children are the top-level windows; none off X11.
    quint32 m_root = 0;
};
