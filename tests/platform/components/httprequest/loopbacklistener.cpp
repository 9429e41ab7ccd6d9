#include "loopbacklistener.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackListener listenOnLoopback(int backlog)
{
    LoopbackListener listener;
    listener.address.sin_family = AF_INET;
    listener.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    auto *address = reinterpret_cast<sockaddr *>(&listener.address);
    socklen_t length = sizeof listener.address;
    if (fd < 0)
        return listener;
    // The getsockname call writes the chosen port back into the address, where port() reads it. On
    // failure the port stays 0.
    if (::bind(fd, address, length) != 0 || ::listen(fd, backlog) != 0 || ::getsockname(fd, address, &length) != 0) {
        ::close(fd);
        return listener;
    }
    listener.socket = fd;
    return listener;
}
