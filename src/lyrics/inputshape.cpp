#include "lyrics/inputshape.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The columns [start, end) of one row of cells where the frame is drawn.
using Spans = std::vector<std::pair<int, int>>;

Spans drawnCells(const QImage &frame, int top, int cell)
{
    const int bottom = std::min(top + cell, frame.height());
    std::vector<bool> drawn((frame.width() + cell - 1) / cell, false);
    for (int y = top; y < bottom; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                drawn[x / cell] = true;
        }
    }
    Spans spans;
    for (int i = 0; i < int(drawn.size()); ++i) {
        if (!drawn[i])
            continue;
        if (!spans.empty() && spans.back().second == i * cell)
            spans.back().second = std::min((i + 1) * cell, frame.width());
        else
            spans.emplace_back(i * cell, std::min((i + 1) * cell, frame.width()));
    }
    return spans;
}

// The X connection and the window's id, when the window is an X11 window on a server with SHAPE.
std::optional<std::pair<xcb_connection_t *, xcb_window_t>> shapeableWindow(QWidget &window)
{
    // The offscreen platform offers the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return std::nullopt;
    return std::pair(connection, static_cast<xcb_window_t>(window.winId()));
}

} // namespace

QRegion drawnRegion(const QImage &frame, int cell)
{
    const QImage argb = frame.format() == QImage::Format_ARGB32_Premultiplied
                            ? frame
                            : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cell = std::max(cell, 1);
    // Rows of cells with the same spans as the row above make one band, each span one rectangle: the
    // y-x banded order that QRegion and the SHAPE extension both take as it is.
    QList<QRect> bands;
    Spans band;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (const auto &[start, end] : band)
            bands << QRect(start, bandTop, end - start, bottom - bandTop);
    };
    for (int top = 0; top < argb.height(); top += cell) {
        Spans spans = drawnCells(argb, top, cell);
        if (spans == band)
            continue;
        closeBand(top);
        band = std::move(spans);
        bandTop = top;
    }
    closeBand(argb.height());
    QRegion region;
    region.setRects(bands.constData(), int(bands.size()));
    return region;
}

void setInputShape(QWidget &window, const QRegion &region)
{
    const auto target = shapeableWindow(window);
    if (!target)
        return;
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(region.rectCount());
    for (const QRect &rect : region) {
        rectangles.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                              static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height())});
    }
    const auto [connection, id] = *target;
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, id, 0,
                         0, static_cast<uint32_t>(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}
