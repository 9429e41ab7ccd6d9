#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Readers of the radio service's answers. Each parses the answer as JSON and takes its values by key, so
// the service's key order, its whitespace and its escapes do not matter. An answer that is not JSON (an
// HTML page, a cut-off or garbled body, nesting deeper than the JSON reader allows) is read instead the
// way the client always read answers: each value cut between the marker of its key and the marker of the
// key the service writes next, with its string escapes decoded. Texts are UTF-8; a missing value is empty.

// One song of a playlist answer, every field from the same song item.
struct SongFields {
    QByteArray albumTitle;
    QByteArray title;
    QByteArray artist;
    QByteArray url;
    QByteArray picture;
    QByteArray sid;
    QByteArray ssid;
    QByteArray kbps;
    QByteArray album;

    bool operator==(const SongFields &) const = default;
};

// The first item of the answer's "song" array whose "url" is an http(s) address; all empty when there is
// none. A number value (a kbps of 128) is given as its decimal text.
SongFields readPlaylistSong(QByteArrayView answer);

// The channel's name in a channel description answer ("name" of the first of data → channels).
QByteArray readChannelName(QByteArrayView answer);

// The lyric of a lyrics answer ("lyric"), decoded: LRC text with real line breaks.
QByteArray readLyric(QByteArrayView answer);
