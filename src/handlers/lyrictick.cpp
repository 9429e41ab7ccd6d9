/*
 * Runs the lyric step. storeLyrics keeps the answer and its parsed timeline in Globals. lyricTick
 * shows the line for a position and sets the line timer for the next one; that timer's timeout
 * runs it again only while the playback tick is active and the song plays. It also toggles the
 * desktop lyrics and wires their buttons.
 */
#include "handlers/lyrictick.h"

#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "handlers/lyricoffset.h"
#include "handlers/lyricsoverlay.h"
#include "handlers/lyricssettings.h"
#include "lyrics/lyricswindow.h"
#include "handlers/songflow.h"
#include "platform/components/componentvocabulary.h"
#include "radio/servicerequests.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The service's no-match answer; lyricTick treats it like an empty answer.
const QByteArray noMatchAnswer = "没有匹配到歌词.";
const QByteArray noLyricsText = "暂无歌词";
const QByteArray notScrollingText = "当前歌词不支持滚动";
// Only whether lyricsShownFlag is empty is ever tested, so any non-empty marker means shown.
const QByteArray shownFlag = "123";
// Far enough for any wait between two ticks; the next tick sets the timer afresh.
constexpr qint64 longestLineWaitMs = 60'000;

// The label first; the desktop lyrics get what the label then holds.
void showLyric(Session &session, const QByteArray &text)
{
    QLabel *label = session.controls.lyricLabel;
    label->setText(QString::fromUtf8(text));
    // The desktop lyrics get the label's text read back, not the bytes passed in.
    session.lyricsWindow.setText(label->text().toUtf8(), 0);
}

// Only where the playback tick would run the lyric step: a song change stops the tick until the new song's
// lyrics are in, and a paused song shows no new line.
void showLineOnTime(Session &session)
{
    const MediaPlayer &player = *session.globals.player;
    if (!session.controls.playbackTimer->isActive() || player.playState() != PlayState::Playing)
        return;
    lyricTick(session, player.position());
}

} // namespace

void storeLyrics(Globals &globals, const LyricsAnswer &lyrics)
{
    globals.lyricsAnswer = lyrics.answer;
    globals.lyricsText = lyrics.text;
    globals.lyricsTimeline = LyricTimeline::parse(lyrics.text);
}

void lyricTick(Session &session, double position)
{
    const Globals &g = session.globals;
    QTimer &lineTimer = session.flow.lyricLineTimer();
    // Stopped first, so an early return never leaves the previous line's timer running.
    lineTimer.stop();
    if (g.lyricsAnswer.isEmpty() || g.lyricsAnswer == noMatchAnswer)
        return;
    const qint64 positionMs = lyricTimeAt(g, position);
    const LyricEntry *entry = g.lyricsTimeline.entryAt(positionMs);
    // There is no entry before the first line's time; that case and a line with empty text keep
    // the line already shown.
    if (entry && !entry->text.isEmpty()) {
        showLyric(session, entry->text);
        sweepShownLine(session, *entry);
    }
    // Without any tag bracket the lyric cannot scroll; the fixed text replaces any line just
    // shown.
    if (!g.lyricsAnswer.contains('[')) {
        showLyric(session, g.lyricsText == noLyricsText ? noLyricsText : notScrollingText);
        return;
    }
    // Example: lyric time 12,300 and the next line at 15,000 give 2,700 ms; with no later line the
    // timer stays stopped.
    if (const std::optional<qint64> next = g.lyricsTimeline.nextTimeAfter(positionMs))
        lineTimer.start(static_cast<int>(std::min(*next - positionMs, longestLineWaitMs)));
}

void toggleDesktopLyrics(Session &session)
{
    Globals &g = session.globals;
    // The volume slider is hidden on every toggle, either way.
    session.controls.volumeSlider->hide();
    if (g.lyricsShownFlag.isEmpty()) {
        session.lyricsWindow.show();
        g.lyricsShownFlag = shownFlag;
    } else {
        session.lyricsWindow.hide();
        g.lyricsShownFlag.clear();
    }
}

void wireLyricsHandlers(Session &session)
{
    const MainControls &c = session.controls;
    QObject::connect(c.lyricsButton, &QToolButton::clicked, c.window,
                     [&session] { toggleDesktopLyrics(session); });
    QObject::connect(c.applySettingsButton, &QPushButton::clicked, c.window,
                     [&session] { applyLyricsSettings(session); });
    QObject::connect(&session.flow.lyricLineTimer(), &QTimer::timeout, c.window,
                     [&session] { showLineOnTime(session); });
}
