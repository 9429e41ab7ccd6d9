/*
 * Checks sweepPercent, which turns a song position into how far a lyric line's highlight has
 * filled, as a percentage, from the line's time, the next line's time and optional word marks of
 * (time, share of width). Each SweepCase row is one call and its expected result. Without marks
 * the fill runs linearly to the next line, but over at most ten seconds; with marks each word
 * fills its own share between its time and the next mark's.
 */
#include "lyrics/lyricsweep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SweepCase {
    const char *name;
    qint64 lineMs;
    std::optional<qint64> nextLineMs;
    std::vector<SweepMark> words;
    qint64 positionMs;
    qreal percent;
};

class SweepPercentTest : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepPercentTest, FollowsTheLineAsItIsSung)
{
    const SweepCase &c = GetParam();
    // The tolerance absorbs floating-point rounding in the proportional steps.
    EXPECT_NEAR(sweepPercent(c.lineMs, c.nextLineMs, c.words, c.positionMs), c.percent, 1e-9);
}

// Two words: the first from 0 to 40 % of the width, sung from 10 s to 11 s; the second from 40 % to the
// end, from 11 s on.
const std::vector<SweepMark> twoWords{{10'000, 0.0}, {11'000, 0.4}};

// With twoWords and the next line at 14 s, the last word spans 40 % to 100 % from 11 s to 14 s, so
// at 12.5 s the fill is 40 + 60 × 1.5 / 3 = 70; with the next line at 60 s the fill ends at 20 s,
// and 15.5 s gives 40 + 60 × 4.5 / 9 = 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepPercentTest,
    testing::Values(
        SweepCase{"BeforeTheLineNothing", 10'000, 12'000, {}, 9'000, 0},
        SweepCase{"AtTheLinesTimeNothing", 10'000, 12'000, {}, 10'000, 0},
        SweepCase{"LinearToTheNextLine", 10'000, 12'000, {}, 10'500, 25},
        SweepCase{"HalfwayHalf", 10'000, 12'000, {}, 11'000, 50},
        SweepCase{"FullAtTheNextLine", 10'000, 12'000, {}, 12'000, 100},
        SweepCase{"FullAfterTheNextLine", 10'000, 12'000, {}, 30'000, 100},
        SweepCase{"LongLineFillsInTenSeconds", 10'000, 40'000, {}, 15'000, 50},
        SweepCase{"LongLineFullAfterTenSeconds", 10'000, 40'000, {}, 20'000, 100},
        SweepCase{"LastLineFillsInTenSeconds", 10'000, std::nullopt, {}, 12'500, 25},
        SweepCase{"NextLineAtTheSameTimeIsFullAtOnce", 10'000, 10'000, {}, 10'000, 100},
        SweepCase{"FirstWordFillsOverItsOwnSpan", 10'000, 14'000, twoWords, 10'500, 20},
        SweepCase{"SecondWordStartsAtItsTime", 10'000, 14'000, twoWords, 11'000, 40},
        SweepCase{"LastWordFillsToTheNextLine", 10'000, 14'000, twoWords, 12'500, 70},
        SweepCase{"LastWordOfALongLineFillsToTenSeconds", 10'000, 60'000, twoWords, 15'500, 70},
        SweepCase{
            "EndTagEndsTheFillEarly", 10'000, 14'000, {{10'000, 0}, {11'000, 0.5}, {12'000, 1}}, 12'000, 100},
        SweepCase{"TextBeforeTheFirstWordFillsUntilIt", 10'000, 14'000, {{12'000, 0.5}}, 11'000, 25},
        SweepCase{"WordsPastTenSecondsKeepTheirTimes", 0, 60'000, {{0, 0}, {20'000, 0.5}}, 10'000, 25},
        SweepCase{"WordAfterTheFillEndFillsAtOnce", 0, 4'000, {{0, 0}, {5'000, 0.5}}, 5'000, 100},
        SweepCase{"WordsOutOfOrderKeepToOrder", 10'000, 14'000, {{11'000, 0.6}, {10'500, 0.2}}, 11'000, 60},
        SweepCase{
            "ShareLeftOfTheWordBeforeStaysPut", 10'000, 14'000, {{11'000, 0.6}, {12'000, 0.2}}, 12'000, 60}),
    [](const testing::TestParamInfo<SweepCase> &param) { return param.param.name; });

} // namespace
