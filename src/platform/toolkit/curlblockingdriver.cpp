#include "platform/toolkit/curlblockingdriver.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

// curl wakes the wait for its own sockets and time-outs; this only bounds a wait in which it offered none.
constexpr std::chrono::milliseconds longestWait{1000};

std::optional<CURLcode> resultOf(CURLM *multi)
{
    int left = 0;
    while (const CURLMsg *message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            return message->data.result;
    }
    return std::nullopt;
}

// The one transfer of `multi`, run until it ends or its deadline passes.
CURLcode runToEnd(CURLM *multi, const CurlDeadline &deadline)
{
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (const std::optional<CURLcode> result = resultOf(multi))
            return *result;
        const std::optional<Clock::time_point> due = deadline ? deadline() : std::nullopt;
        const Clock::time_point now = Clock::now();
        if (due && *due <= now)
            return CURLE_OPERATION_TIMEDOUT;
        const std::chrono::milliseconds wait =
            due ? std::min(std::chrono::ceil<std::chrono::milliseconds>(*due - now), longestWait)
                : longestWait;
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
}

} // namespace

CURLcode CurlBlockingDriver::run(CURL *handle, const CurlDeadline &deadline)
{
    if (!m_multi)
        m_multi = CurlSupport::makeMultiHandle();
    CURLM *multi = m_multi.get();
    if (!multi || curl_multi_add_handle(multi, handle) != CURLM_OK)
        return CURLE_FAILED_INIT;
    const CURLcode result = runToEnd(multi, deadline);
    curl_multi_remove_handle(multi, handle);
    return result;
}
