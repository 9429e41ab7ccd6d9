#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// One word as an enhanced-LRC word tag ("<01:02.50>") times it: from timeMs on, the part of the line's
// text from byte `offset` on is being sung. A tag at the very end of a line (offset = the text's size)
// marks when the last word ends.
struct LyricWord {
    qint64 timeMs = 0;
    qsizetype offset = 0;
};

// One timed line: shown from timeMs until nextTimeMs, the time of the next entry with a later time (none
// for the last). A line with several time tags gives an entry for each; its word times are then moved
// along with the tag, as they are written for the line's first one. Times may be negative after an
// offset; they then count from the start of the song.
struct LyricEntry {
    qint64 timeMs = 0;
    std::optional<qint64> nextTimeMs;
    QByteArray text; // UTF-8, without its tags; may be empty (a timed pause)
    std::vector<LyricWord> words;
};

// The timed lines of an LRC lyric, parsed once and sorted by time; entries with the same time keep the
// order of the text.
class LyricTimeline {
public:
    LyricTimeline() = default;
    // Reads `lyric` (decoded LRC text: lines ended by "\r\n", "\n" or "\r"). A line starts with one or more
    // time tags ([mm:ss], [mm:ss.x], [mm:ss.xx], [mm:ss.xxx], any number of minutes digits up to six), and a
    // time tag after a line's text starts a new line. Header tags ([ti:…], [ar:…] and the like) at the start
    // of a line are not shown; [offset:±ms] moves every time, a positive offset to earlier. Text that no
    // time tag stands before is left out. A hostile lyric stops being read after maxTags tags.
    static LyricTimeline parse(QByteArrayView lyric);

    // The entry with the latest time at or before positionMs (of those, the last in the text); nullptr
    // before the first entry.
    const LyricEntry *entryAt(qint64 positionMs) const;
    // The earliest entry time after positionMs; none after the last entry.
    std::optional<qint64> nextTimeAfter(qint64 positionMs) const;

    const std::vector<LyricEntry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    // Far beyond any real lyric (a few hundred tags); keeps a hostile answer from filling the memory.
    static constexpr qsizetype maxTags = 100'000;

private:
    explicit LyricTimeline(std::vector<LyricEntry> entries);

    std::vector<LyricEntry> m_entries;
};
