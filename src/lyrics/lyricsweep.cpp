#include "lyrics/lyricsweep.h"

#include <algorithm>

namespace {

// The share on the way from `from` to `to`, which lies later.
qreal between(const SweepMark &from, const SweepMark &to, qint64 positionMs)
{
    const qreal progress = qreal(positionMs - from.timeMs) / qreal(to.timeMs - from.timeMs);
    return from.share + (to.share - from.share) * progress;
}

} // namespace

qreal sweepPercent(qint64 lineMs, std::optional<qint64> nextLineMs, std::span<const SweepMark> words,
                   qint64 positionMs)
{
    if (positionMs < lineMs)
        return 0;
    const qint64 fillEnd =
        lineMs + std::clamp<qint64>(nextLineMs.value_or(lineMs + longestFillMs) - lineMs, 0, longestFillMs);
    // The fill passes through the line's start, each word's start and the end of the line's fill; a
    // word never starts before the one before it, nor at a share to the left of it.
    SweepMark reached{lineMs, 0};
    for (std::size_t i = 0; i <= words.size(); ++i) {
        const SweepMark next = i < words.size() ? SweepMark{std::max(words[i].timeMs, reached.timeMs),
                                                            std::clamp(words[i].share, reached.share, 1.0)}
                                                : SweepMark{std::max(fillEnd, reached.timeMs), 1.0};
        if (positionMs < next.timeMs)
            return 100 * between(reached, next, positionMs);
        reached = next;
    }
    return 100;
}
