#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// The wait before the next attempt, counted down in whole seconds, so that the window can say at every
// second how long is left.
class RetryCountdown : public QObject {
    Q_OBJECT
public:
    explicit RetryCountdown(QObject *parent = nullptr);

    // Counts `wait` down from its whole seconds; a count already running is replaced.
    void start(std::chrono::seconds wait);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // The seconds still to wait; 0 when no count runs.
    int remaining() const { return isActive() ? m_remaining : 0; }
    // How long one second of the count lasts: a second, but for tests that cannot wait so long.
    void setSecondLength(std::chrono::milliseconds length) { m_timer.setInterval(length); }

signals:
    // One second has passed and `seconds` (at least 1) are left.
    void ticked(int seconds);
    // The wait is over.
    void finished();

private:
    void step();

    QTimer m_timer;
    int m_remaining = 0;
};
