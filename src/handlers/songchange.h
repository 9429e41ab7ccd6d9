#pragma once

#include <QByteArray>

#include <functional>

struct MainControls;
struct Session;

// The song-related handlers. Whatever asks the radio service runs as a chain of steps on the event loop
// (see SongFlow): a handler returns at once, and its steps run in their order as the answers come in.

// Connects the channel list and the similar-songs button to their handlers, and the retry timer to a new
// attempt.
void wireSongHandlers(Session &session);

// Item selected in the channel list: sets the channel and plays its first song (separators only tidy up).
void chooseChannel(Session &session, int index);
// Steps of a running chain: asks for a playlist of the current channel and changes to its first song;
// `done` runs after the song change's last step. When the answer is no use, the song that plays (if any)
// plays on, the failure is told (see failurenotice.h) and a new attempt follows after the backoff's wait.
void fetchPlaylistAndPlay(Session &session, std::function<void()> done);
// Shows a song's title, artist and bit rate in the labels, the window title and the desktop lyrics.
void showSongTexts(Session &session, const QByteArray &title, const QByteArray &artist,
                   const QByteArray &kbps);
// True for an album path that is a page of the music site (it holds "subject").
bool isAlbumPage(const QByteArray &album);
// The cover's hand pointer and the similar-songs button, shown for a song whose album path is an album
// page (it holds "subject"); true then.
bool showAlbumLinks(MainControls &c, const QByteArray &album);
// Steps of a running chain: asks for the lyrics of the current song, then starts the playback tick.
void fetchLyricsAndTick(Session &session, std::function<void()> then);
// The playback tick (the timer `times`, every 500 ms while a song runs). A song change stops it before
// the new song starts, until that song's lyrics are in: the tick would look the new song's seconds up in
// the last song's lyrics.
void startPlaybackTick(MainControls &c);
void stopPlaybackTick(MainControls &c);
// The cover: cleared, then read without waiting (connect 5 s, total 10 s); the picture appears when it
// arrives. A newer read replaces this one, so a late picture never lands on the wrong song.
void showCover(Session &session, const QByteArray &pictureUrl);
// The player takes the audio address, then the volume slider's value; the time label and progress bar
// start from nothing played.
void startSong(Session &session, const QByteArray &url);
// The cover click: opens the album page of the playing song in the browser.
void openAlbumPage(Session &session);
// The similar-songs click: switches to the channel the album page of the song shown links to.
void playSimilarSongs(Session &session);
// The title click: copies title and artist to the clipboard and says so for a second.
void copySongInfo(Session &session);
