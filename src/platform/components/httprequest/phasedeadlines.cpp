#include "platform/components/httprequest/phasedeadlines.h"

#include <algorithm>

namespace {

using Clock = PhaseDeadlines::Clock;

// curl takes a connect limit of 0 as its own default of 300 s; a day stands in for no limit.
constexpr long noConnectLimitMs = 24L * 60 * 60 * 1000;

std::optional<Clock::time_point> endOf(Clock::time_point start, int limitMs)
{
    if (limitMs <= 0)
        return std::nullopt;
    return start + std::chrono::milliseconds(limitMs);
}

// A count or time of the transfer so far; times are in microseconds from the start, 0 while the event has
// not happened.
curl_off_t progressOf(CURL *handle, CURLINFO info)
{
    curl_off_t value = 0;
    curl_easy_getinfo(handle, info, &value);
    return value;
}

} // namespace

PhaseDeadlines::PhaseDeadlines(const HttpSession::Timeouts &limits)
    : m_limits(limits)
{
}

void PhaseDeadlines::apply(CURL *handle)
{
    m_handle = handle;
    m_start = Clock::now();
    const int resolve = std::max(m_limits.resolve, 0);
    // curl's connect limit covers the look-up too, so it can only serve when both have limits; next()
    // bounds each on its own.
    const bool bothLimited = m_limits.resolve > 0 && m_limits.connect > 0;
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     bothLimited ? long{resolve} + m_limits.connect : noConnectLimitMs);
    if (m_limits.connect > 0 && m_limits.send > 0 && m_limits.receive > 0) {
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                         long{resolve} + m_limits.connect + m_limits.send + m_limits.receive);
    }
}

std::optional<Clock::time_point> PhaseDeadlines::next()
{
    const curl_off_t resolved = progressOf(m_handle, CURLINFO_NAMELOOKUP_TIME_T);
    // Connected, with TLS and any proxy tunnel set up: the request goes out from here.
    const curl_off_t ready = progressOf(m_handle, CURLINFO_PRETRANSFER_TIME_T);
    if (ready != 0)
        return nextWaitForPeer(ready);
    if (resolved == 0)
        return endOf(m_start, m_limits.resolve);
    return endOf(m_start + std::chrono::microseconds(resolved), m_limits.connect);
}

std::optional<Clock::time_point> PhaseDeadlines::nextWaitForPeer(curl_off_t readyMicroseconds)
{
    const curl_off_t uploaded = progressOf(m_handle, CURLINFO_SIZE_UPLOAD_T);
    // Header lines count as received bytes: a server may take its time between headers and body.
    long headerBytes = 0;
    curl_easy_getinfo(m_handle, CURLINFO_HEADER_SIZE, &headerBytes);
    const curl_off_t moved = uploaded + progressOf(m_handle, CURLINFO_SIZE_DOWNLOAD_T) + headerBytes;
    if (!m_waitStart) {
        m_waitStart = m_start + std::chrono::microseconds(readyMicroseconds);
        m_moved = moved;
    } else if (moved != m_moved) {
        m_waitStart = Clock::now();
        m_moved = moved;
    }
    // -1 while the size of the body to send is not known.
    const curl_off_t uploadTotal = progressOf(m_handle, CURLINFO_CONTENT_LENGTH_UPLOAD_T);
    const bool sending = uploadTotal > 0 && uploaded < uploadTotal;
    return endOf(*m_waitStart, sending ? m_limits.send : m_limits.receive);
}
