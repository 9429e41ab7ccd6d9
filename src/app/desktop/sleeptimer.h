#pragma once

#include "app/desktop/volumefade.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

struct Session;

// The sleep timer: after a chosen time, or near the end of the song that plays, the volume fades to
// silence and playback pauses (through the pause button, as a click would), and the player gets the
// volume slider's value back for the next play. It lives only for this run.
//
// The fade always ends before the song does, so the pause falls on that song and the next one never
// sounds. When the time runs out between two songs, the timer waits for the coming one and fades it; when
// nothing plays or is coming, it simply ends.
class SleepTimer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Countdown, SongEnd, FadingOut };

    explicit SleepTimer(Session &session, std::chrono::milliseconds fadeLength = std::chrono::seconds(10),
                        QObject *parent = nullptr);

    // Replaces whatever runs, a fade included.
    void start(std::chrono::milliseconds length);
    void startAtSongEnd();
    // Ends the timer; a fade stops and the player gets its volume back.
    void cancel();

    Mode mode() const { return m_mode; }
    // Until the fade: the countdown's time left, or the song's while it plays with a known length.
    std::optional<std::chrono::milliseconds> remaining() const;

signals:
    // The mode changed, or the time left moved on.
    void changed();

private:
    enum class Playback { Playing, Coming, None };

    Playback playback() const;
    std::optional<std::chrono::milliseconds> songLeft() const;
    void check();
    void runOut();
    void pauseWhenSilent();
    void scheduleCheck();
    void setMode(Mode mode);

    Session &m_session;
    const std::chrono::milliseconds m_fadeLength;
    Mode m_mode = Mode::Off;
    QDeadlineTimer m_deadline;
    QTimer m_check;
    VolumeFade m_fade;
};
