#pragma once

struct Session;

// The main window's created handler: window height, first state with the channel and volume of the last
// run, the desktop lyrics window, the saved settings and favourites, and the channel description (and its
// first song, when play at start is on).
void runCreatedSteps(Session &session);

// The main window's will-be-destroyed handler: saves the lyrics settings (also the desktop lyrics' lock,
// sweep and offset, which the tray may have changed), then the favourites, then the volume when it has
// not been kept yet.
void runWillBeDestroyedSteps(Session &session);
