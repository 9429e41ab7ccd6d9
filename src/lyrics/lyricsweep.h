#pragma once

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

// The karaoke sweep: how much of a line, from the left, is drawn in the highlight style while it is sung.

// One word of a line: from timeMs on, the part of the line's text from UTF-8 byte `offset` on is sung. A
// word at the very end of the text (offset = its size) marks when the last word ends. This is the shape
// of the lyric timeline's word tags, so its words pass through unchanged.
struct SweepWord {
    qint64 timeMs = 0;
    qsizetype offset = 0;

    bool operator==(const SweepWord &) const = default;
};

// When the line now shown is sung: from timeMs until the next line's time (none for the last line), and
// its words, if the lyric times them.
struct SweepTiming {
    qint64 timeMs = 0;
    std::optional<qint64> nextTimeMs;
    std::vector<SweepWord> words;

    bool operator==(const SweepTiming &) const = default;
};

// A point the fill passes: at timeMs it has reached `share` (0..1) of the line's width.
struct SweepMark {
    qint64 timeMs = 0;
    qreal share = 0;
};

// A line fills over at most this long, so the last line, or one before a long instrumental, does not
// crawl.
constexpr qint64 longestFillMs = 10'000;

// The highlighted share of a line, in percent (0..100), at `positionMs`. Without marks the fill runs
// linearly from the line's time to the next line's time, over at most longestFillMs. Each mark is the
// start of a word at the share of the width where the word begins: each word fills over its own span,
// up to the next word's start, and the last one up to the end of the line's fill (or at once when it
// starts later). Marks out of order, from a broken lyric, are read as if they kept to order.
qreal sweepPercent(qint64 lineMs, std::optional<qint64> nextLineMs, std::span<const SweepMark> words,
                   qint64 positionMs);
