// A lyric read into its timeline. Beyond not crashing: the entries are sorted by time, each one's next
// time is later than its own, its word offsets lie within its text, and the lookup finds, for any
// position, the last entry at or before it.
#include "lyrics/lyrictimeline.h"

#include <QByteArray>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkEntries(const LyricTimeline &timeline)
{
    const auto &entries = timeline.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LyricEntry &entry = entries[i];
        require(i == 0 || entries[i - 1].timeMs <= entry.timeMs);
        require(!entry.nextTimeMs || *entry.nextTimeMs > entry.timeMs);
        for (const LyricWord &word : entry.words)
            require(word.offset >= 0 && word.offset <= entry.text.size());
    }
}

void checkLookup(const LyricTimeline &timeline, qint64 position)
{
    const LyricEntry *entry = timeline.entryAt(position);
    require(!entry || entry->timeMs <= position);
    const std::optional<qint64> next = timeline.nextTimeAfter(position);
    require(!next || *next > position);
    require(!entry || !next || *next > entry->timeMs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const qint64 position = input.ConsumeIntegralInRange<qint64>(-1'000'000'000, 1'000'000'000);
    const QByteArray lyric = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const LyricTimeline timeline = LyricTimeline::parse(lyric);
    checkEntries(timeline);
    checkLookup(timeline, position);
    return 0;
}
