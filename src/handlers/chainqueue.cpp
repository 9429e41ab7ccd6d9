#include "handlers/chainqueue.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Shared by every copy of a chain's `finish`. Once the last copy is gone while the queue still stands, a
// chain that never called it can no longer end, and the queue stays busy for good: a fault in that chain's
// steps, flagged in debug builds. (Copies dropped with the window at exit take the queue with them.)
class FinishGuard {
public:
    explicit FinishGuard(ChainQueue *queue)
        : m_queue(queue)
    {
    }
    ~FinishGuard()
    {
#ifndef QT_NO_DEBUG
        if (!m_called && m_queue)
            qWarning("A radio request chain let go of its finish without calling it: the queue stays busy");
#endif
    }
    // True the first time only: a chain that calls finish twice ends once.
    bool markCalled() { return !std::exchange(m_called, true); }

private:
    QPointer<ChainQueue> m_queue;
    bool m_called = false;
};

} // namespace

ChainQueue::ChainQueue(QObject *parent)
    : QObject(parent)
{
}

void ChainQueue::startWhenFree(Chain chain)
{
    if (!m_busy)
        run(std::move(chain));
    else if (m_waiting.size() < maxWaiting)
        m_waiting.append(std::move(chain));
}

bool ChainQueue::startIfFree(Chain chain)
{
    if (m_busy)
        return false;
    run(std::move(chain));
    return true;
}

void ChainQueue::run(Chain chain)
{
    m_busy = true;
    emit chainStarted();
    auto guard = std::make_shared<FinishGuard>(this);
    chain([this, guard] {
        if (guard->markCalled())
            finished();
    });
}

void ChainQueue::finished()
{
    if (m_waiting.isEmpty()) {
        m_busy = false;
        return;
    }
    // Still busy until the waiting chain runs, from the loop, so that a tick cannot slip in before it and
    // one chain never runs inside the last step of another.
    QTimer::singleShot(0, this, [this] { run(m_waiting.takeFirst()); });
}
