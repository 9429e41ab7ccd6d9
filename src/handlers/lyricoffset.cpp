/*
 * Steps, checks and applies the single lyric offset, and words it for the hint label.
 */
#include "handlers/lyricoffset.h"

#include "state/globals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

qint64 steppedLyricOffset(qint64 offsetMs, int steps)
{
    // A damaged offset restarts from 0 before stepping; 29,500 plus two steps gives 30,500, which
    // is clamped to 30,000.
    return std::clamp(validLyricOffset(offsetMs) + steps * lyricOffsetStepMs, -largestLyricOffsetMs,
                      largestLyricOffsetMs);
}

qint64 validLyricOffset(qint64 offsetMs)
{
    // Example: 1,250 is not a whole step and -31,000 is out of range, so both read 0.
    const bool valid = offsetMs % lyricOffsetStepMs == 0 && std::abs(offsetMs) <= largestLyricOffsetMs;
    return valid ? offsetMs : 0;
}

qint64 lyricTimeAt(const Globals &globals, double position)
{
    // Clamped far beyond any song, so the conversion stays defined for a broken position.
    const qint64 songMs =
        std::isfinite(position) && position > 0 ? static_cast<qint64>(std::min(position, 1e9) * 1000) : 0;
    // Subtracting makes a positive offset show lines later: 10 s into the song with a 500 ms
    // offset reads lyric time 9,500.
    return songMs - globals.lyricsOffsetMs;
}

QString lyricOffsetNote(qint64 offsetMs)
{
    if (offsetMs == 0)
        return QStringLiteral("歌词偏移：无");
    const QString seconds = QString::number(std::abs(offsetMs) / 1000.0, 'f', 1);
    return offsetMs < 0 ? QStringLiteral("歌词偏移：提前%1秒").arg(seconds)
                        : QStringLiteral("歌词偏移：延后%1秒").arg(seconds);
}
