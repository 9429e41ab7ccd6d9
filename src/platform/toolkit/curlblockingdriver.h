#pragma once

#include "platform/toolkit/curlsupport.h"

// Runs one curl transfer at a time to its end on the calling thread, which it blocks. It goes through a
// multi handle of its own, so that the wait for the peer ends at the caller's deadline to within a few
// milliseconds (curl_easy_perform looks at such limits only about once a second). Connections stay open
// in it from one transfer to the next.
class CurlBlockingDriver {
public:
    CurlBlockingDriver() = default;
    CurlBlockingDriver(const CurlBlockingDriver &) = delete;
    CurlBlockingDriver &operator=(const CurlBlockingDriver &) = delete;

    // Runs the set-up handle and gives curl's result; CURLE_OPERATION_TIMEDOUT once the deadline has
    // passed. The handle is free again when this returns.
    CURLcode run(CURL *handle, const CurlDeadline &deadline);

private:
    CurlMultiHandle m_multi;
};
