/*
 * Table test for HttpRequest::textBetween, which cuts out the part of a byte string between a left
 * and a right marker, optionally widened at either side, and reports through an out pointer where
 * the search ended. The start position is 1-based, and matching is by bytes, so ends are byte
 * offsets. Each case starts end at untouched, so cases where the left marker is not found show end
 * was never written.
 */
#include "wrappers/httprequest.h"

#include <gtest/gtest.h>

namespace {

// A negative value no real position takes, so it shows end was left unwritten.
constexpr qsizetype untouched = -7;

TEST(TextBetweenTest, CutsBetweenMarkers)
{
    const struct {
        const char *name;
        QByteArray text;
        QByteArray left;
        QByteArray right;
        qsizetype start;
        bool ignoreCase;
        qsizetype extraBefore;
        qsizetype extraAfter;
        QByteArray expected;
        qsizetype expectedEnd;
    } cases[] = {
        {"between the markers", "a=1;b=2;", "b=", ";", 0, false, 0, 0, "2", 8},
        {"no left marker", "a=1;b=2;", "c=", ";", 0, false, 0, 0, "", untouched},
        {"no right marker after the left", "a=1;b=2", "b=", ";", 0, false, 0, 0, "", 0},
        {"without a right marker: the rest", "a=1;b=2;", "b=", "", 0, false, 0, 0, "2;", 10},
        {"extra before and after", "abcd", "b", "d", 0, false, 1, 1, "bcd", 4},
        {"extra before is cut at the start", "ab", "a", "b", 0, false, 5, 0, "a", 2},
        {"extra after is cut at the end", "abcd", "b", "c", 0, false, 0, 10, "cd", 3},
        {"from a start position", "a=1;a=2;", "a=", ";", 3, false, 0, 0, "2", 8},
        {"a start below 1 is the first byte", "a=1;", "a=", ";", -5, false, 0, 0, "1", 4},
        {"a start past the text", "a=1;", "a=", ";", 9, false, 0, 0, "", untouched},
        {"ignoring case", "NAME=x;", "name=", ";", 0, true, 0, 0, "x", 7},
        {"exact case", "NAME=x;", "name=", ";", 0, false, 0, 0, "", untouched},
        {"multi-byte text", "歌名=晴天;", "歌名=", ";", 0, false, 0, 0, "晴天", 14},
        {"never inside a character", "中=1;", "\xB8\xAD=", ";", 0, false, 0, 0, "", untouched},
        // Latin-1 folding would take the lead byte 0xC3 for 0xE3.
        {"ignoring case folds ASCII only", "x\xE3\xAB\x80;", "X\xC3\xAB", ";", 0, true, 0, 0, "", untouched},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        qsizetype end = untouched;
        // In "a=1;b=2;" with "b=" and ";", the value begins at byte 6 after "b=", the ";" at byte
        // 7 closes it, and end becomes 8, just past the right marker.
        EXPECT_EQ(HttpRequest::textBetween(testCase.text, testCase.left, testCase.right, testCase.start,
                                           testCase.ignoreCase, &end, testCase.extraBefore,
                                           testCase.extraAfter),
                  testCase.expected);
        // A missing right marker after the left sets end to 0 instead of leaving it untouched.
        EXPECT_EQ(end, testCase.expectedEnd);
    }
}

} // namespace
