#pragma once

#include "handlers/savedchoices.h"

#include <QByteArray>

struct Session;

// The channel and the volume the user chose, shown and kept for the next run (see savedchoices.h).

// Shows `name` and " MHz" in the channel label, and keeps the current channel with that name for the
// next run.
void showChannel(Session &session, const QByteArray &name);

// The end of start-up, as a chain: asks for the description of `channel` (the current one, restored from
// the last run), shows it in the channel label, and plays its first song when play at start is on.
void startOnChannel(Session &session, const SavedChannel &channel);

// From now on a volume the slider settles on is kept: once it has stayed put for a moment, so that a drag
// or a turn of the wheel writes the file once.
void keepVolumeChoices(Session &session);
// Keeps the slider's volume now, unless it is the one kept already: at the close, when a moment may not
// be left.
void keepVolumeNow(Session &session);
