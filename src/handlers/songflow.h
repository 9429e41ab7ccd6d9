#pragma once

#include "handlers/chainqueue.h"
#include "handlers/playeractivity.h"
#include "handlers/retrycountdown.h"
#include "platform/toolkit/urlreader.h"
#include "radio/retrybackoff.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Where the radio stands between songs: the chain of requests (ChainQueue), the wait between failed
// attempts (RetryBackoff and its countdown) and the failure it tells, whether the current song has played,
// what the player is doing (PlayerActivity), the readers of the cover and the album page, which run beside
// the chain, and the timer that brings the song's next lyric line.
class SongFlow : public QObject {
    Q_OBJECT
public:
    explicit SongFlow(QObject *parent = nullptr);

    ChainQueue &chains() { return m_chains; }
    const ChainQueue &chains() const { return m_chains; }

    // Counts a failed attempt for `reason` (`status`: the HTTP status of an error answer) and starts the
    // countdown to the next attempt. The failure lasts until a song starts.
    void scheduleRetry(RetryReason reason, int status = 0);
    // The routine run when the countdown is over.
    void setRetryRoutine(std::function<void()> routine) { m_retryRoutine = std::move(routine); }
    bool isRetryPending() const { return m_retryCountdown.isActive(); }
    RetryCountdown &retryCountdown() { return m_retryCountdown; }
    // From a failed attempt until a song starts.
    bool isFailing() const { return m_failing; }
    // What the window says while failing: why, and the seconds left or that the next attempt is on its
    // way. Empty when not failing.
    QString failureMessage() const;

    // A new song was given to the player: it has not played yet, and a failure before it is over.
    void songStarted();
    // Counts the songs given to the player, so that a click waiting its turn can tell whether the song it
    // was made on is still the current one.
    quint64 songNumber() const { return m_songNumber; }
    // The lyrics of the current song are in (or known to be missing).
    void lyricsArrived() { emit lyricsChanged(); }
    // The player reports the current song playing: failures in a row start again from the first wait.
    void songPlaying();
    bool songHasPlayed() const { return m_songHasPlayed; }
    // A play state the player reported, from its events or a tick.
    void playerStateSeen(int state);
    PlayerActivity &activity() { return m_activity; }
    const PlayerActivity &activity() const { return m_activity; }

    // Single-shot: the lyric step sets it to the next line's time, which may come before the next tick.
    QTimer &lyricLineTimer() { return m_lyricLineTimer; }

    UrlReader &coverReader() { return m_coverReader; }
    UrlReader &albumReader() { return m_albumReader; }

signals:
    // The song globals hold a new song; its lyrics follow with lyricsChanged().
    void songChanged();
    void lyricsChanged();
    // A failure began, its countdown moved on, its next attempt started, or it ended.
    void failureChanged();

private:
    void failureMoved();

    ChainQueue m_chains;
    RetryBackoff m_backoff;
    RetryCountdown m_retryCountdown;
    std::function<void()> m_retryRoutine;
    bool m_failing = false;
    RetryReason m_failureReason = RetryReason::NoConnection;
    int m_failureStatus = 0;
    bool m_songHasPlayed = false;
    quint64 m_songNumber = 0;
    PlayerActivity m_activity;
    QTimer m_lyricLineTimer;
    UrlReader m_coverReader;
    UrlReader m_albumReader;
};
