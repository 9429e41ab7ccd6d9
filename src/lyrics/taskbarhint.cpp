#include "lyrics/taskbarhint.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr xcb_atom_t noAtom = XCB_ATOM_NONE;

// xcb hands out its replies with malloc.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The atoms of `names`, all asked for before any answer is awaited; noAtom for one that fails.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *connection, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : noAtom;
    }
    return atoms;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return {};
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

void keepOutOfTaskbarAndPager(QWidget &window)
{
    // The offscreen platform offers the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || window.isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto [state, skipTaskbar, skipPager] = internAtoms<3>(
        connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (state == noAtom)
        return;
    // Added to what the window already has: Qt merges its own states (stays on top) into this list when
    // it maps the window, and a window manager may clear the list whenever the window is hidden.
    std::vector<xcb_atom_t> states = atomList(connection, id, state);
    for (const xcb_atom_t hint : {skipTaskbar, skipPager}) {
        if (hint != noAtom && std::find(states.begin(), states.end(), hint) == states.end())
            states.push_back(hint);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}
