/*
 * Replaces getaddrinfo for the test program. The name in slowLookupHost sleeps slowLookupTime and
 * fails with EAI_AGAIN. Every other call, null names included, goes to the next definition, which
 * dlsym looks up once.
 */
#include "slowlookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <cstring>
#include <thread>

extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **result)
{
    using Lookup = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto systemLookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, slowLookupHost) == 0) {
        std::this_thread::sleep_for(slowLookupTime);
        return EAI_AGAIN;
    }
    return systemLookup(node, service, hints, result);
}
