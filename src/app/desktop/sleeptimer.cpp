#include "app/desktop/sleeptimer.h"

#include "handlers/chainqueue.h"
#include "handlers/songflow.h"
#include "platform/components/componentvocabulary.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QToolButton>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The fade ends this long before the song's last second, so that its pause comes while the song still
// plays, whatever the position's precision, and also when a busy machine runs the timer late.
constexpr auto songEndMargin = 1000ms;
// Often enough for the time shown and for a song's end; the timer runs only while it is set.
constexpr auto checkInterval = 1000ms;
constexpr auto shortestWait = 50ms;

} // namespace

SleepTimer::SleepTimer(Session &session, std::chrono::milliseconds fadeLength, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_fadeLength(fadeLength)
    , m_fade(session, this)
{
    m_check.setSingleShot(true);
    connect(&m_check, &QTimer::timeout, this, &SleepTimer::check);
    // Queued: a fade of no length is silent as it starts, inside this timer's own step.
    connect(&m_fade, &VolumeFade::silent, this, &SleepTimer::check, Qt::QueuedConnection);
    // Queued, so that the buttons have taken the new state before the timer reads them.
    session.globals.player->whenPlayStateChanges(this, [this](int state) {
        if (state == PlayState::Playing && m_mode != Mode::Off)
            QTimer::singleShot(0, this, &SleepTimer::check);
    });
}

void SleepTimer::start(std::chrono::milliseconds length)
{
    m_fade.stop();
    m_deadline.setRemainingTime(length);
    setMode(Mode::Countdown);
    check();
}

void SleepTimer::startAtSongEnd()
{
    m_fade.stop();
    setMode(Mode::SongEnd);
    check();
}

void SleepTimer::cancel()
{
    m_fade.stop();
    m_check.stop();
    setMode(Mode::Off);
}

std::optional<std::chrono::milliseconds> SleepTimer::remaining() const
{
    switch (m_mode) {
    case Mode::Countdown:
        return std::chrono::milliseconds(m_deadline.remainingTime());
    case Mode::SongEnd:
        return songLeft();
    default:
        return std::nullopt;
    }
}

SleepTimer::Playback SleepTimer::playback() const
{
    const int state = m_session.globals.player->playState();
    if (state == PlayState::Playing || state == PlayState::Buffering)
        return Playback::Playing;
    // A song opens, or the last one ended and the playback tick is about to ask for the next.
    const bool songEnded = state == PlayState::MediaEnded || state == PlayState::Stopped;
    if (state == PlayState::Transitioning || m_session.flow.chains().isBusy() ||
        (songEnded && m_session.controls.playbackTimer->isActive()))
        return Playback::Coming;
    return Playback::None;
}

std::optional<std::chrono::milliseconds> SleepTimer::songLeft() const
{
    const MediaPlayer &player = *m_session.globals.player;
    const double duration = player.duration();
    if (playback() != Playback::Playing || !(duration > 0))
        return std::nullopt;
    return std::chrono::milliseconds(static_cast<qint64>((duration - player.position()) * 1000));
}

void SleepTimer::check()
{
    switch (m_mode) {
    case Mode::Off:
        return;
    case Mode::Countdown:
        if (m_deadline.hasExpired())
            runOut();
        break;
    case Mode::SongEnd:
        if (const auto left = songLeft(); left && *left <= m_fadeLength + songEndMargin)
            runOut();
        break;
    case Mode::FadingOut:
        if (m_fade.isSilent())
            pauseWhenSilent();
        break;
    }
    scheduleCheck();
    emit changed();
}

void SleepTimer::runOut()
{
    switch (playback()) {
    case Playback::Playing: {
        const auto left = songLeft();
        setMode(Mode::FadingOut);
        m_fade.start(left ? std::clamp(*left - songEndMargin, 0ms, m_fadeLength) : m_fadeLength);
        break;
    }
    case Playback::Coming:
        break;
    case Playback::None:
        setMode(Mode::Off);
        break;
    }
}

void SleepTimer::pauseWhenSilent()
{
    const Playback now = playback();
    if (now == Playback::Coming)
        return;
    QToolButton *pause = m_session.controls.pauseButton;
    if (now == Playback::Playing && !pause->isHidden())
        pause->click();
    cancel();
}

void SleepTimer::scheduleCheck()
{
    if (m_mode == Mode::Off) {
        m_check.stop();
        return;
    }
    // To the deadline or the fade's start when they come within the interval.
    auto wait = checkInterval;
    if (m_mode == Mode::Countdown && !m_deadline.hasExpired())
        wait = std::chrono::milliseconds(m_deadline.remainingTime());
    else if (const auto left = songLeft(); m_mode == Mode::SongEnd && left)
        wait = *left - m_fadeLength - songEndMargin;
    m_check.start(std::clamp(wait, shortestWait, checkInterval));
}

void SleepTimer::setMode(Mode mode)
{
    if (std::exchange(m_mode, mode) != mode)
        emit changed();
}
