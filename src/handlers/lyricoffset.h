#pragma once

#include <QString>
#include <QtGlobal>

struct Globals;

// The lyric offset: how much later (positive) or earlier (negative) than their tags every line comes, in
// the label, in the desktop lyrics and in the sweep alike. One value for every song.

inline constexpr qint64 lyricOffsetStepMs = 500;
inline constexpr qint64 largestLyricOffsetMs = 30'000;

// `offsetMs` moved by `steps` steps, held within ±largestLyricOffsetMs.
qint64 steppedLyricOffset(qint64 offsetMs, int steps);
// An offset read back from a file: a whole number of steps within the range, or 0 for anything else.
qint64 validLyricOffset(qint64 offsetMs);
// The time in the lyric, in milliseconds, `position` seconds into the song (a position that is not a
// number reads 0).
qint64 lyricTimeAt(const Globals &globals, double position);
// The offset as the hint label tells it: 歌词偏移：提前1.5秒, 歌词偏移：延后0.5秒, 歌词偏移：无.
QString lyricOffsetNote(qint64 offsetMs);
