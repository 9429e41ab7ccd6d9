#include "handlers/failurenotice.h"

#include "handlers/playbackcontrol.h"
#include "handlers/songchange.h"
#include "handlers/songflow.h"
#include "lyrics/lyricswindow.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QLabel>

void showFailureNotice(Session &session)
{
    SongFlow &flow = session.flow;
    if (!flow.isFailing())
        return;
    MainControls &c = session.controls;
    // The next lyric line is not due while the message holds the line (the tick sets it again after).
    flow.lyricLineTimer().stop();
    const QString message = flow.failureMessage();
    c.lyricLabel->setText(message);
    session.lyricsWindow.setText(message.toUtf8());
    // A song that goes on playing from its buffer keeps its clock; its end is still the tick's to see.
    if (flow.activity().hasSong())
        return;
    stopPlaybackTick(c);
    clearProgress(c);
}

void wireFailureNotice(Session &session)
{
    QObject::connect(&session.flow, &SongFlow::failureChanged, session.controls.window,
                     [&session] { showFailureNotice(session); });
}
