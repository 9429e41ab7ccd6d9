/*
 * Runs a one-thread TCP server. The constructor opens the loopback listener and starts serve(),
 * which handles one connection at a time: a single read is stored under the lock, the fixed reply
 * is sent and the connection is closed. The destructor stops the loop by shutting the listener
 * down, so the blocked accept() fails and the thread can be joined.
 */
#include "rawreplyserver.h"

#include "loopbacklistener.h"

#include <sys/socket.h>
#include <unistd.h>

RawReplyServer::RawReplyServer(QByteArray reply)
    : m_reply(std::move(reply))
{
    const LoopbackListener listener = listenOnLoopback(8);
    m_listener = listener.socket;
    if (m_listener < 0)
        return;
    m_port = listener.port();
    // The thread starts only after a valid listener and its port are known. If listening failed
    // there is no thread and port() returns 0.
    m_thread = std::thread([this] { serve(); });
}

RawReplyServer::~RawReplyServer()
{
    // The flag is set before the shutdown, so the loop ends even if accept() has already returned
    // a connection.
    m_stopping = true;
    // Wakes the blocked accept().
    ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QByteArray RawReplyServer::received() const
{
    const std::lock_guard lock(m_receivedLock);
    return m_received;
}

void RawReplyServer::serve()
{
    while (!m_stopping) {
        // A failing accept(), as happens after the destructor's shutdown, ends the thread.
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        char request[4096];
        const ssize_t received = ::recv(connection, request, sizeof request, 0);
        {
            const std::lock_guard lock(m_receivedLock);
            // A recv() result of 0 or -1 is stored as empty bytes, not as a negative length.
            m_received = QByteArray(request, received > 0 ? received : 0);
        }
        // The send result is ignored. MSG_NOSIGNAL stops a client that has already hung up from
        // raising SIGPIPE in the test process.
        [[maybe_unused]] const ssize_t sent =
            ::send(connection, m_reply.constData(), m_reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}
