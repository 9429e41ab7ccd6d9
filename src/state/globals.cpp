/*
 * Empties the program-wide texts; the player, the request object and lyricsOffsetMs are left as
 * they are.
 */
#include "state/globals.h"

void Globals::clearTexts()
{
    for (QByteArray *text : {&playStateText, &songAlbum, &channelId, &channelName, &songSid, &songSsid,
                             &songKbps, &playlistAlbum, &songTitle, &songArtist, &songUrl, &songPicture,
                             &lyricsAnswer, &lyricsText, &lyricsShownFlag})
        text->clear();
    songInfo = {};
    lyricsTimeline = {};
}
