/*
 * Checks the retry schedule and the retry text shown to the user. RetryBackoff::failed() hands out
 * the wait before the next try, and reset() starts the schedule over. retryMessage builds the
 * notice from a reason, an HTTP status and a wait, and playlistFailureReason picks the reason from
 * a ServiceOutcome.
 */
#include "radio/retrybackoff.h"
#include "radio/servicerequests.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {

TEST(RetryBackoffTest, WaitsDoubleUpToHalfAMinuteAndStartAgainAfterASong)
{
    RetryBackoff backoff;
    std::vector<std::chrono::seconds> waits;
    // Each failure doubles the wait from 1 s. The sixth failure would reach 32 s and is held at 30
    // s, as is every later one.
    for (int i = 0; i < 8; ++i)
        waits.push_back(backoff.failed());
    EXPECT_EQ(waits, (std::vector<std::chrono::seconds>{1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}));
    for (int i = 0; i < 100; ++i)
        backoff.failed();
    EXPECT_EQ(backoff.failed(), 30s);

    backoff.reset();
    EXPECT_EQ(backoff.failed(), 1s);
    EXPECT_EQ(backoff.failed(), 2s);
}

TEST(RetryBackoffTest, MessageSaysWhatHappenedAndWhenTheNextTryComes)
{
    const struct {
        RetryReason reason;
        int status;
        std::chrono::seconds wait;
        const char *text;
    } cases[] = {
        {RetryReason::NoConnection, 0, 5s, "无法连接电台，5 秒后重试"},
        {RetryReason::ErrorStatus, 500, 1s, "电台返回错误 (500)，1 秒后重试"},
        {RetryReason::UnusablePlaylist, 200, 30s, "电台返回的歌单无法使用，30 秒后重试"},
        {RetryReason::UnplayableSong, 0, 2s, "歌曲无法播放，2 秒后重试"},
    };
    // Only the ErrorStatus text carries the status code; every text ends with the wait in whole
    // seconds.
    for (const auto &c : cases)
        EXPECT_EQ(retryMessage(c.reason, c.status, c.wait), QString::fromUtf8(c.text));
}

// A page served with a success status (a login or captive portal page) is no playlist, not an error.
TEST(RetryBackoffTest, PlaylistFailureIsTakenFromTheStatusAndTheAnswer)
{
    // Status 0 gives NoConnection, and 500, 403 and 304 are error statuses. A 200 with usable
    // false and a 204 even with usable true both give UnusablePlaylist.
    const struct {
        ServiceOutcome outcome;
        RetryReason reason;
    } cases[] = {
        {{0, false}, RetryReason::NoConnection},
        {{500, false}, RetryReason::ErrorStatus},
        {{403, false}, RetryReason::ErrorStatus},
        {{304, false}, RetryReason::ErrorStatus},
        // An HTML page.
        {{200, false}, RetryReason::UnusablePlaylist},
        // No song with an address the player may open.
        {{204, true}, RetryReason::UnusablePlaylist},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playlistFailureReason(c.outcome), c.reason) << c.outcome.status << " " << c.outcome.usable;
}

} // namespace
