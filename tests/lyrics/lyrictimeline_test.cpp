/*
 * Checks LyricTimeline::parse, which reads an LRC-style lyric given as bytes into time-sorted
 * entries, and entryAt, which returns the entry shown at a position: the last one whose time is at
 * or before it, or null before the first. Table cases cover tag forms, header tags, the offset
 * tag, word tags and stray text. Further tests check word times and byte offsets, next-line times
 * and the tag limit, and compare entryAt with a linear scan on random lyrics.
 */
#include "lyrics/lyrictimeline.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <utility>

namespace {

// A position in ms and the line shown there; nullptr for none (before the first line).
using Shown = std::pair<qint64, const char *>;

struct TimelineCase {
    const char *name;
    QByteArray lyric;
    std::vector<Shown> shown;
};

class LyricTimelineTest : public testing::TestWithParam<TimelineCase> {};

TEST_P(LyricTimelineTest, ShowsTheLineOfEachPosition)
{
    const TimelineCase &c = GetParam();
    const LyricTimeline timeline = LyricTimeline::parse(c.lyric);
    for (const auto &[position, expected] : c.shown) {
        // Labels any failure with the position being checked.
        SCOPED_TRACE(position);
        const LyricEntry *entry = timeline.entryAt(position);
        // Null-ness is asserted first, so the text is only read from an entry that exists.
        ASSERT_EQ(entry != nullptr, expected != nullptr);
        if (entry) {
            EXPECT_EQ(entry->text, expected);
        }
    }
}

// In TagShapes, [1:02.5] is 62 500 ms, [01:04.123] is 64 123 ms and [125:00.00] is 125 × 60 000 =
// 7 500 000 ms, so minutes past two digits are read; [offset:+500] moves a line at 2000 ms to 1500
// ms, and in OffsetBeyondTheStart an offset of 3000 puts A and B at -2000 and -1000 ms, so B is
// shown from position 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LyricTimelineTest,
    testing::Values(
        TimelineCase{"OneTagPerLine",
                     "[00:01.00]晨光照进窗\r\n[00:03.50]新的一天\r\n",
                     {{0, nullptr},
                      {999, nullptr},
                      {1000, "晨光照进窗"},
                      {3499, "晨光照进窗"},
                      {3500, "新的一天"},
                      {600'000, "新的一天"}}},
        TimelineCase{"TwoLinesInOneSecondTheLaterStays",
                     "[00:12.10]A\r\n[00:12.80]B\r\n",
                     {{12'100, "A"}, {12'799, "A"}, {12'800, "B"}, {13'999, "B"}}},
        TimelineCase{
            "EveryTagOfALine",
            "[00:10.00][01:10.00]副歌\r\n[00:20.00]间奏\r\n[01:20.00]尾声",
            {{10'000, "副歌"}, {20'000, "间奏"}, {69'999, "间奏"}, {70'000, "副歌"}, {80'000, "尾声"}}},
        TimelineCase{"TagRightAfterTextStartsALine",
                     "[00:01.00]一[00:02.00]二[00:03.00][00:05.00]三",
                     {{1000, "一"}, {2000, "二"}, {3000, "三"}, {4999, "三"}, {5000, "三"}}},
        TimelineCase{
            "LastLineWithoutLineEnd", "[00:01.00]A\r\n[00:02.00]最后一行", {{1999, "A"}, {2000, "最后一行"}}},
        TimelineCase{"TagShapes",
                     "[1:02.5]a\n[01:03]b\r[01:04.123]c\n[125:00.00]d\n[01:05.45]e",
                     {{62'499, nullptr},
                      {62'500, "a"},
                      {63'000, "b"},
                      {64'122, "b"},
                      {64'123, "c"},
                      {65'450, "e"},
                      {7'499'999, "e"},
                      {7'500'000, "d"}}},
        TimelineCase{"NotTimeTagsAreText",
                     "[00:01.00]a [b] <c> [0:1] [00:1.00] [00:01.] [00:01.1234] <1:00",
                     {{1000, "a [b] <c> [0:1] [00:1.00] [00:01.] [00:01.1234] <1:00"}}},
        TimelineCase{"HeaderTagsHidden",
                     "[ti:晨光]\r\n[ar:林小舟]\r\n[al:清晨的歌]\r\n[by:某人]\r\n[length:03:20]\r\n[re:x]\r\n["
                     "ve:1.0]\r\n"
                     "[ti:t][ar:a][00:01.00]A\r\n[00:02.00]in the text [ar:stays]",
                     {{0, nullptr}, {999, nullptr}, {1000, "A"}, {2000, "in the text [ar:stays]"}}},
        TimelineCase{"PositiveOffsetShowsEarlier",
                     "[offset:+500]\r\n[00:02.00]A\r\n[00:04.00]B",
                     {{1499, nullptr}, {1500, "A"}, {3499, "A"}, {3500, "B"}}},
        TimelineCase{
            "NegativeOffsetShowsLater", "[00:02.00]A\r\n[offset:-250]\r\n", {{2249, nullptr}, {2250, "A"}}},
        TimelineCase{"OffsetBeyondTheStart",
                     "[offset:3000]\n[00:01.00]A\n[00:02.00]B\n[00:05.00]C",
                     {{0, "B"}, {1999, "B"}, {2000, "C"}}},
        TimelineCase{"WordTagsNeverShown",
                     "[00:01.00]<00:01.00>晨光<00:01.50>照进 <00:02.00>窗<00:02.40>",
                     {{1000, "晨光照进 窗"}, {2400, "晨光照进 窗"}}},
        TimelineCase{"TextBeforeAnyTagIgnored",
                     "作词：某人\r\n前言[00:01.00]A\r\n没有时间的行\r\n[00:02.00]B",
                     {{0, nullptr}, {1000, "A"}, {1999, "A"}, {2000, "B"}}},
        TimelineCase{"SameTimeKeepsTheTextsOrder",
                     "[00:09.00]后\r\n[00:05.00]甲\r\n[00:05.00]乙",
                     {{4999, nullptr}, {5000, "乙"}, {9000, "后"}}},
        TimelineCase{"EmptyLineIsAnEntry",
                     "[00:01.00]A\r\n[00:02.00]\r\n[00:03.00] ",
                     {{1000, "A"}, {2000, ""}, {3000, " "}}},
        TimelineCase{"KeyInsideALineNoLongerMatters",
                     "[00:30.00]Meet me at 12:30] tonight\r\n[12:30.00]Twelve thirty",
                     {{30'000, "Meet me at 12:30] tonight"}, {750'000, "Twelve thirty"}}},
        TimelineCase{"NoTags", "暂无歌词", {{0, nullptr}, {60'000, nullptr}}},
        TimelineCase{"Empty", "", {{0, nullptr}}}),
    [](const testing::TestParamInfo<TimelineCase> &param) { return param.param.name; });

// Reduces each word to its time and byte offset so that whole lists can be compared with
// EXPECT_EQ.
std::vector<std::pair<qint64, qsizetype>> words(const LyricEntry &entry)
{
    std::vector<std::pair<qint64, qsizetype>> result;
    for (const LyricWord &word : entry.words)
        result.emplace_back(word.timeMs, word.offset);
    return result;
}

TEST(LyricTimeline, WordTimesMoveWithTheirLinesTagAndTheOffset)
{
    const LyricTimeline timeline =
        LyricTimeline::parse("[offset:100]\n[00:01.00][00:31.00]<00:01.00>雨一<00:01.50>直下<00:02.00>\n"
                             "[00:03.00]no words");
    ASSERT_EQ(timeline.entries().size(), 3u);
    const LyricEntry &first = timeline.entries()[0];
    const LyricEntry &repeat = timeline.entries()[2];
    // The offset of 100 moves the tag at 1000 ms to 900.
    EXPECT_EQ(first.timeMs, 900);
    // Offsets are in bytes: 雨一 and 直下 take six bytes each in UTF-8, giving 0, 6 and 12.
    EXPECT_EQ(words(first), (std::vector<std::pair<qint64, qsizetype>>{{900, 0}, {1400, 6}, {1900, 12}}));
    // The second tag repeats the line at 31 000 - 100 ms, and its words move by the same 30 000 ms
    // as its tag; it sorts after the 2900 ms entry, hence index 2.
    EXPECT_EQ(repeat.timeMs, 30'900);
    EXPECT_EQ(words(repeat),
              (std::vector<std::pair<qint64, qsizetype>>{{30'900, 0}, {31'400, 6}, {31'900, 12}}));
    EXPECT_TRUE(timeline.entries()[1].words.empty());
}

TEST(LyricTimeline, NextLineTimes)
{
    const LyricTimeline timeline = LyricTimeline::parse("[00:01.00]A\n[00:01.00]B\n[00:03.00]C");
    std::vector<std::optional<qint64>> next;
    for (const LyricEntry &entry : timeline.entries())
        next.push_back(entry.nextTimeMs);
    // B shares A's time, so both point past it to C at 3000; the last entry has no next time.
    EXPECT_EQ(next, (std::vector<std::optional<qint64>>{3000, 3000, std::nullopt}));

    const std::pair<qint64, std::optional<qint64>> cases[] = {
        {-5, 1000}, {0, 1000}, {999, 1000}, {1000, 3000}, {2999, 3000}, {3000, std::nullopt}};
    for (const auto &[position, expected] : cases)
        EXPECT_EQ(timeline.nextTimeAfter(position), expected) << position;
}

TEST(LyricTimeline, HostileLyricStopsAtTheTagLimit)
{
    const LyricTimeline tags =
        LyricTimeline::parse(QByteArray("[0:00]").repeated(LyricTimeline::maxTags * 2));
    EXPECT_EQ(qsizetype(tags.entries().size()), LyricTimeline::maxTags);

    const LyricTimeline words = LyricTimeline::parse("[00:01.00]" + QByteArray("<0:01>").repeated(1'000'000));
    ASSERT_EQ(words.entries().size(), 1u);
    // A million word tags after one line tag leave maxTags - 1 words on the single entry.
    EXPECT_EQ(qsizetype(words.entries()[0].words.size()), LyricTimeline::maxTags - 1);
}

// The lookup held against a scan of every entry, on lyrics put together from tag-like pieces at random.
TEST(LyricTimeline, LookupAgreesWithAScanOnRandomLyrics)
{
    static const QByteArray parts[] = {
        "[00:01.00]", "[00:02]", "[0:01.5]", "[offset:-500]", "[ti:x]", "<00:01.20>", "\r\n", "\n", "[", "]",
        "<",          "歌",      "a",        "00:01"};
    // The fixed seed makes each run produce the same 2000 lyrics.
    QRandomGenerator random(21);
    for (int round = 0; round < 2000; ++round) {
        QByteArray lyric;
        // Each lyric has 0 to 29 random pieces, so empty and tag-only inputs come up too.
        for (int i = random.bounded(30); i > 0; --i)
            lyric += parts[random.bounded(int(std::size(parts)))];
        const LyricTimeline timeline = LyricTimeline::parse(lyric);
        const std::vector<LyricEntry> &entries = timeline.entries();
        for (qint64 position = -1000; position < 3000; position += 250) {
            const LyricEntry *scanned = nullptr;
            for (const LyricEntry &entry : entries)
                scanned = entry.timeMs <= position ? &entry : scanned;
            // Pointers are compared, so entryAt must return an element of entries() itself.
            ASSERT_EQ(timeline.entryAt(position), scanned) << lyric.constData() << " at " << position;
        }
        for (const LyricEntry &entry : entries)
            ASSERT_FALSE(entry.text.contains("[00:01.00]") || entry.text.contains("<00:01.20>"))
                << lyric.constData();
    }
}

} // namespace
