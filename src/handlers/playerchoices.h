#pragma once

#include <QByteArray>
#include <QString>

// The player's own choices that the original settings files have no keys for (the channel, the volume,
// play at start, song notifications, …). They live in a file of their own in the settings directory,
// "quorin.ini", one section per concern, so the files the original program wrote keep their keys.
QString playerChoicesPath();

// One value of that file, read fresh; "" when the file, the section or the key is missing or damaged.
QByteArray readPlayerChoice(QByteArrayView section, QByteArrayView key);
// Sets one value and saves the file atomically at once; false when the save failed (the file is then as
// it was).
bool writePlayerChoice(QByteArrayView section, QByteArrayView key, QByteArrayView value);
