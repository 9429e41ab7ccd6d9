#pragma once

#include "handlers/playeractivity.h"

struct MainControls;
struct Session;

// The pause and resume pair as the player's activity says: 暂停按钮 with the playing animation while a
// song plays, buffers or opens; 继续播放 without it otherwise.
void showActivity(MainControls &c, PlayerActivity::Activity activity);

// Hands the player's state events to the song flow and shows its activity on the buttons, from now on.
void wirePlayButtons(Session &session);
