/*
 * Handles the channel list, the similar-songs click and song changes. chooseChannel and
 * playSimilarSongs queue a chain on the flow's ChainQueue that fetches channel info and then calls
 * fetchPlaylistAndPlay. That call either hands a playable song to changeSong or schedules a retry,
 * whose routine queues the playlist fetch again. changeSong fills the song globals, updates the
 * labels, buttons and cover, stops the tick, opens the stream and asks for lyrics. The chain's
 * finish callback is passed down to the step where the lyrics arrive or a retry is scheduled.
 */
#include "handlers/songchange.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/widgets/desktopservices.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "platform/toolkit/widgets/reportlist.h"
#include "handlers/favourites.h"
#include "radio/channeltable.h"
#include "radio/servicehosts.h"
#include "radio/servicerequests.h"
#include "handlers/hint.h"
#include "handlers/lyrictick.h"
#include "handlers/playbackcontrol.h"
#include "handlers/userchoices.h"
#include "handlers/songflow.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

// Half a second between playback ticks; stopPlaybackTick sets the period to 0 instead.
constexpr int playbackTickMs = 500;
// Used for both pauses in playSimilarSongs: one before asking for channel info, and one before
// fetching the playlist.
constexpr int similarSongsPauseMs = 100;
// Stored in playStateText on each song change; openAlbumPage acts only while it holds this text.
const QByteArray playingText = "正在播放";

QString text(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8);
}

void showSongButtons(MainControls &c, const QByteArray &playlistAlbum)
{
    // The heart's state comes from the title now in the label, so showSongTexts must run before
    // this.
    if (showAlbumLinks(c, playlistAlbum))
        showFavouriteHeart(c, isFavouriteTitle(*c.favouritesList, c.titleLabel->text().toUtf8()));
}

// Order matters: texts, buttons, cover, tick stopped, stream opened, then lyrics. done goes to the
// lyrics fetch, so the chain stays busy until the lyrics are in.
void changeSong(Session &session, const PlaylistSong &song, std::function<void()> done)
{
    Globals &g = session.globals;
    MainControls &c = session.controls;
    g.songSid = song.sid;
    g.songSsid = song.ssid;
    g.songKbps = song.kbps;
    g.playlistAlbum = song.album;
    // copySongInfo reads title and artist back from this through songInfoTitle and songInfoArtist.
    g.songInfo = {song.picture, song.albumTitle, song.picture, song.artist, song.url, song.title};
    g.songTitle = song.title;
    g.songArtist = song.artist;
    g.songUrl = song.url;
    g.songPicture = song.picture;
    g.songAlbum = g.playlistAlbum;
    g.playStateText = playingText;

    showSongTexts(session, song.title, song.artist, g.songKbps);
    // With the texts, not after the lyrics, which may take a while: a heart clicked meanwhile acts on the
    // title shown.
    showSongButtons(c, g.playlistAlbum);
    showCover(session, song.picture);
    stopPlaybackTick(c);
    startSong(session, song.url);
    fetchLyricsAndTick(session, std::move(done));
}

// Runs `step` after the similar-songs click's short pause; dropped with the window.
void afterPause(Session &session, std::function<void()> step)
{
    QTimer::singleShot(similarSongsPauseMs, session.controls.window, std::move(step));
}

} // namespace

void wireSongHandlers(Session &session)
{
    MainControls &c = session.controls;
    // activated fires on every user choice, including choosing the item already selected.
    QObject::connect(c.channelList, &QComboBox::activated, c.window,
                     [&session](int index) { chooseChannel(session, index); });
    QObject::connect(c.similarButton, &QToolButton::clicked, c.window,
                     [&session] { playSimilarSongs(session); });
    // Runs when the countdown finishes. It fetches the playlist of whatever channelId holds then,
    // and uses startIfFree where the click handlers use startWhenFree.
    session.flow.setRetryRoutine([&session] {
        session.flow.chains().startIfFree([&session](auto finish) { fetchPlaylistAndPlay(session, finish); });
    });
}

void chooseChannel(Session &session, int index)
{
    MainControls &c = session.controls;
    // Hidden before the index is checked, so choosing a separator still closes the list.
    c.volumeSlider->hide();
    c.channelList->hide();
    c.channelLabel->show();
    // Out-of-range indexes and entries without an id stop here, and no chain is queued.
    if (index < 0 || index >= channelCount || !channelTable()[index].id)
        return;
    // channelId is set only when this chain's turn comes, so a queued click never changes it while
    // an earlier chain's steps still read it.
    session.flow.chains().startWhenFree([&session, index](auto finish) {
        Globals &g = session.globals;
        g.channelId = channelTable()[index].id;
        fetchChannelInfo(*g.apiRequest, session.controls.window, g.channelId,
                         [&session, index, finish](const QByteArray &name) {
                             session.globals.channelName = name;
                             // Entry 0 shows its table caption; every other entry shows the name
                             // the service returned.
                             showChannel(session, index == 0 ? QByteArray(channelTable()[0].caption) : name);
                             fetchPlaylistAndPlay(session, finish);
                         });
    });
}

void fetchPlaylistAndPlay(Session &session, std::function<void()> done)
{
    Globals &g = session.globals;
    fetchPlaylist(*g.apiRequest, session.controls.window, g.channelId, [&session, done](const PlaylistSong &song) {
        if (song.isPlayable()) {
            changeSong(session, song, done);
            return;
        }
        // A song still playing from its buffer plays on until the next one can replace it.
        session.flow.scheduleRetry(playlistFailureReason(song.outcome), song.outcome.status);
        // done still runs, so the chain ends now; the next attempt comes from the countdown's
        // routine.
        done();
    });
}

void showSongTexts(Session &session, const QByteArray &title, const QByteArray &artist,
                   const QByteArray &kbps)
{
    MainControls &c = session.controls;
    // For example, title "A" and artist "B" give "A - B" for the lyric label, window title and
    // desktop lyrics; a bit rate of "128" shows as "128Kbps".
    const QByteArray titleAndArtist = title + " - " + artist;
    c.titleLabel->setText(text(title));
    c.lyricLabel->setText(text(titleAndArtist));
    c.bitRateLabel->setText(text(kbps + "Kbps"));
    c.window->setWindowTitle(text(titleAndArtist));
    session.lyricsWindow.setText(titleAndArtist);
}

bool isAlbumPage(const QByteArray &album)
{
    // An occurrence anywhere in the path counts.
    return album.contains("subject");
}

bool showAlbumLinks(MainControls &c, const QByteArray &album)
{
    const bool albumPage = isAlbumPage(album);
    c.cover->setCursor(albumPage ? Qt::PointingHandCursor : Qt::ArrowCursor);
    c.similarButton->setVisible(albumPage);
    return albumPage;
}

void startSong(Session &session, const QByteArray &url)
{
    MediaPlayer &player = *session.globals.player;
    player.open(url);
    // The slider's value is handed to the player as decimal text.
    player.setVolume(QByteArray::number(session.controls.volumeSlider->value()));
    // The tick that shows the new song's time may wait for its lyrics: until then the clock is the new
    // song's, not the last one's.
    clearProgress(session.controls);
    // Bumps the song number and ends any failure, so clicks queued on the old song are dropped
    // from now on.
    session.flow.songStarted();
}

void startPlaybackTick(MainControls &c)
{
    DesktopServices::setTimerPeriod(c.playbackTimer, playbackTickMs);
}

void stopPlaybackTick(MainControls &c)
{
    DesktopServices::setTimerPeriod(c.playbackTimer, 0);
}

void fetchLyricsAndTick(Session &session, std::function<void()> then)
{
    Globals &g = session.globals;
    fetchLyrics(*g.apiRequest, session.controls.window, g.songSid, g.songSsid,
                [&session, then](const LyricsAnswer &lyrics) {
        // Lyrics are stored before lyricsChanged is emitted and before the tick starts, so both
        // read the new song's lyrics.
        storeLyrics(session.globals, lyrics);
        session.flow.lyricsArrived();
        startPlaybackTick(session.controls);
        // In a song change, then is the chain's finish.
        then();
    });
}

void showCover(Session &session, const QByteArray &pictureUrl)
{
    PictureBox *cover = session.controls.cover;
    // Cleared first, so the last song's cover is not shown beside the new texts while the picture
    // loads.
    cover->setPictureBytes({});
    session.flow.coverReader().read(pictureUrl,
                                    [cover](const QByteArray &bytes) { cover->setPictureBytes(bytes); });
}

void openAlbumPage(Session &session)
{
    const Globals &g = session.globals;
    // Acts only after a song change has set the playing text, and only for an album page.
    if (g.playStateText == playingText && isAlbumPage(g.songAlbum))
        DesktopServices::openUrl(albumPageUrl(g.songAlbum));
}

void playSimilarSongs(Session &session)
{
    // The click acts on the song it was made on, whose album and artist are taken now; when another song
    // has replaced that one by the time the click's turn comes, the click is dropped.
    const quint64 song = session.flow.songNumber();
    const QByteArray album = session.globals.songAlbum;
    const QByteArray artist = session.globals.songArtist;
    // Without an album page there is no channel to switch to, so no chain is queued.
    if (!isAlbumPage(album))
        return;
    session.flow.chains().startWhenFree([&session, song, album, artist](auto finish) {
        if (session.flow.songNumber() != song) {
            // finish runs even for a dropped click, so the queue moves on.
            finish();
            return;
        }
        fetchAlbumChannelId(
            album, session.flow.albumReader(), [&session, artist, finish](const QByteArray &id) {
                // The pause returns at once; the rest of the chain runs from the event loop.
                afterPause(session, [&session, id, artist, finish] {
                    Globals &g = session.globals;
                    g.channelId = id;
                    fetchChannelInfo(*g.apiRequest, session.controls.window, g.channelId,
                                     [&session, artist, finish](const QByteArray &name) {
                        session.globals.channelName = name;
                        afterPause(session, [&session, artist, finish] {
                            // The channel label shows the artist captured at click time rather
                            // than the returned channel name, unlike chooseChannel.
                            showChannel(session, artist);
                            fetchPlaylistAndPlay(session, finish);
                        });
                    });
                });
            });
    });
}
void copySongInfo(Session &session)
{
    const Globals &g = session.globals;
    // For example, title "A" and artist "B" are copied as "A B".
    DesktopServices::setClipboardText(g.songInfo[songInfoTitle] + " " + g.songInfo[songInfoArtist]);
    showNote(session.controls, QStringLiteral("歌曲信息已复制"));
}
