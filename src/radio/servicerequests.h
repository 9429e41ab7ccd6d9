#pragma once

#include "radio/songanswer.h"

#include <QByteArray>

#include <functional>

class HttpRequest;
class QObject;
class UrlReader;

// How a service request ended. A request counts as failed when no answer came, when the answer has an
// error status, or when it is an HTML page (a login or error page served in place of the service's JSON):
// its fields are then all empty.
struct ServiceOutcome {
    // The HTTP status of the answer; 0 when none came.
    int status = 0;
    bool usable = false;
};

// The fields of one song of a playlist answer, all from the same song item. The song change takes them all,
// or none when the song is not playable, so the song on screen never mixes fields of two answers.
struct PlaylistSong : SongFields {
    ServiceOutcome outcome;

    // A usable answer with an audio address the player may open (http or https).
    bool isPlayable() const;
};

// A lyrics answer: the whole answer as received, and its lyric decoded (LRC text with real line breaks).
struct LyricsAnswer {
    QByteArray answer;
    QByteArray text;
};

// The requests to the radio service, each through the global request object, which carries one request at
// a time: open("GET", url, async), send(), then the whole answer as text once it is in. Each returns at
// once; its routine runs later from the event loop, after the fields are set, unless `context` has gone
// by then. A new request on the request object before the routine has run drops the earlier one, and its
// routine never runs: callers keep their requests in one chain.

// Asks for the description of `channelId` and hands over its name.
void fetchChannelInfo(HttpRequest &api, QObject *context, const QByteArray &channelId,
                      std::function<void(const QByteArray &name)> done);
// Asks for a playlist of `channelId` and hands over its first song.
void fetchPlaylist(HttpRequest &api, QObject *context, const QByteArray &channelId,
                   std::function<void(const PlaylistSong &song)> done);
// Asks for the lyrics of the song `sid`/`ssid`.
void fetchLyrics(HttpRequest &api, QObject *context, const QByteArray &sid, const QByteArray &ssid,
                 std::function<void(const LyricsAnswer &lyrics)> done);
// Reads the album page of `songAlbum` on the music site with `reader` and hands over the channel id it
// links to (empty when there is none, or the album is not a page of that site).
void fetchAlbumChannelId(const QByteArray &songAlbum, UrlReader &reader, std::function<void(const QByteArray &id)> done);
