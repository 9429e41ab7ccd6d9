#include "app/desktop/songnotifications.h"

#include "app/desktop/playingalbum.h"
#include "app/desktop/songnotifier.h"
#include "app/desktop/windowinfront.h"
#include "handlers/playerchoices.h"
#include "handlers/songflow.h"
#include "platform/components/componentvocabulary.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "state/globals.h"
#include "state/maincontrols.h"
#include "state/session.h"

#include <QIcon>
#include <QToolButton>
#include <QWidget>

namespace {

const QString nextKey = QStringLiteral("next");
const QString favouriteKey = QStringLiteral("favourite");
// The action a server runs when the notification itself is clicked.
const QString defaultKey = QStringLiteral("default");

// Kept beside the player's other choices; anything but "0" (also a missing or damaged value) is on.
constexpr char choiceSection[] = "Desktop";
constexpr char choiceKey[] = "SongNotifications";

QString text(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8);
}

QImage coverOrIcon(const PictureBox &cover)
{
    if (cover.hasPicture())
        return cover.picture().toImage();
    return QIcon(QStringLiteral(":/icons/quorin.svg")).pixmap(QSize(96, 96)).toImage();
}

} // namespace

SongNotifications::SongNotifications(Session &session, std::optional<QDBusConnection> bus,
                                     std::function<void()> showWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_showWindow(std::move(showWindow))
    , m_enabled(readPlayerChoice(choiceSection, choiceKey) != "0")
{
    if (!bus)
        return;
    m_notifier = std::make_unique<SongNotifier>(*bus);
    connect(m_notifier.get(), &SongNotifier::actionInvoked, this, &SongNotifications::onAction);
    connect(&session.flow, &SongFlow::songChanged, this, [this] {
        ++m_songNumber;
        m_songWaiting = true;
    });
    session.globals.player->whenPlayStateChanges(this, [this](int state) { onPlayState(state); });
}

SongNotifications::~SongNotifications() = default;

void SongNotifications::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // When it cannot be saved, the choice holds for this run.
    writePlayerChoice(choiceSection, choiceKey, enabled ? "1" : "0");
}

void SongNotifications::onPlayState(int state)
{
    // The player opens each new song afresh, so the first "playing" after a song change is that song's.
    if (state != PlayState::Playing || !std::exchange(m_songWaiting, false))
        return;
    if (m_enabled && !isInFront(*m_session.controls.window))
        notify();
}

void SongNotifications::notify()
{
    const Globals &g = m_session.globals;
    const MainControls &c = m_session.controls;
    SongNotifier::Note note;
    note.summary = text(g.songTitle);
    const QByteArray album = playingAlbumTitle(g);
    note.body = album.isEmpty() ? text(g.songArtist) : text(g.songArtist + "\n《" + album + "》");
    note.image = coverOrIcon(*c.cover);
    note.actions = {{defaultKey, QStringLiteral("显示主窗口")}, {nextKey, QStringLiteral("下一首")}};
    // Offered only while the plain heart shows: the song has a heart and is not a favourite yet.
    if (!c.favouriteButton->isHidden())
        note.actions.append({favouriteKey, QStringLiteral("收藏")});
    m_notifier->show(note);
    m_notifiedSong = m_songNumber;
}

void SongNotifications::onAction(const QString &key)
{
    const MainControls &c = m_session.controls;
    if (key == nextKey)
        c.nextButton->click();
    else if (key == defaultKey)
        m_showWindow();
    // Only for the song the notification told of, and only as the heart button would.
    else if (key == favouriteKey && m_notifiedSong == m_songNumber && !c.favouriteButton->isHidden())
        c.favouriteButton->click();
}
