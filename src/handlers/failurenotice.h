#pragma once

struct Session;

// While the radio fails, the lyric label and the desktop lyrics say why and count the seconds to the next
// attempt down, then say that it is on its way. Once no song plays, the playback tick stops and the time
// label and progress bar go back to nothing played. The next song's texts replace the message.
void showFailureNotice(Session &session);

// Shows the notice at every change of the failure, from now on.
void wireFailureNotice(Session &session);
