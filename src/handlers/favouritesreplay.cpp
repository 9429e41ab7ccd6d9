#include "handlers/favouritesreplay.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "platform/toolkit/widgets/reportlist.h"
#include "radio/channeltable.h"
#include "radio/servicerequests.h"
#include "handlers/songchange.h"
#include "handlers/songflow.h"
#include "handlers/userchoices.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace {

// The columns of a favourites row.
enum Column { Title, Artist, Url, Picture, Sid, Ssid, Kbps, Album, ColumnCount };
using FavouriteRow = std::array<QByteArray, ColumnCount>;

FavouriteRow readRow(const ReportList &list, int row)
{
    FavouriteRow cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells[column] = list.cellText(row, column);
    return cells;
}

void takeSongFields(Globals &g, const FavouriteRow &song)
{
    g.songTitle = song[Title];
    g.songArtist = song[Artist];
    g.songUrl = song[Url];
    g.songPicture = song[Picture];
    g.songAlbum = song[Album];
    g.songSid = song[Sid];
    g.songSsid = song[Ssid];
    g.songKbps = song[Kbps];
}

// Only a song with an album page asks for its lyrics, and its tick waits for them as at any song change.
// Another keeps the last song's lyrics on purpose, and its tick must run: a failed attempt before may have
// stopped it, and without it the song's end would never be noticed.
void followWithTheTick(MainControls &c, const QByteArray &album)
{
    if (isAlbumPage(album))
        stopPlaybackTick(c);
    else if (!c.playbackTimer->isActive())
        startPlaybackTick(c);
}

} // namespace

void playFavourite(Session &session)
{
    const ReportList &list = *session.controls.favouritesList;
    // The row is read at the double click; its steps run when no other song change is on its way.
    // A double click beside the rows with none selected has no song to play.
    if (list.currentRow() < 0)
        return;
    const FavouriteRow song = readRow(list, list.currentRow());
    session.flow.chains().startWhenFree([&session, song](auto finish) {
        Globals &g = session.globals;
        MainControls &c = session.controls;
        // The plain heart keeps its state; the red one lies on top of it.
        c.unfavouriteButton->show();
        showSongTexts(session, song[Title], song[Artist], song[Kbps]);
        showCover(session, song[Picture]);
        takeSongFields(g, song);
        followWithTheTick(c, song[Album]);
        startSong(session, song[Url]);
        c.window->setFixedSize(narrowWidth, c.window->height());

        g.channelId = defaultChannelId;
        fetchChannelInfo(*g.apiRequest, c.window, g.channelId, [&session, finish](const QByteArray &name) {
            session.globals.channelName = name;
            MainControls &controls = session.controls;
            showChannel(session, channelTable()[0].caption);
            if (!showAlbumLinks(controls, session.globals.songAlbum)) {
                finish();
                return;
            }
            fetchLyricsAndTick(session, finish);
        });
    });
}
