#pragma once

#include "handlers/chainqueue.h"
#include "platform/toolkit/urlreader.h"
#include "radio/retrybackoff.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Where the radio stands between songs: the chain of requests (ChainQueue), the wait between failed
// attempts (RetryBackoff and its timer), whether the current song has played, and the readers of the cover
// and the album page, which run beside the chain.
class SongFlow : public QObject {
    Q_OBJECT
public:
    explicit SongFlow(QObject *parent = nullptr);

    ChainQueue &chains() { return m_chains; }
    const ChainQueue &chains() const { return m_chains; }

    // Counts a failed attempt and starts the retry timer; gives the wait it set.
    std::chrono::seconds scheduleRetry();
    // The routine the retry timer runs when its wait is over.
    void setRetryRoutine(std::function<void()> routine) { m_retryRoutine = std::move(routine); }
    bool isRetryPending() const { return m_retryTimer.isActive(); }

    // A new song was given to the player: it has not played yet.
    void songStarted();
    // The lyrics of the current song are in (or known to be missing).
    void lyricsArrived() { emit lyricsChanged(); }
    // The player reports the current song playing: failures in a row start again from the first wait.
    void songPlaying();
    bool songHasPlayed() const { return m_songHasPlayed; }

    UrlReader &coverReader() { return m_coverReader; }
    UrlReader &albumReader() { return m_albumReader; }

signals:
    // The song globals hold a new song; its lyrics follow with lyricsChanged().
    void songChanged();
    void lyricsChanged();

private:
    ChainQueue m_chains;
    RetryBackoff m_backoff;
    QTimer m_retryTimer;
    std::function<void()> m_retryRoutine;
    bool m_songHasPlayed = false;
    UrlReader m_coverReader;
    UrlReader m_albumReader;
};
