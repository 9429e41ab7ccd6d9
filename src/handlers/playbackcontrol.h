#pragma once

struct MainControls;
struct Session;

// Connects pause, resume, next song, the volume button and slider, the hint timer and the playback timer.
void wirePlaybackHandlers(Session &session);

// Pauses the song the player holds.
void pausePlayback(Session &session);
// Goes on with the song the player holds; with none (at start, after a failure or a song's end) starts the
// current channel as playNextSong does, unless a song has come by the time the click's turn comes.
void resumePlayback(Session &session);
void playNextSong(Session &session);
// The time label and progress bar of a song not played yet: "00:00 | 00:00" and an empty bar.
void clearProgress(MainControls &c);
// The volume slider moved: the player takes the new volume and the hint shows it.
void changeVolume(Session &session);
// The hint timer's tick: the volume text comes back and the timer stops.
void restoreVolumeHint(Session &session);
// The playback timer's tick: time label, progress bar and lyric while playing (no lyric while the radio
// fails: the failure's message holds the line); the next song once the player has stopped.
void playbackTick(Session &session);
