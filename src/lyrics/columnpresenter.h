#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

// Puts columns of a frame straight onto an X11 window that has an alpha channel, in one request that
// waits for no answer. Drawn through the toolkit, each step of the karaoke sweep costs a paint pass, a
// copy to the window's store and a round trip to the server, many times what the step itself costs.
// Available only on X11 (XWayland too), for a window of depth 32 whose server takes 32-bit pixels in our
// byte order; elsewhere present() gives false and the caller draws through the toolkit.
class ColumnPresenter {
public:
    explicit ColumnPresenter(QWidget &window);
    ~ColumnPresenter();
    ColumnPresenter(const ColumnPresenter &) = delete;
    ColumnPresenter &operator=(const ColumnPresenter &) = delete;

    // Puts the pixels of `frame` (premultiplied ARGB, the window's size in device pixels) inside
    // `deviceRect` at the same place on the window. False, with nothing put, when it cannot.
    bool present(const QImage &frame, const QRect &deviceRect);

private:
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_context = 0;
};
