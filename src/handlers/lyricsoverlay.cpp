#include "handlers/lyricsoverlay.h"

#include "handlers/hint.h"
#include "handlers/lyricoffset.h"
#include "handlers/lyricsmenu.h"
#include "handlers/lyrictick.h"
#include "handlers/overlaychoices.h"
#include "handlers/songflow.h"
#include "lyrics/lyricswindow.h"
#include "platform/components/componentvocabulary.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace {

SongPosition songPosition(const Globals &g)
{
    if (!g.player)
        return {};
    return {lyricTimeAt(g, g.player->position()), g.player->playState() == PlayState::Playing};
}

// The sweep asks for the song's time 25 times a second. Each read of the player is a round trip to its
// core thread, which cost more than the drawing; so the player is read once a second, and in between a
// playing song's time is carried on by the wall clock, which the stream follows closely (a stall to fill
// the buffer shows within that second). A new line, a resume or a new offset reads the player afresh.
class SweepClock {
public:
    explicit SweepClock(const Globals &globals)
        : m_globals(globals)
    {
    }
    SongPosition now()
    {
        if (m_read.isValid() && m_last.playing && m_read.elapsed() < rereadMs)
            return {m_last.ms + m_read.elapsed(), true};
        m_last = songPosition(m_globals);
        m_read.start();
        return m_last;
    }
    void readAfresh() { m_read.invalidate(); }

private:
    static constexpr qint64 rereadMs = 1000;
    const Globals &m_globals;
    SongPosition m_last;
    QElapsedTimer m_read;
};

// The clock of the session whose overlay was wired last (there is one main window).
std::shared_ptr<SweepClock> sweepClock;

void readClockAfresh()
{
    if (sweepClock)
        sweepClock->readAfresh();
}

void setLyricsOffset(Session &session, qint64 offsetMs)
{
    session.globals.lyricsOffsetMs = offsetMs;
    readClockAfresh();
    showNote(session.controls, lyricOffsetNote(offsetMs));
    saveOverlayChoices(session);
    // The line of the new time now, paused or not; not while a song changes or the radio fails, when the
    // line is not the lyric's.
    if (session.controls.playbackTimer->isActive() && !session.flow.isFailing())
        lyricTick(session, session.globals.player->position());
}

} // namespace

void toggleLyricsLock(Session &session)
{
    LyricsWindow &window = session.lyricsWindow;
    window.setLocked(!window.isLocked());
    showNote(session.controls,
             window.isLocked() ? QStringLiteral("桌面歌词已锁定") : QStringLiteral("桌面歌词已解锁"));
    saveOverlayChoices(session);
}

void toggleLyricsSweep(Session &session)
{
    session.lyricsWindow.setSweepEnabled(!session.lyricsWindow.isSweepEnabled());
    saveOverlayChoices(session);
}

void moveLyricsOffset(Session &session, int steps)
{
    setLyricsOffset(session, steppedLyricOffset(session.globals.lyricsOffsetMs, steps));
}

void resetLyricsOffset(Session &session)
{
    setLyricsOffset(session, 0);
}

void sweepShownLine(Session &session, const LyricEntry &entry)
{
    SweepTiming timing{entry.timeMs, entry.nextTimeMs, {}};
    timing.words.reserve(entry.words.size());
    for (const LyricWord &word : entry.words)
        timing.words.push_back({word.timeMs, word.offset});
    readClockAfresh();
    session.lyricsWindow.sweepLine(timing);
}

void wireLyricsOverlay(Session &session, std::function<void()> showMainWindow)
{
    const MainControls &c = session.controls;
    LyricsWindow &window = session.lyricsWindow;
    // The program-wide state outlives the desktop lyrics; the main window's session does not.
    sweepClock = std::make_shared<SweepClock>(session.globals);
    window.setSongClock([clock = sweepClock] { return clock->now(); });
    QObject::connect(&session.flow.activity(), &PlayerActivity::changed, c.window,
                     [&window](PlayerActivity::Activity activity) {
                         readClockAfresh();
                         if (activity == PlayerActivity::Activity::Playing)
                             window.resumeSweep();
                     });
    QObject::connect(&window, &LyricsWindow::placeChosen, c.window,
                     [&session](QPoint topLeft) { saveOverlayChoices(session, topLeft); });
    auto *menu = new LyricsMenu(session, std::move(showMainWindow), c.window);
    QObject::connect(&window, &LyricsWindow::contextMenuRequested, menu, &LyricsMenu::popUpAt);
}
