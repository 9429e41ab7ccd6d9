/*
 * Computes the growing retry wait and turns a failure's reason into the sentence shown while
 * waiting.
 */
#include "radio/retrybackoff.h"

#include "platform/toolkit/curlsupport.h"
#include "radio/servicerequests.h"

#include <algorithm>

std::chrono::seconds RetryBackoff::failed()
{
    // Doubling stops at the cap, so the count can grow without the shift overflowing.
    const int doublings = std::min(m_failures, 8);
    // The count rises after the doublings are taken, so failures give 1, 2, 4, 8, 16 s, then 32 s
    // capped to 30.
    ++m_failures;
    return std::min(firstWait * (1 << doublings), longestWait);
}

RetryReason playlistFailureReason(const ServiceOutcome &outcome)
{
    // Status 0 means no answer came at all.
    if (outcome.status == 0)
        return RetryReason::NoConnection;
    const bool success = CurlSupport::isSuccessStatus(outcome.status);
    // A success status that still failed means the body itself was of no use.
    return success ? RetryReason::UnusablePlaylist : RetryReason::ErrorStatus;
}

QString retryMessage(RetryReason reason, int status, std::chrono::seconds wait)
{
    const QString when = QStringLiteral("，%1 秒后重试").arg(wait.count());
    switch (reason) {
    case RetryReason::NoConnection:
        return QStringLiteral("无法连接电台") + when;
    case RetryReason::ErrorStatus:
        return QStringLiteral("电台返回错误 (%1)").arg(status) + when;
    case RetryReason::UnusablePlaylist:
        return QStringLiteral("电台返回的歌单无法使用") + when;
    case RetryReason::UnplayableSong:
        return QStringLiteral("歌曲无法播放") + when;
    }
    // Reached only for a value outside the enumerators: just the wait part.
    return when;
}

QString retryUnderWayMessage()
{
    return QStringLiteral("正在重试…");
}
