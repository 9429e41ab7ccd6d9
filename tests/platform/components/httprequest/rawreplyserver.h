#pragma once

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

// A TCP server on 127.0.0.1 that answers every connection with fixed bytes and closes it: for answers
// that are not HTTP at all, and to see the bytes a client opens with.
class RawReplyServer {
public:
    explicit RawReplyServer(QByteArray reply);
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer &) = delete;
    RawReplyServer &operator=(const RawReplyServer &) = delete;

    int port() const { return m_port; }
    // What the last connection sent before the answer (up to 4 KiB, as one read gives it).
    QByteArray received() const;

private:
    void serve();

    QByteArray m_reply;
    int m_listener = -1;
    int m_port = 0;
    mutable std::mutex m_receivedLock;
    QByteArray m_received;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
