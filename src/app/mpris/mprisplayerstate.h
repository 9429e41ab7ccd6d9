#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantMap>

#include <functional>

// The song the desktop's media controls show.
struct MprisTrack {
    QByteArray title;
    QByteArray artist;
    QByteArray album;
    QByteArray coverUrl;
    // LRC text with real line breaks; empty when the song has no lyrics.
    QByteArray lyrics;
};

// What the media controls read from the program and what they may ask of it. Each request runs the same
// handler as the window's control for it.
struct MprisHost {
    // The player's own state code, which tells whether the song's length is known.
    std::function<int()> playState;
    // "Playing", "Paused" or "Stopped", as the window's buttons show it.
    std::function<QString()> playbackStatus;
    std::function<double()> positionSeconds;
    std::function<double()> durationSeconds;
    // The volume slider's position, 1 to 100.
    std::function<int()> volume;
    std::function<void(int)> setVolume;
    std::function<void()> playPause;
    std::function<void()> play;
    std::function<void()> pause;
    std::function<void()> next;
    std::function<void()> raise;
    std::function<void()> quit;
};

// The most lyric text the desktop is given: an applet shows lyrics of a few KiB, while every change sends
// the whole text to every listener on the bus.
inline constexpr qsizetype maxDesktopLyricsBytes = 256 * 1024;

// True in the states where the player has the current song's stream loaded (2, 3 and 6). While a new song
// opens (9) the player still reports the length of the stream before it.
bool streamIsLoaded(int playState);

// Seconds as the microseconds MPRIS counts in; 0 for a time that is unknown, negative or too large.
qlonglong microseconds(double seconds);

// The xesam/mpris metadata of the trackNumber-th song this process played (0: none yet, which gives the
// NoTrack id alone), without its length. The cover is given only as an http(s) address, since the desktop
// opens it itself.
QVariantMap trackMetadata(const MprisTrack &track, quint64 trackNumber);

// The decoded lyric of a lyric answer as LRC text with "\n" line breaks; empty when the song has no lyrics
// ("暂无歌词") or when they are longer than maxDesktopLyricsBytes.
QByteArray desktopLyrics(QByteArrayView lyric);

// The slider's 1..100 as 0.0..1.0, and back, rounded and kept within the slider's range.
double volumeFromSlider(int position);
int sliderFromVolume(double volume);
