#pragma once

#include "handlers/playeractivity.h"

#include <QString>

class MainWindow;
class MprisService;

// The MPRIS PlaybackStatus of what the player is doing: a song playing, buffering or opening is "Playing",
// a held one "Paused", and no song, also while the radio fails or retries, "Stopped".
QString playbackStatusOf(PlayerActivity::Activity activity);

// Shows the player to the desktop's media controls (MPRIS2 on the session bus): the song with its lyrics,
// the player's state and the volume, announced as they change; the controls' buttons click the window's
// own. Null, and nothing else happens, when there is no session bus. The service lives with the window.
MprisService *attachMediaControls(MainWindow &window);
