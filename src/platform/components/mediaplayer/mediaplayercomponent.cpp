/*
 * Plays one http or https stream at a time through an MpvSession and turns mpv's events into the
 * platform player's play state codes. setUrl and play call load, which queues a loadfile tagged
 * with a new token. The reply carrying that token names the playlist entry, and only events of
 * that entry move the phase from Opening to Active, Ended or Failed. Observed pause,
 * paused-for-cache and cache-buffering-state values set flags that currentState combines with the
 * phase. Every change goes through updateState, which emits playStateChanged only when the
 * reported code differs.
 */
#include "platform/components/mediaplayer/mediaplayercomponent.h"

#include "platform/automation/componentregistry.h"
#include "platform/components/mediaplayer/playercontrols.h"
#include "platform/components/mediaplayer/playermedia.h"
#include "platform/components/mediaplayer/playernetwork.h"
#include "platform/components/mediaplayer/playersettings.h"
#include "platform/toolkit/curlsupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Any format other than a flag reads as false.
bool isFlagSet(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<const int *>(property.data) != 0;
}

qint64 integerOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_INT64 ? *static_cast<const qint64 *>(property.data) : 0;
}

// The playlist entry a loadfile reply names, or -1.
qint64 entryIdOf(const mpv_node &result)
{
    // A reply that is not a map, as from a failed command, gives -1, which handleCommandReply
    // treats as a failure to open.
    if (result.format != MPV_FORMAT_NODE_MAP)
        return -1;
    const mpv_node_list *map = result.u.list;
    for (int i = 0; i < map->num; ++i) {
        if (std::strcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
            return map->values[i].u.int64;
    }
    return -1;
}

} // namespace

// m_session is declared before the four part pointers, so it is already constructed when
// m_settings and m_currentMedia are handed it.
MediaPlayerComponent::MediaPlayerComponent(QObject *parent)
    : QObject(parent)
    , m_controls(new PlayerControls(*this))
    , m_settings(new PlayerSettings(m_session, this))
    , m_currentMedia(new PlayerMedia(m_session, this))
    , m_network(new PlayerNetwork(*this))
{
    // These are asked for before the core has started; the session keeps them until it is up.
    m_session.observe("pause", MPV_FORMAT_FLAG);
    m_session.observe("paused-for-cache", MPV_FORMAT_FLAG);
    m_session.observe("cache-buffering-state", MPV_FORMAT_INT64);
    connect(&m_session, &MpvSession::eventArrived, this, &MediaPlayerComponent::handleEvent);
}

MediaPlayerComponent::~MediaPlayerComponent() = default;

void MediaPlayerComponent::setUrl(const QString &url)
{
    m_url = url;
    // A refused address leaves the phase Failed, and play checks the address again, so it never
    // reaches mpv.
    if (!CurlSupport::isHttpUrl(url.toUtf8())) {
        // mpv would open local files and other protocols itself, so only http and https reach it.
        m_session.commandAsync({"stop"});
        fail(QStringLiteral("Only http and https addresses can be played"));
        return;
    }
    load();
}

QString MediaPlayerComponent::status() const
{
    switch (m_reportedState) {
    case Stopped:
        return QStringLiteral("Stopped");
    case Paused:
        return QStringLiteral("Paused");
    case Playing:
        return QStringLiteral("Playing");
    case Buffering:
        return QStringLiteral("Buffering");
    case MediaEnded:
        return QStringLiteral("Media ended");
    case Transitioning:
        return QStringLiteral("Opening");
    case Ready:
        // State 10 reports why the stream failed rather than a fixed word.
        return m_failure;
    default:
        return {};
    }
}

void MediaPlayerComponent::play()
{
    switch (m_phase) {
    case Phase::Opening:
    case Phase::Active:
        m_session.setFlagAsync("pause", false);
        break;
    case Phase::Ended:
    case Phase::Stopped:
    case Phase::Failed:
        // Starts the same address again from its beginning with a new token; a refused address
        // stays failed.
        if (CurlSupport::isHttpUrl(m_url.toUtf8()))
            load();
        break;
    // No address has been set yet, so there is nothing to resume.
    case Phase::Idle:
        break;
    }
}

void MediaPlayerComponent::pause()
{
    if (m_phase == Phase::Opening || m_phase == Phase::Active)
        m_session.setFlagAsync("pause", true);
}

void MediaPlayerComponent::stop()
{
    if (m_phase != Phase::Opening && m_phase != Phase::Active)
        return;
    m_session.commandAsync({"stop"});
    // Cleared so that an end-of-file or error of the stopped entry arriving later cannot change
    // the phase.
    m_entryId = -1;
    m_phase = Phase::Stopped;
    updateState();
}

double MediaPlayerComponent::position() const
{
    // While opening, mpv's time would still belong to the previous stream.
    if (m_phase != Phase::Active)
        return 0.0;
    // What is heard now: time-pos only moves when the audio output takes more data (every 100 ms with the
    // null output), which would show a lyric line that much late. audio-pts is missing while seeking and
    // without an audio stream.
    const double heard = m_session.readNumber("audio-pts");
    return heard > 0 ? heard : m_session.readNumber("time-pos");
}

void MediaPlayerComponent::seek(double seconds)
{
    // The NaN test matters because std::max(NaN, 0.0) returns NaN; seek(-3) becomes 0.
    if (m_phase == Phase::Active && !std::isnan(seconds))
        m_session.setNumberAsync("time-pos", std::max(seconds, 0.0));
}

void MediaPlayerComponent::load()
{
    // Until the new reply arrives, no entry is current, so events of the replaced stream are
    // ignored.
    m_entryId = -1;
    m_bufferingCount = 0;
    m_bufferingProgress = 0;
    // A pause belongs to the song it was made in; a new stream starts playing by itself.
    m_session.setFlagAsync("pause", false);
    const QByteArray url = m_url.toUtf8();
    // Pre-incrementing gives the first load token 1, so it never equals 0, the token other
    // requests such as stop carry.
    if (!m_session.commandAsync({"loadfile", url.constData(), "replace"}, ++m_loadToken)) {
        fail(QStringLiteral("The player is not available"));
        return;
    }
    m_phase = Phase::Opening;
    updateState();
}

void MediaPlayerComponent::fail(const QString &reason)
{
    m_entryId = -1;
    m_failure = reason;
    m_phase = Phase::Failed;
    updateState();
}

void MediaPlayerComponent::finish()
{
    m_phase = Phase::Ended;
    updateState();
    // The platform player reports "media ended" and then "stopped"; the token keeps this from touching a
    // stream that was started in between.
    const quint64 token = m_loadToken;
    // Queued, so MediaEnded (8) and then Stopped (1) go out as two separate signals, the second on
    // a later turn of the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, token] {
            // If play started a new load meanwhile, the token has moved on and the phase is
            // Opening, so nothing happens.
            if (m_phase == Phase::Ended && m_loadToken == token) {
                m_phase = Phase::Stopped;
                updateState();
            }
        },
        Qt::QueuedConnection);
}

void MediaPlayerComponent::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        handleCommandReply(event);
        break;
    case MPV_EVENT_START_FILE:
        // Remembered so that a later playback restart can be matched against the entry that
        // started last.
        m_startedEntryId = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // The reply naming the entry must have arrived; until then the phase stays Opening.
        if (m_phase == Phase::Opening && m_entryId >= 0 && m_startedEntryId == m_entryId)
            m_phase = Phase::Active;
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(*static_cast<const mpv_event_end_file *>(event.data));
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(*static_cast<const mpv_event_property *>(event.data));
        break;
    default:
        // Events not handled here leave the state as it was, without a recheck.
        return;
    }
    updateState();
}

void MediaPlayerComponent::handleCommandReply(const mpv_event &event)
{
    // A reply to an earlier load, or one arriving after a stop or failure, is ignored.
    if (event.reply_userdata != m_loadToken || m_phase != Phase::Opening)
        return;
    const qint64 entryId = entryIdOf(static_cast<const mpv_event_command *>(event.data)->result);
    if (event.error < 0 || entryId < 0)
        fail(QStringLiteral("The stream cannot be opened: %1")
                 .arg(QString::fromUtf8(MpvSession::errorText(event.error))));
    else
        m_entryId = entryId;
}

void MediaPlayerComponent::handleEndFile(const mpv_event_end_file &end)
{
    // Only an end of the current entry counts; other reasons, such as a stop or a replacement,
    // leave the phase unchanged.
    if (m_entryId < 0 || end.playlist_entry_id != m_entryId)
        return;
    if (end.reason == MPV_END_FILE_REASON_EOF)
        finish();
    else if (end.reason == MPV_END_FILE_REASON_ERROR)
        fail(QStringLiteral("The stream cannot be played: %1")
                 .arg(QString::fromUtf8(MpvSession::errorText(end.error))));
}

void MediaPlayerComponent::handlePropertyChange(const mpv_event_property &property)
{
    const QByteArrayView name(property.name);
    if (name == "pause")
        m_paused = isFlagSet(property);
    else if (name == "paused-for-cache")
        m_waitingForData = isFlagSet(property);
    else if (name == "cache-buffering-state")
        m_bufferingProgress = static_cast<int>(std::clamp<qint64>(integerOf(property), 0, 100));
}

int MediaPlayerComponent::currentState() const
{
    switch (m_phase) {
    case Phase::Idle:
        return Undefined;
    case Phase::Opening:
        return Transitioning;
    case Phase::Active:
        // Pausing wins over waiting: a paused stream with an empty cache reports Paused (2), not
        // Buffering.
        return m_paused ? Paused : m_waitingForData ? Buffering : Playing;
    case Phase::Ended:
        return MediaEnded;
    case Phase::Stopped:
        return Stopped;
    case Phase::Failed:
        return Ready;
    }
    return Undefined;
}

void MediaPlayerComponent::updateState()
{
    const int state = currentState();
    // Nothing is emitted for a repeat state, and m_bufferingCount counts each entry into
    // Buffering. For example, Playing, Buffering, Playing, Buffering gives 2; load resets it.
    if (state == m_reportedState)
        return;
    if (state == Buffering)
        ++m_bufferingCount;
    m_reportedState = state;
    emit playStateChanged(state);
}

void registerMediaPlayerComponent()
{
    // The registry's factory makes each component without a parent.
    ComponentRegistry::add(ProgId::mediaPlayer, [] { return new MediaPlayerComponent; });
}
