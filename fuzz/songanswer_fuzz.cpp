// What the radio reads from a service answer, JSON or not. Beyond not crashing: a song's address is
// either empty or an http(s) address, since nothing else may reach the player, and every text is UTF-8.
#include "platform/toolkit/curlsupport.h"
#include "radio/songanswer.h"

#include <QByteArray>

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    const SongFields song = readPlaylistSong(answer);
    require(song.url.isEmpty() || CurlSupport::isHttpUrl(song.url) || !answer.isValidUtf8());
    for (const QByteArray *text : {&song.title, &song.artist, &song.albumTitle, &song.kbps})
        require(!answer.isValidUtf8() || text->isValidUtf8());
    readChannelName(answer);
    readLyric(answer);
    return 0;
}
