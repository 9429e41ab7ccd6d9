/*
 * Builds the bridge between the main window and the desktop's media controls: hostFor turns the
 * window's session and controls into the MprisHost callbacks, and attachMediaControls creates the
 * MprisService with that host and connects the window's song, lyrics, volume, play-state and
 * activity changes to it. The callbacks hold references to the window, its globals and its
 * controls, so the service is parented to the window and must not outlive it. Play, pause and next
 * requests click the window's own buttons, so a play or pause does something only when the
 * matching button is showing.
 */
#include "app/mediacontrols.h"

#include "app/buttonpair.h"
#include "state/globals.h"
#include "app/desktop/playingalbum.h"
#include "app/mainwindow.h"
#include "app/mpris/mprisservice.h"
#include "app/sessionbus.h"
#include "handlers/songflow.h"

#include <QSlider>
#include <QToolButton>

namespace {

MprisTrack currentTrack(const Globals &g)
{
    // The lyrics field is left empty here; the service gets lyrics separately through setLyrics
    // when lyricsChanged fires.
    return {g.songTitle, g.songArtist, playingAlbumTitle(g), g.songPicture, QByteArray()};
}

// Clicks `wanted` only when it is the one of its pair that shows.
void clickIfShowing(QToolButton *wanted)
{
    if (!wanted->isHidden())
        wanted->click();
}

// Every lambda captures a reference, not a copy, so each call reads the live player and slider,
// and the host is valid only while the window exists.
MprisHost hostFor(MainWindow &window)
{
    Globals &g = window.session().globals;
    const MainControls &c = window.controls();
    MprisHost host;
    host.playState = [&g] { return g.player->playState(); };
    host.playbackStatus = [&window] { return playbackStatusOf(window.session().flow.activity().activity()); };
    host.positionSeconds = [&g] { return g.player->position(); };
    host.durationSeconds = [&g] { return g.player->duration(); };
    host.volume = [&c] { return c.volumeSlider->value(); };
    host.setVolume = [&c](int volume) { c.volumeSlider->setValue(volume); };
    // The pause and resume buttons are a pair, and clickShowing is given both, while play and
    // pause below each click only their own button.
    host.playPause = [&c] { clickShowing(c.pauseButton, c.resumeButton); };
    host.play = [&c] { clickIfShowing(c.resumeButton); };
    host.pause = [&c] { clickIfShowing(c.pauseButton); };
    host.next = [&c] { c.nextButton->click(); };
    host.raise = [&window] { window.bringToFront(); };
    host.quit = [&window] { window.close(); };
    return host;
}

} // namespace

// Stopped, Failing and Retrying break out of the switch to the return below, as does any value the
// switch does not list, so all of them report "Stopped".
QString playbackStatusOf(PlayerActivity::Activity activity)
{
    switch (activity) {
    case PlayerActivity::Activity::Playing:
        return QStringLiteral("Playing");
    case PlayerActivity::Activity::Paused:
        return QStringLiteral("Paused");
    case PlayerActivity::Activity::Stopped:
    case PlayerActivity::Activity::Failing:
    case PlayerActivity::Activity::Retrying:
        break;
    }
    return QStringLiteral("Stopped");
}

MprisService *attachMediaControls(MainWindow &window)
{
    // Without a session bus no service is created, so the caller's only sign is the null result.
    if (!sessionBusExists())
        return nullptr;
    auto *service = new MprisService(hostFor(window), &window);
    // A service that cannot attach is deleted at once, and the caller gets the same null as when
    // there is no bus.
    if (!service->attach()) {
        delete service;
        return nullptr;
    }
    Session &session = window.session();
    const Globals &g = session.globals;
    // Each connection uses the service as its context object, so it ends when the service is
    // destroyed.
    QObject::connect(&session.flow, &SongFlow::songChanged, service,
                     [service, &g] { service->setTrack(currentTrack(g)); });
    QObject::connect(&session.flow, &SongFlow::lyricsChanged, service,
                     [service, &g] { service->setLyrics(desktopLyrics(g.lyricsText)); });
    QObject::connect(window.controls().volumeSlider, &QSlider::valueChanged, service, &MprisService::refresh);
    // The new state code is ignored; refresh reads the current state back through the host.
    g.player->whenPlayStateChanges(service, [service](int) { service->refresh(); });
    QObject::connect(&session.flow.activity(), &PlayerActivity::changed, service, &MprisService::refresh);
    return service;
}
