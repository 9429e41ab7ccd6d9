/*
 * Shows the current channel and volume and keeps them for the next run. startOnChannel shows the
 * saved name at once, then queues a chain that asks for the channel's description, stores the name
 * in the globals, shows the caption and either plays the first song or ends the chain.
 * keepVolumeChoices ties a single-shot timer to the slider so settled moves reach keepVolumeNow,
 * which writes only a changed value.
 */
#include "handlers/userchoices.h"

#include "handlers/songchange.h"
#include "handlers/songflow.h"
#include "radio/channeltable.h"
#include "radio/servicerequests.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace {

// Each slider change restarts the timer, so a drag writes the volume once, 500 ms after its last
// step.
constexpr int volumeSettleMs = 500;

QString caption(const QByteArray &name)
{
    return QString::fromUtf8(name + " MHz");
}

// The default channel keeps its fixed caption; another shows the name it was last shown with, or the
// one its description gives when that name was lost.
QString startCaption(const SavedChannel &channel, const QByteArray &describedName)
{
    if (channel.id == defaultChannelId)
        return QString::fromUtf8(defaultChannelCaption);
    return caption(channel.name.isEmpty() ? describedName : channel.name);
}

} // namespace

void showChannel(Session &session, const QByteArray &name)
{
    session.controls.channelLabel->setText(caption(name));
    saveChannel(session.globals.channelId, name);
}

void startOnChannel(Session &session, const SavedChannel &channel)
{
    // With no saved name the label keeps its text until the description answers.
    if (!channel.name.isEmpty())
        session.controls.channelLabel->setText(startCaption(channel, {}));
    // `channel` is captured by value because the chain may run after this call returns; `session`
    // must outlive it. Both branches below pass `finish` on: one calls it, the other hands it to
    // the playlist request.
    session.flow.chains().startWhenFree([&session, channel](auto finish) {
        fetchChannelInfo(*session.globals.apiRequest, session.controls.window, channel.id,
                         [&session, channel, finish](const QByteArray &name) {
                             session.globals.channelName = name;
                             session.controls.channelLabel->setText(startCaption(channel, name));
                             if (playAtStart())
                                 fetchPlaylistAndPlay(session, finish);
                             else
                                 finish();
                         });
    });
}

void keepVolumeChoices(Session &session)
{
    QSlider *slider = session.controls.volumeSlider;
    auto *settle = new QTimer(slider);
    settle->setSingleShot(true);
    settle->setInterval(volumeSettleMs);
    // qOverload<> picks the argumentless start(), so the 500 ms interval set above is kept.
    QObject::connect(slider, &QSlider::valueChanged, settle, qOverload<>(&QTimer::start));
    QObject::connect(settle, &QTimer::timeout, slider, [&session] { keepVolumeNow(session); });
}

void keepVolumeNow(Session &session)
{
    const int volume = session.controls.volumeSlider->value();
    // For example, with 40 saved and the slider at 40, nothing is written.
    if (volume != savedVolume())
        saveVolume(volume);
}
