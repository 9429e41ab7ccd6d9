#include "handlers/playbackcontrol.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "handlers/failurenotice.h"
#include "handlers/hint.h"
#include "handlers/lyrictick.h"
#include "handlers/settingspanel.h"
#include "platform/toolkit/widgets/desktopservices.h"
#include "platform/toolkit/widgets/leftpresswatcher.h"
#include "handlers/songchange.h"
#include "handlers/songflow.h"
#include "platform/components/componentvocabulary.h"

#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

constexpr int progressWidth = 390;

// After pause or resume: the slider goes and the settings panel slides out (without hiding).
void tidyUpAfterPlayButton(MainControls &c)
{
    c.volumeSlider->hide();
    closeSettingsPanel(c);
}

void drawProgress(MainControls &c, int position, int duration)
{
    const QByteArray positionText = MediaPlayer::formatTime(position);
    c.timeLabel->setText(QString::fromUtf8(positionText + " | " + MediaPlayer::formatTime(duration)));
    // Not clamped: a position past the duration draws past the grey bar.
    const double share = duration > 0 ? static_cast<double>(position) / static_cast<double>(duration) : 0.0;
    c.progressBar->resize(static_cast<int>(share * progressWidth), c.progressBar->height());
}

void showProgress(Session &session, double playedSeconds)
{
    drawProgress(session.controls, truncatedToInt(playedSeconds),
                 truncatedToInt(session.globals.player->duration()));
}

// The next song of the current channel, after the chains already waiting. With `onSong`, only if the song
// of that number is still the current one when its turn comes: one that came meanwhile is what was asked.
void startNextSong(Session &session, std::optional<quint64> onSong)
{
    session.flow.chains().startWhenFree([&session, onSong](auto finish) {
        if (onSong && *onSong != session.flow.songNumber()) {
            finish();
            return;
        }
        fetchPlaylistAndPlay(session, [&session, finish] {
            MainControls &c = session.controls;
            c.volumeSlider->hide();
            c.window->setFixedSize(narrowWidth, c.window->height());
            closeSettingsPanel(c);
            finish();
        });
    });
}

} // namespace

void wirePlaybackHandlers(Session &session)
{
    MainControls &c = session.controls;
    QObject *context = c.window;
    QObject::connect(c.pauseButton, &QToolButton::clicked, context, [&session] { pausePlayback(session); });
    QObject::connect(c.resumeButton, &QToolButton::clicked, context, [&session] { resumePlayback(session); });
    QObject::connect(c.nextButton, &QToolButton::clicked, context, [&session] { playNextSong(session); });
    QObject::connect(c.volumeButton, &QToolButton::clicked, context,
                     [&c] { c.volumeSlider->setVisible(c.volumeSlider->isHidden()); });
    QObject::connect(c.volumeSlider, &QSlider::valueChanged, context, [&session] { changeVolume(session); });
    LeftPressWatcher::watchRelease(c.volumeSlider, [&c] { c.volumeSlider->hide(); });
    QObject::connect(c.hintTimer, &QTimer::timeout, context, [&session] { restoreVolumeHint(session); });
    QObject::connect(c.playbackTimer, &QTimer::timeout, context, [&session] { playbackTick(session); });
}

void pausePlayback(Session &session)
{
    session.globals.player->pause();
    session.flow.activity().requestPause(true);
    tidyUpAfterPlayButton(session.controls);
}

void resumePlayback(Session &session)
{
    PlayerActivity &activity = session.flow.activity();
    if (activity.hasSong()) {
        session.globals.player->play();
        activity.requestPause(false);
    } else {
        startNextSong(session, session.flow.songNumber());
    }
    tidyUpAfterPlayButton(session.controls);
}

void playNextSong(Session &session)
{
    startNextSong(session, std::nullopt);
}

void clearProgress(MainControls &c)
{
    drawProgress(c, 0, 0);
}

void changeVolume(Session &session)
{
    MainControls &c = session.controls;
    session.globals.player->setVolume(QByteArray::number(c.volumeSlider->value()));
    c.hintLabel->setText(volumeHint(c));
}

void restoreVolumeHint(Session &session)
{
    MainControls &c = session.controls;
    c.hintLabel->setText(volumeHint(c));
    DesktopServices::setTimerPeriod(c.hintTimer, 0);
}

void playbackTick(Session &session)
{
    SongFlow &flow = session.flow;
    const int state = session.globals.player->playState();
    flow.playerStateSeen(state);
    if (state == PlayState::Stopped || state == PlayState::Undefined || state == PlayState::Ready) {
        // A song change already on its way (its new song may not have started yet) is left to finish.
        if (flow.chains().isBusy())
            return;
        stopPlaybackTick(session.controls);
        // A song that went on playing after a failed attempt has ended: the countdown to the next attempt
        // goes on, and the notice now tells that nothing plays.
        if (flow.isRetryPending()) {
            showFailureNotice(session);
            return;
        }
        // A song that never played is a failed attempt: the next one waits, so a service that hands out
        // unplayable songs is not asked again at every tick.
        if (!flow.songHasPlayed()) {
            flow.scheduleRetry(RetryReason::UnplayableSong);
            return;
        }
        flow.chains().startIfFree([&session](auto finish) { fetchPlaylistAndPlay(session, finish); });
    } else if (state == PlayState::Playing) {
        const double position = session.globals.player->position();
        showProgress(session, position);
        // While the radio fails, the lyric line is the failure's, also over a song that plays on.
        if (!flow.isFailing())
            lyricTick(session, position);
    }
}
