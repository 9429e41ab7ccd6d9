#pragma once

#include <vector>

// A TCP listener on 127.0.0.1 whose queue of connections is full and never taken from: the system drops
// further connection requests, so a connect to it hangs, as to a host whose packets are lost.
class HangingListener {
public:
    HangingListener();
    ~HangingListener();
    HangingListener(const HangingListener &) = delete;
    HangingListener &operator=(const HangingListener &) = delete;

    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    // The connections that fill the queue.
    std::vector<int> m_fillers;
};
