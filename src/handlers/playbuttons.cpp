/*
 * Keeps the pause and resume buttons and the playing animation in step with the song flow's
 * PlayerActivity. wirePlayButtons passes each player state event to the flow, and the activity's
 * changed signal then redraws the buttons through showActivity.
 */
#include "handlers/playbuttons.h"

#include "handlers/songflow.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QToolButton>

void showActivity(MainControls &c, PlayerActivity::Activity activity)
{
    const bool playing = activity == PlayerActivity::Activity::Playing;
    c.pauseButton->setVisible(playing);
    c.resumeButton->setVisible(!playing);
    c.playingAnimation->playAnimation(playing);
}

void wirePlayButtons(Session &session)
{
    SongFlow &flow = session.flow;
    MainControls &c = session.controls;
    QObject::connect(&flow.activity(), &PlayerActivity::changed, c.window,
                     [&c](PlayerActivity::Activity activity) { showActivity(c, activity); });
    session.globals.player->whenPlayStateChanges(c.window,
                                                 [&flow](int state) { flow.playerStateSeen(state); });
    // Events only report changes, so the state the player already holds is fed in by hand.
    flow.playerStateSeen(session.globals.player->playState());
    // update() emits only when the activity changes, so an activity still Stopped would never
    // reach the buttons without this call.
    showActivity(c, flow.activity().activity());
}
