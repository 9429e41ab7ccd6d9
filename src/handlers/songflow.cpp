#include "handlers/songflow.h"

#include "platform/components/componentvocabulary.h"

#include <utility>

using namespace std::chrono_literals;

namespace {

// A cover is a small picture: a server that cannot send it in this time is not worth waiting for.
UrlReadLimits coverLimits()
{
    UrlReadLimits limits;
    limits.connectTimeout = 5s;
    limits.totalTimeout = 10s;
    return limits;
}

} // namespace

SongFlow::SongFlow(QObject *parent)
    : QObject(parent)
    , m_coverReader(coverLimits())
{
    m_lyricLineTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, and a line is due within 50 ms of its time.
    m_lyricLineTimer.setTimerType(Qt::PreciseTimer);
    // Whatever starts now replaces the attempt the countdown was waiting for.
    connect(&m_chains, &ChainQueue::chainStarted, this, [this] {
        if (!m_retryCountdown.isActive())
            return;
        m_retryCountdown.stop();
        failureMoved();
    });
    connect(&m_retryCountdown, &RetryCountdown::ticked, this, &SongFlow::failureChanged);
    connect(&m_retryCountdown, &RetryCountdown::finished, this, [this] {
        failureMoved();
        if (m_retryRoutine)
            m_retryRoutine();
    });
}

void SongFlow::scheduleRetry(RetryReason reason, int status)
{
    m_failing = true;
    m_failureReason = reason;
    m_failureStatus = status;
    m_retryCountdown.start(m_backoff.failed());
    failureMoved();
}

QString SongFlow::failureMessage() const
{
    if (!m_failing)
        return {};
    if (!m_retryCountdown.isActive())
        return retryUnderWayMessage();
    return retryMessage(m_failureReason, m_failureStatus, std::chrono::seconds(m_retryCountdown.remaining()));
}

void SongFlow::failureMoved()
{
    using enum PlayerActivity::Failure;
    m_activity.setFailure(!m_failing ? None : m_retryCountdown.isActive() ? Waiting : Retrying);
    emit failureChanged();
}

void SongFlow::songStarted()
{
    m_songHasPlayed = false;
    ++m_songNumber;
    if (std::exchange(m_failing, false))
        failureMoved();
    emit songChanged();
}

// Once per song: while a song goes on playing after a failed attempt, the failures still count up.
void SongFlow::songPlaying()
{
    if (std::exchange(m_songHasPlayed, true))
        return;
    m_backoff.reset();
}

void SongFlow::playerStateSeen(int state)
{
    m_activity.setPlayState(state);
    if (state == PlayState::Playing)
        songPlaying();
}
