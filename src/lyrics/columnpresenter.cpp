#include "lyrics/columnpresenter.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Larger areas (a new line) go through the toolkit: one request must stay well under the server's limit.
constexpr qsizetype largestBytes = 256 * 1024;

bool littleEndian()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian;
}

// Whether the server stores pixels of depth 32 as 32 bits each, in our byte order, so a QImage row is
// what it expects.
bool takesOurPixels(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian())
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == 32)
            return formats.data->bits_per_pixel == 32;
    }
    return false;
}

int depthOf(xcb_connection_t *connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return geometry ? geometry->depth : 0;
}

} // namespace

ColumnPresenter::ColumnPresenter(QWidget &window)
{
    // The offscreen platform offers the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !takesOurPixels(connection))
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (depthOf(connection, id) != 32)
        return;
    m_connection = connection;
    m_window = id;
    m_context = xcb_generate_id(connection);
    xcb_create_gc(connection, m_context, id, 0, nullptr);
}

ColumnPresenter::~ColumnPresenter()
{
    if (m_context)
        xcb_free_gc(m_connection, m_context);
}

bool ColumnPresenter::present(const QImage &frame, const QRect &deviceRect)
{
    const QRect area = deviceRect & frame.rect();
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    if (!m_context || area.isEmpty() || rowBytes * area.height() > largestBytes ||
        frame.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    std::vector<std::uint8_t> pixels(rowBytes * area.height());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(pixels.data() + y * rowBytes, frame.constScanLine(area.top() + y) + area.left() * 4, rowBytes);
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_context, area.width(), area.height(),
                  area.left(), area.top(), 0, 32, static_cast<std::uint32_t>(pixels.size()), pixels.data());
    xcb_flush(m_connection);
    return true;
}
