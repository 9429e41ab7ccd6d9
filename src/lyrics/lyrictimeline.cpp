#include "lyrics/lyrictimeline.h"

#include <algorithm>

namespace {

constexpr int maxMinuteDigits = 6;
constexpr int maxOffsetDigits = 9;

struct TimeTag {
    qint64 ms = 0;
    qsizetype length = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads up to maxDigits decimal digits at `at`; gives how many it read and adds their value to `value`.
qsizetype readDigits(QByteArrayView text, qsizetype at, int maxDigits, qint64 &value)
{
    qsizetype count = 0;
    for (; count < maxDigits && at + count < text.size() && isDigit(text[at + count]); ++count)
        value = value * 10 + (text[at + count] - '0');
    return count;
}

// A time tag at `at` ("[" for a line, "<" for a word): minutes, ":", two digits of seconds, and an optional
// "." with one to three digits of fraction, closed by `close`.
std::optional<TimeTag> readTimeTag(QByteArrayView text, qsizetype at, char close)
{
    qsizetype i = at + 1;
    qint64 minutes = 0;
    const qsizetype minuteDigits = readDigits(text, i, maxMinuteDigits, minutes);
    i += minuteDigits;
    if (minuteDigits == 0 || i >= text.size() || text[i] != ':')
        return std::nullopt;
    qint64 seconds = 0;
    if (readDigits(text, ++i, 2, seconds) != 2)
        return std::nullopt;
    i += 2;
    qint64 fraction = 0;
    if (i < text.size() && text[i] == '.') {
        const qsizetype fractionDigits = readDigits(text, ++i, 3, fraction);
        if (fractionDigits == 0)
            return std::nullopt;
        i += fractionDigits;
        for (qsizetype scale = fractionDigits; scale < 3; ++scale)
            fraction *= 10;
    }
    if (i >= text.size() || text[i] != close)
        return std::nullopt;
    return TimeTag{(minutes * 60 + seconds) * 1000 + fraction, i + 1 - at};
}

struct HeaderTag {
    QByteArrayView key;
    QByteArrayView value;
    qsizetype length = 0;
};

// A header tag at `at`: "[", a key of ASCII letters, ":", anything up to "]".
std::optional<HeaderTag> readHeaderTag(QByteArrayView text, qsizetype at)
{
    qsizetype colon = at + 1;
    while (colon < text.size() && ((text[colon] | 0x20) >= 'a' && (text[colon] | 0x20) <= 'z'))
        ++colon;
    const qsizetype close = text.indexOf(']', colon);
    if (colon == at + 1 || colon >= text.size() || text[colon] != ':' || close < 0)
        return std::nullopt;
    return HeaderTag{text.sliced(at + 1, colon - at - 1), text.sliced(colon + 1, close - colon - 1),
                     close + 1 - at};
}

// The milliseconds of an [offset:…] value ("+500", "-250", "300"); none when it is not a number.
std::optional<qint64> offsetValue(QByteArrayView value)
{
    value = value.trimmed();
    const bool negative = value.startsWith('-');
    if (negative || value.startsWith('+'))
        value = value.sliced(1);
    qint64 ms = 0;
    if (value.isEmpty() || readDigits(value, 0, maxOffsetDigits, ms) != value.size())
        return std::nullopt;
    return negative ? -ms : ms;
}

// Reads the lines of a lyric into entries in the order of the text.
class TimelineReader {
public:
    std::vector<LyricEntry> read(QByteArrayView lyric);

private:
    void readLine(QByteArrayView line);
    // Reads the tag at `at` into the line; false when it is not a tag (the "[" or "<" is text then).
    bool readTag(QByteArrayView line, qsizetype &at);
    void endLine();
    void applyOffset();

    std::vector<LyricEntry> m_entries;
    qsizetype m_tags = 0;
    qint64 m_offset = 0;
    // The line being read: its time tags, its text and words so far, and whether anything but tags came.
    std::vector<qint64> m_times;
    QByteArray m_text;
    std::vector<LyricWord> m_words;
    bool m_started = false;
};

std::vector<LyricEntry> TimelineReader::read(QByteArrayView lyric)
{
    for (qsizetype at = 0; at < lyric.size() && m_tags < LyricTimeline::maxTags;) {
        qsizetype end = at;
        while (end < lyric.size() && lyric[end] != '\n' && lyric[end] != '\r')
            ++end;
        readLine(lyric.sliced(at, end - at));
        at = end + 1;
    }
    applyOffset();
    return std::move(m_entries);
}

void TimelineReader::readLine(QByteArrayView line)
{
    for (qsizetype at = 0; at < line.size() && m_tags < LyricTimeline::maxTags;) {
        if ((line[at] == '[' || line[at] == '<') && readTag(line, at))
            continue;
        qsizetype end = at + 1;
        while (end < line.size() && line[end] != '[' && line[end] != '<')
            ++end;
        m_text += line.sliced(at, end - at);
        m_started = true;
        at = end;
    }
    endLine();
}

bool TimelineReader::readTag(QByteArrayView line, qsizetype &at)
{
    const bool wordTag = line[at] == '<';
    if (const std::optional<TimeTag> time = readTimeTag(line, at, wordTag ? '>' : ']')) {
        ++m_tags;
        at += time->length;
        if (wordTag) {
            m_words.push_back({time->ms, m_text.size()});
            m_started = true;
            return true;
        }
        if (m_started)
            endLine();
        m_times.push_back(time->ms);
        return true;
    }
    // A header tag only stands at the start of a line; later, "[ar:…]" is part of what is sung.
    if (wordTag || m_started || !m_times.empty())
        return false;
    const std::optional<HeaderTag> header = readHeaderTag(line, at);
    if (!header)
        return false;
    if (header->key.compare("offset", Qt::CaseInsensitive) == 0)
        m_offset = offsetValue(header->value).value_or(m_offset);
    at += header->length;
    return true;
}

void TimelineReader::endLine()
{
    for (const qint64 time : m_times) {
        LyricEntry entry{time, std::nullopt, m_text, m_words};
        for (LyricWord &word : entry.words)
            word.timeMs += time - m_times.front();
        m_entries.push_back(std::move(entry));
    }
    m_times.clear();
    m_text = QByteArray();
    m_words.clear();
    m_started = false;
}

// The LRC convention: a positive offset makes every line come that much sooner.
void TimelineReader::applyOffset()
{
    for (LyricEntry &entry : m_entries) {
        entry.timeMs -= m_offset;
        for (LyricWord &word : entry.words)
            word.timeMs -= m_offset;
    }
}

bool startsBefore(qint64 positionMs, const LyricEntry &entry)
{
    return positionMs < entry.timeMs;
}

} // namespace

LyricTimeline::LyricTimeline(std::vector<LyricEntry> entries)
    : m_entries(std::move(entries))
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const LyricEntry &a, const LyricEntry &b) { return a.timeMs < b.timeMs; });
    std::optional<qint64> next;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry != m_entries.rbegin() && std::prev(entry)->timeMs > entry->timeMs)
            next = std::prev(entry)->timeMs;
        entry->nextTimeMs = next;
    }
}

LyricTimeline LyricTimeline::parse(QByteArrayView lyric)
{
    return LyricTimeline(TimelineReader().read(lyric));
}

const LyricEntry *LyricTimeline::entryAt(qint64 positionMs) const
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), positionMs, startsBefore);
    return after == m_entries.begin() ? nullptr : &*std::prev(after);
}

std::optional<qint64> LyricTimeline::nextTimeAfter(qint64 positionMs) const
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), positionMs, startsBefore);
    return after == m_entries.end() ? std::nullopt : std::optional<qint64>(after->timeMs);
}
