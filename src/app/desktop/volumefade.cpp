/*
 * Fades the player's volume by a share of the slider's value: start() notes the length, starts the
 * clock and a 100 ms step timer, and applies at once. Each step sets slider × (1 −
 * elapsed/length); once the length has passed, the step timer stops and silent() is emitted, but
 * the fade stays active and holds the volume at 0. A song change or slider move while active
 * reapplies the current share, and stop() hands the player the slider's full volume again.
 */
#include "app/desktop/volumefade.h"

#include "handlers/songflow.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QSlider>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Ten steps a second: smooth to the ear, and no cost worth naming.
constexpr auto stepInterval = 100ms;

} // namespace

VolumeFade::VolumeFade(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    m_steps.setInterval(stepInterval);
    connect(&m_steps, &QTimer::timeout, this, &VolumeFade::step);
    // Both give the player the slider's volume at once.
    connect(&session.flow, &SongFlow::songChanged, this, [this] {
        if (m_active)
            apply();
    });
    connect(session.controls.volumeSlider, &QSlider::valueChanged, this, [this] {
        if (m_active)
            apply();
    });
}

void VolumeFade::start(std::chrono::milliseconds length)
{
    // A negative length counts as zero, which makes the first step already silent.
    m_length = std::max(length, 0ms);
    m_active = true;
    m_clock.start();
    m_steps.start();
    // With a zero length this emits silent() before start() returns.
    step();
}

void VolumeFade::stop()
{
    // A stop while no fade runs touches neither the timer nor the volume.
    if (!std::exchange(m_active, false))
        return;
    m_steps.stop();
    apply();
}

void VolumeFade::step()
{
    apply();
    if (m_clock.elapsed() >= m_length.count()) {
        m_steps.stop();
        emit silent();
    }
}

void VolumeFade::apply()
{
    const int slider = m_session.controls.volumeSlider->value();
    int volume = slider;
    if (m_active) {
        const double done =
            m_length.count() > 0 ? static_cast<double>(m_clock.elapsed()) / m_length.count() : 1.0;
        // Slider 80, length 10 s, 2.5 s elapsed: done 0.25, volume 60; past the length done is
        // clamped to 1, giving 0.
        volume = static_cast<int>(std::lround(slider * (1.0 - std::min(done, 1.0))));
    }
    m_session.globals.player->setVolume(QByteArray::number(volume));
}
