#include "handlers/startup.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "handlers/hint.h"
#include "handlers/lyricssettings.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/eventwait.h"
#include "handlers/favourites.h"
#include "radio/channeltable.h"
#include "radio/servicerequests.h"
#include "handlers/songflow.h"

#include <QLabel>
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
    g.channelId = defaultChannelId;
    c.hintLabel->setText(volumeHint(c));

    session.lyricsWindow.createWindow();
    session.lyricsWindow.setDragMove(true);
    session.lyricsWindow.setNoClose(true);
    session.lyricsWindow.hide();
    session.lyricsWindow.setText("欢迎进入Quorin");

    loadLyricsSettings(session);
    waitWithEvents(startupWaitMs);
    loadFavourites(c);
    waitWithEvents(startupWaitMs);
    showFavouritesCount(c);

    session.flow.chains().startWhenFree([&session](auto finish) {
        fetchChannelInfo(*session.globals.apiRequest, session.controls.window, defaultChannelId,
                         [&session, finish](const QByteArray &name) {
            session.globals.channelName = name;
            session.controls.channelLabel->setText(QString::fromUtf8(defaultChannelCaption));
            finish();
        });
    });
}

void runWillBeDestroyedSteps(Session &session)
{
    saveLyricsSettings(session);
    saveFavourites(session.controls);
}
