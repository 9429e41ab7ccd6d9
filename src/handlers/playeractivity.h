#pragma once

#include <QObject>

#include <optional>

// What the player is doing: the one answer that the play and pause buttons, the desktop's media controls
// and the tray all show, so that they never disagree. It follows the player's own state events, a pause
// or resume asked for that the player has yet to carry out, and where the radio stands after a failure.
class PlayerActivity : public QObject {
    Q_OBJECT
public:
    enum class Activity {
        Stopped,  // no song: at start, after a song ended or one that could not be played
        Playing,  // a song plays, buffers or opens
        Paused,   // a song is held
        Failing,  // no song, and the next attempt waits for its time
        Retrying, // no song, and an attempt after a failure is on its way
    };
    Q_ENUM(Activity)

    // Where the radio stands after a failed attempt, until a song starts.
    enum class Failure { None, Waiting, Retrying };

    using QObject::QObject;

    Activity activity() const { return m_activity; }
    // The player holds a song, playing, buffering, opening or paused: a resume goes on with it.
    bool hasSong() const;

    // A play state the player reported (its numbers, see PlayState).
    void setPlayState(int state);
    // A pause (true) or resume (false) asked of the player while it holds a song; shown at once, and kept
    // until the player reports it done or the song is gone.
    void requestPause(bool pause);
    void setFailure(Failure failure);

signals:
    void changed(PlayerActivity::Activity activity);

private:
    void update();

    int m_playState = 0;
    std::optional<bool> m_pauseRequest;
    Failure m_failure = Failure::None;
    Activity m_activity = Activity::Stopped;
};

// The activity for a play state, the pause or resume still pending (none when nothing is), and the failure.
PlayerActivity::Activity activityOf(int playState, std::optional<bool> pauseRequest,
                                    PlayerActivity::Failure failure);
