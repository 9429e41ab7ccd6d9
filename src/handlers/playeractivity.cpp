#include "handlers/playeractivity.h"

#include "platform/components/componentvocabulary.h"

namespace {

// Opening counts: the new stream starts by itself, and a pause made meanwhile takes effect once it plays.
bool holdsSong(int playState)
{
    return playState == PlayState::Playing || playState == PlayState::Buffering ||
           playState == PlayState::Transitioning || playState == PlayState::Paused;
}

} // namespace

PlayerActivity::Activity activityOf(int playState, std::optional<bool> pauseRequest,
                                    PlayerActivity::Failure failure)
{
    using enum PlayerActivity::Activity;
    if (holdsSong(playState))
        return pauseRequest.value_or(playState == PlayState::Paused) ? Paused : Playing;
    switch (failure) {
    case PlayerActivity::Failure::Waiting:
        return Failing;
    case PlayerActivity::Failure::Retrying:
        return Retrying;
    case PlayerActivity::Failure::None:
        break;
    }
    return Stopped;
}

bool PlayerActivity::hasSong() const
{
    return holdsSong(m_playState);
}

void PlayerActivity::setPlayState(int state)
{
    // A new stream plays by itself: a pause asked for the song before it no longer holds.
    const bool newStream = state == PlayState::Transitioning && m_playState != state;
    if (!holdsSong(state) || newStream || (m_pauseRequest && *m_pauseRequest == (state == PlayState::Paused)))
        m_pauseRequest.reset();
    m_playState = state;
    update();
}

void PlayerActivity::requestPause(bool pause)
{
    if (!hasSong())
        return;
    if (pause == (m_playState == PlayState::Paused))
        m_pauseRequest.reset();
    else
        m_pauseRequest = pause;
    update();
}

void PlayerActivity::setFailure(Failure failure)
{
    m_failure = failure;
    update();
}

void PlayerActivity::update()
{
    const Activity activity = activityOf(m_playState, m_pauseRequest, m_failure);
    if (activity == m_activity)
        return;
    m_activity = activity;
    emit changed(activity);
}
