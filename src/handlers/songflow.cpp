#include "handlers/songflow.h"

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
    m_retryTimer.setSingleShot(true);
    // Whatever starts now replaces the attempt the timer was waiting for.
    connect(&m_chains, &ChainQueue::chainStarted, &m_retryTimer, &QTimer::stop);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_retryRoutine)
            m_retryRoutine();
    });
}

std::chrono::seconds SongFlow::scheduleRetry()
{
    const std::chrono::seconds wait = m_backoff.failed();
    m_retryTimer.start(wait);
    return wait;
}

void SongFlow::songStarted()
{
    m_songHasPlayed = false;
    emit songChanged();
}

void SongFlow::songPlaying()
{
    m_songHasPlayed = true;
    m_backoff.reset();
}
