#include "platform/toolkit/widgets/pointerposition.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace {

// Without motion the position is still refreshed this often, for warps and missed reports.
constexpr qint64 refreshMs = 1000;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void PointerPosition::ConnectionCloser::operator()(xcb_connection_t *connection) const
{
    xcb_disconnect(connection);
}

PointerPosition::PointerPosition(QObject *parent)
    : QObject(parent)
{
    if (onX11() && !connectToServer())
        dropConnection();
}

PointerPosition::~PointerPosition() = default;

QPoint PointerPosition::current()
{
    if (m_connection && m_watching && m_sinceAsked.isValid() && m_sinceAsked.elapsed() < refreshMs)
        return m_position;
    // Watch before asking, so motion after the answer is never missed.
    if (m_connection && !m_watching) {
        watchForMotion(true);
        // Motion that came while the selection was confirmed waits in the connection's queue.
        readEvents();
    }
    m_position = QCursor::pos();
    m_sinceAsked.start();
    return m_position;
}

// A connection of our own, so our selection on the root window leaves Qt's alone.
bool PointerPosition::connectToServer()
{
    m_connection.reset(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(m_connection.get()))
        return false;
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(m_connection.get(), &xcb_input_id);
    if (!input || !input->present)
        return false;
    std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> version(
        xcb_input_xi_query_version_reply(m_connection.get(), xcb_input_xi_query_version(m_connection.get(), 2, 2),
                                         nullptr),
        &std::free);
    if (!version || version->major_version < 2)
        return false;
    m_inputOpcode = input->major_opcode;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection.get()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PointerPosition::readEvents);
    return true;
}

void PointerPosition::dropConnection()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_connection.reset();
}

// Raw motion comes with every movement of the mouse, so it is watched for only until the first one.
void PointerPosition::watchForMotion(bool watch)
{
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, watch ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) : 0u};
    m_watching = watch;
    if (!watch) {
        xcb_input_xi_select_events(m_connection.get(), m_root, 1, &mask.head);
        xcb_flush(m_connection.get());
        return;
    }
    // Waiting for the server to take the selection orders it before the position request on Qt's connection.
    const xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(m_connection.get(), m_root, 1, &mask.head);
    if (xcb_generic_error_t *error = xcb_request_check(m_connection.get(), cookie)) {
        std::free(error);
        dropConnection();
    }
}

void PointerPosition::readEvents()
{
    bool moved = false;
    while (m_connection) {
        xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get());
        if (!event)
            break;
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == m_inputOpcode
            && generic->event_type == XCB_INPUT_RAW_MOTION)
            moved = true;
        std::free(event);
    }
    if (m_connection && xcb_connection_has_error(m_connection.get())) {
        dropConnection();
        return;
    }
    if (moved && m_watching)
        watchForMotion(false);
}
