#include "handlers/startup.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "handlers/userchoices.h"
#include "handlers/hint.h"
#include "handlers/lyricssettings.h"
#include "handlers/overlaychoices.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/eventwait.h"
#include "handlers/favourites.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

namespace {
constexpr int startupWaitMs = 60;
} // namespace

void runCreatedSteps(Session &session)
{
    Globals &g = session.globals;
    MainControls &c = session.controls;
    c.window->setFixedSize(c.window->width(), 240);
    g.lyricsShownFlag.clear();
    const SavedChannel channel = savedChannel();
    g.channelId = channel.id;
    {
        // What the user chose last time, not a change to save again.
        const QSignalBlocker quiet(c.volumeSlider);
        c.volumeSlider->setValue(savedVolume());
    }
    c.hintLabel->setText(volumeHint(c));

    session.lyricsWindow.createWindow();
    session.lyricsWindow.setDragMove(true);
    session.lyricsWindow.setNoClose(true);
    session.lyricsWindow.hide();
    session.lyricsWindow.setText("欢迎进入Quorin");

    loadLyricsSettings(session);
    loadOverlayChoices(session);
    // Shown now, set up as far as it shows: the waits with events that follow are its first frame, and
    // the favourites only fill the hidden panel and the count.
    c.window->show();
    waitWithEvents(startupWaitMs);
    loadFavourites(c);
    waitWithEvents(startupWaitMs);
    showFavouritesCount(c);

    startOnChannel(session, channel);
}

void runWillBeDestroyedSteps(Session &session)
{
    saveLyricsSettings(session);
    saveOverlayChoices(session);
    saveFavourites(session.controls);
    keepVolumeNow(session);
}
