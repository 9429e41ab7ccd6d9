/*
 * Arranges for a routine to run once when an asynchronous request completes, by attaching a watch
 * object to the request's late-bound readyStateChanged(int) signal. The watch is a child of the
 * request, so it goes with the request object at the latest. It deletes itself on completion or on
 * a reset of the exchange.
 */
#include "wrappers/completionwatch.h"

#include "platform/components/componentvocabulary.h"
#include "wrappers/latesignal.h"

bool CompletionWatch::watch(QObject *request, QObject *context, std::function<void()> done)
{
    if (!hasLateSignal(request, "readyStateChanged(int)"))
        return false;
    // The watch is made before the connection is tried, since connecting needs a receiver.
    auto *watch = new CompletionWatch(request, context, std::move(done));
    return connectLateSignal(request, "readyStateChanged(int)", watch, "onReadyStateChanged(int)");
}

CompletionWatch::CompletionWatch(QObject *request, QObject *context, std::function<void()> done)
    : QObject(request)
    , m_context(context)
    , m_done(std::move(done))
{
}

void CompletionWatch::onReadyStateChanged(int state)
{
    // Completion runs the routine; a state at or below Opened means a new open or an abort, which
    // ends the watch silently; any other state waits.
    if (state != ReadyState::Completed && state > ReadyState::Opened)
        return;
    // Disconnected before the routine runs: it may open and send the next request on the same object.
    disconnect();
    deleteLater();
    // Emptying m_done lets the routine run at most once, even before deletion takes effect.
    const std::function<void()> done = std::exchange(m_done, nullptr);
    if (state == ReadyState::Completed && m_context && done)
        done();
}
