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

#include <QTimer>

namespace {

void setLyricsOffset(Session &session, qint64 offsetMs)
{
    session.globals.lyricsOffsetMs = offsetMs;
    showNote(session.controls, lyricOffsetNote(offsetMs));
    saveOverlayChoices(session);
    // The line of the new time now, paused or not; not while a song changes or the radio fails, when the
    // line is not the lyric's.
    if (session.controls.playbackTimer->isActive() && !session.flow.isFailing())
        lyricTick(session, session.globals.player->position());
}

// Read at every step of the sweep: two property reads of the player, which never wait on the stream.
SongPosition songPosition(const Globals &g)
{
    if (!g.player)
        return {};
    return {lyricTimeAt(g, g.player->position()), g.player->playState() == PlayState::Playing};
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
    session.lyricsWindow.sweepLine(timing);
}

void wireLyricsOverlay(Session &session, std::function<void()> showMainWindow)
{
    const MainControls &c = session.controls;
    LyricsWindow &window = session.lyricsWindow;
    // The program-wide state outlives the desktop lyrics; the main window's session does not.
    window.setSongClock([&g = session.globals] { return songPosition(g); });
    QObject::connect(&session.flow.activity(), &PlayerActivity::changed, c.window,
                     [&window](PlayerActivity::Activity activity) {
                         if (activity == PlayerActivity::Activity::Playing)
                             window.resumeSweep();
                     });
    QObject::connect(&window, &LyricsWindow::placeChosen, c.window,
                     [&session](QPoint topLeft) { saveOverlayChoices(session, topLeft); });
    auto *menu = new LyricsMenu(session, std::move(showMainWindow), c.window);
    QObject::connect(&window, &LyricsWindow::contextMenuRequested, menu, &LyricsMenu::popUpAt);
}
