#pragma once

#include "state/globals.h"

#include <QByteArray>

// The album title of the song playing. A replayed favourite carries none; songInfo still describes the
// last playlist song then.
inline QByteArray playingAlbumTitle(const Globals &g)
{
    return g.songInfo[songInfoTitle] == g.songTitle ? g.songInfo[songInfoAlbumTitle] : QByteArray();
}
