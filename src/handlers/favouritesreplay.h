#pragma once

struct Session;

// A double click on the favourites list: plays the selected row's song on the default channel, outside
// any playlist. The lyrics are asked for only for a song with an album page, and the playback tick
// restarted when they are in; for another the previous song's lyrics answer stays and the tick runs on
// (started, when a failed attempt had stopped it). No row selected: empty texts, nothing plays.
void playFavourite(Session &session);
