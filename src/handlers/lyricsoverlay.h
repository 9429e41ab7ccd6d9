#pragma once

#include <functional>

struct LyricEntry;
struct Session;

// The desktop lyrics as an overlay: the lock, the karaoke sweep, the lyric offset, the remembered place
// and the menu on the text. Every change is saved at once.

// Locks the unlocked desktop lyrics (clicks then pass through them everywhere) and unlocks the locked
// ones; the hint label says which.
void toggleLyricsLock(Session &session);
// Turns the karaoke sweep off when on, on when off.
void toggleLyricsSweep(Session &session);
// Moves every line `steps` half seconds later (negative: earlier), within ±30 s; the hint label shows the
// new offset, and the line of the new time shows at once.
void moveLyricsOffset(Session &session, int steps);
// Lines come at their tags' times again.
void resetLyricsOffset(Session &session);

// The label and the desktop lyrics have just been given `entry`'s text: the sweep follows the song over
// it, word by word when the entry times its words.
void sweepShownLine(Session &session, const LyricEntry &entry);

// Gives the desktop lyrics the song's clock, wakes their sweep when the song plays again, keeps the place
// they are dragged to, and pops up their menu on a right click. `showMainWindow` brings the main window
// to the front, for the menu's settings item.
void wireLyricsOverlay(Session &session, std::function<void()> showMainWindow);
