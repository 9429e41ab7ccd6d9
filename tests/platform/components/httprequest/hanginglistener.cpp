/*
 * Builds the hanging listener: it opens a listening loopback socket on a free port, then starts
 * non-blocking connects from a few spare sockets so the listener's queue is full. The destructor
 * closes the spare sockets and then the listener.
 */
#include "hanginglistener.h"

#include "loopbacklistener.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A queue of length 0 holds one connection; the spare ones make sure it is full.
constexpr int fillers = 3;

} // namespace

HangingListener::HangingListener()
{
    LoopbackListener listener = listenOnLoopback(0);
    m_listener = listener.socket;
    // When listening fails the port stays 0, which the tests check before use.
    if (m_listener < 0)
        return;
    m_port = listener.port();
    for (int i = 0; i < fillers; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // A socket that cannot be made is skipped; the others may still fill the queue.
        if (filler < 0)
            continue;
        // A non-blocking connect returns at once, usually still in progress; only the queued
        // attempt matters, so its result is not looked at.
        [[maybe_unused]] const int started =
            ::connect(filler, reinterpret_cast<sockaddr *>(&listener.address), sizeof listener.address);
        m_fillers.push_back(filler);
    }
}

HangingListener::~HangingListener()
{
    for (const int filler : m_fillers)
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}
