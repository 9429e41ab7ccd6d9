#pragma once

#include <chrono>

// A host name whose look-up stalls, as behind a DNS server that does not answer: slowlookup.cpp, compiled
// into a test program, takes the place of the C library's getaddrinfo for the whole program (libcurl's
// resolver thread included). The look-up of this name waits slowLookupTime and then fails; any other name
// is looked up as usual.
inline constexpr char slowLookupHost[] = "stalled-lookup.invalid";
inline constexpr std::chrono::seconds slowLookupTime{3};
