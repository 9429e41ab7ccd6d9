/*
 * Counts a wait down once per timer interval. It emits ticked with the seconds left, and finished
 * when none are left.
 */
#include "handlers/retrycountdown.h"

#include <algorithm>

using namespace std::chrono_literals;

RetryCountdown::RetryCountdown(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(1s);
    connect(&m_timer, &QTimer::timeout, this, &RetryCountdown::step);
}

void RetryCountdown::start(std::chrono::seconds wait)
{
    // Waits below one second count as one, so finished still follows. For example, 3 s gives
    // ticked(2), ticked(1), then finished.
    m_remaining = static_cast<int>(std::max<std::chrono::seconds::rep>(wait.count(), 1));
    m_timer.start();
}

void RetryCountdown::stop()
{
    m_timer.stop();
}

void RetryCountdown::step()
{
    if (--m_remaining > 0) {
        emit ticked(m_remaining);
        return;
    }
    m_timer.stop();
    emit finished();
}
