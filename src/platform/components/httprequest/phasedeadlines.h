#pragma once

#include "platform/components/httprequest/httpsession.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>

// The time limits of one exchange, each phase with its own, as the request object's SetTimeouts gives them
// in milliseconds (0 or less: no limit of that phase's own). Resolving the host name and connecting are
// each bounded as a whole. Sending and receiving are bounded per wait for the peer: one that keeps taking
// or giving bytes goes on, one that stays silent longer than the limit is given up, and so is one that
// does not start its answer in time. When connect, send and receive all have limits, their sum (with the
// resolve limit) bounds the whole exchange as well, against a peer that trickles a byte now and then.
//
// Whoever runs the handle asks next() after each turn of curl and gives the exchange up once that moment
// has passed, so each limit holds to within a few milliseconds.
class PhaseDeadlines {
public:
    using Clock = std::chrono::steady_clock;

    explicit PhaseDeadlines(const HttpSession::Timeouts &limits);
    PhaseDeadlines(const PhaseDeadlines &) = delete;
    PhaseDeadlines &operator=(const PhaseDeadlines &) = delete;

    // Sets curl's own limits on the handle and starts the clock; next() reads the handle's progress, so it
    // must stay until the exchange has ended.
    void apply(CURL *handle);
    // The moment the current phase runs out of time, given what the exchange has done so far; nothing when
    // that phase has no limit.
    std::optional<Clock::time_point> next();

private:
    std::optional<Clock::time_point> nextWaitForPeer(curl_off_t readyMicroseconds);

    HttpSession::Timeouts m_limits;
    CURL *m_handle = nullptr;
    Clock::time_point m_start;
    // Bytes moved so far, both ways; a change ends a wait.
    curl_off_t m_moved = 0;
    std::optional<Clock::time_point> m_waitStart;
};
