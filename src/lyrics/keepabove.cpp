/*
 * Keeps an X11 window above managed windows by watching the root window's child events through a
 * native event filter and restacking ours when another window is mapped or placed directly above
 * it. The filter is installed only when an X connection exists.
 */
#include "lyrics/keepabove.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t *x11Connection()
{
    // The offscreen platform offers the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};

// Adds the changes to the root window's children to the events this connection gets, keeping what Qt
// asked for: the event mask is one per client and window.
void watchTopLevels(xcb_connection_t *connection, xcb_window_t root)
{
    // The reply is malloc'd by xcb, hence freed with std::free; without it no root child events
    // arrive and the filter never fires.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr));
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

KeepAbove::KeepAbove(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // The first screen's root window.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    watchTopLevels(connection, m_root);
    qGuiApp->installNativeEventFilter(this);
}

KeepAbove::~KeepAbove()
{
    qGuiApp->removeNativeEventFilter(this);
}

bool KeepAbove::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_window->isVisible() ||
        !(m_window->windowFlags() & Qt::WindowStaysOnTopHint))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto ours = static_cast<xcb_window_t>(m_window->winId());
    // Masking 0x7f clears the bit set on events sent by another client, so those are matched too.
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
        const auto *map = static_cast<const xcb_map_notify_event_t *>(message);
        // Override-redirect windows such as menus and tooltips are skipped, so they stay above
        // ours.
        if (map->event == m_root && map->window != ours && !map->override_redirect)
            raise();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
        // Only a window stacked directly on top of ours triggers a raise; our own restack is
        // excluded by `window != ours`, so raising does not loop.
        if (configure->event == m_root && configure->window != ours && !configure->override_redirect &&
            configure->above_sibling == ours)
            raise();
        break;
    }
    default:
        break;
    }
    // Always false, so Qt still handles every event.
    return false;
}

void KeepAbove::raise()
{
    xcb_connection_t *connection = x11Connection();
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(m_window->winId()),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
}
