#pragma once

struct Globals;
struct LyricsAnswer;
struct Session;

// Keeps a song's lyrics answer for the lyric step: the whole answer, its lyric, and the lyric's timeline,
// read here once.
void storeLyrics(Globals &globals, const LyricsAnswer &lyrics);

// The lyric step while the song plays, `position` seconds into it: the line with the latest time at or
// before it (with the lyric offset) goes to the lyric label and the desktop lyrics, whose sweep follows
// it, and the line timer is set to the next line's time, so that it comes on time between two ticks. A line without text, or a position before the first
// line, leaves them as they are. An answer without any "[" shows "暂无歌词" or "当前歌词不支持滚动" instead,
// and an empty answer, or the service's "no match" answer, changes nothing.
void lyricTick(Session &session, double position);

// The lyrics button: shows the desktop lyrics when hidden, hides them when shown.
void toggleDesktopLyrics(Session &session);

// Connects the lyrics button, the settings panel's apply button and the lyric line timer.
void wireLyricsHandlers(Session &session);
