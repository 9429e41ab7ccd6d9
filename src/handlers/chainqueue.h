#pragma once

#include <QList>
#include <QObject>

#include <functional>

// Keeps the radio's requests in one chain: the channel description at start-up, a channel choice, a song
// change, the similar-songs switch. At most one chain is in flight, since they all share the one request
// object and the song globals; what comes meanwhile either waits for its turn (a click) or is dropped (a
// tick, a retry).
class ChainQueue : public QObject {
    Q_OBJECT
public:
    // A chain's steps; it calls `finish` exactly once, after its last step. A chain that lets go of every
    // copy of `finish` without calling it would leave the queue busy for good: debug builds say so.
    using Chain = std::function<void(std::function<void()> finish)>;
    static constexpr int maxWaiting = 3;

    explicit ChainQueue(QObject *parent = nullptr);

    // Starts `chain` now when nothing is in flight; otherwise it waits its turn behind the running chain
    // and those already waiting. At most maxWaiting wait: a click beyond that is dropped.
    void startWhenFree(Chain chain);
    // Starts `chain` now when nothing is in flight; otherwise drops it and gives false.
    bool startIfFree(Chain chain);
    bool isBusy() const { return m_busy; }

signals:
    // A chain begins its first step.
    void chainStarted();

private:
    void run(Chain chain);
    void finished();

    bool m_busy = false;
    QList<Chain> m_waiting;
};
