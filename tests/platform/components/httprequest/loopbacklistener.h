#pragma once

#include <netinet/in.h>

// A TCP socket listening on 127.0.0.1 at a port the system picks; `socket` is -1 when that failed.
struct LoopbackListener {
    int socket = -1;
    sockaddr_in address{};

    int port() const { return ntohs(address.sin_port); }
};

LoopbackListener listenOnLoopback(int backlog);
