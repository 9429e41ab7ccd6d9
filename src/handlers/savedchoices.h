#pragma once

#include <QByteArray>

// What the user chose that outlives a run: the channel, the volume and whether to play at start, kept in
// section "Player" of the player choices file. A missing or damaged value reads as its default.

struct SavedChannel {
    QByteArray id;   // a plain decimal integer
    QByteArray name; // as the channel label showed it, without " MHz"; may be empty
};

// The default channel (-10, 豆瓣精选) when none was saved or the saved id is not a plain integer.
SavedChannel savedChannel();
void saveChannel(const QByteArray &id, const QByteArray &name);

// 1 to 100; 100 when none was saved or the saved value is not a whole number in that range.
int savedVolume();
void saveVolume(int volume);

// Whether the saved channel starts playing when the program starts; off unless chosen.
bool playAtStart();
// False when the choice could not be saved; it then holds for this run only.
bool setPlayAtStart(bool on);
