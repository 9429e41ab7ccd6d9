/*
 * Publishes the player on D-Bus as an MPRIS object. The constructor hangs the root and player
 * adaptors on this object, attach() exports it and takes a bus name, and refresh() compares what
 * the host reports with what was last announced. It then sends one PropertiesChanged signal for
 * the player interface holding only the properties that differ. Track metadata is cached per song
 * and gets the stream length added once it is known.
 */
#include "app/mpris/mprisservice.h"

#include "app/mpris/mprisadaptors.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

const QString playerName = QStringLiteral("org.mpris.MediaPlayer2.quorin");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// The metadata is built here for the empty track and number 0, so metadata() has a map to serve
// before the first setTrack().
MprisService::MprisService(MprisHost host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_trackMetadata(trackMetadata(m_track, m_trackNumber))
{
    // Both adaptors are children of this object, so they go with it; attach() exports them through
    // ExportAdaptors.
    new MprisRootAdaptor(this, *this);
    new MprisPlayerAdaptor(this, *this);
}

MprisService::~MprisService()
{
    // Without a successful attach() nothing was registered, so there is nothing to undo.
    if (!m_connection)
        return;
    m_connection->unregisterObject(objectPath);
    m_connection->unregisterService(m_serviceName);
}

bool MprisService::attach(QDBusConnection connection)
{
    if (!connection.isConnected())
        return false;
    if (!connection.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // The object is unexported again when no name can be taken, so a failed attach leaves the
    // connection as it found it.
    if (!registerName(connection)) {
        connection.unregisterObject(objectPath);
        return false;
    }
    m_connection = connection;
    // The present state counts as announced at attach, so the first refresh() signals only what
    // changed after it.
    m_announcedStatus = m_host.playbackStatus();
    m_announcedVolume = m_host.volume();
    m_metadataAnnounced = true;
    m_announcedLength = m_length;
    return true;
}

bool MprisService::registerName(QDBusConnection &connection)
{
    // With pid 4242 the fallback is org.mpris.MediaPlayer2.quorin.instance4242; the plain name is
    // tried first.
    const QString instanceName =
        playerName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    for (const QString &name : {playerName, instanceName}) {
        if (connection.registerService(name)) {
            m_serviceName = name;
            return true;
        }
    }
    return false;
}

QVariantMap MprisService::metadata() const
{
    // A length of 0 or less leaves mpris:length out, and the cached map goes out as it is.
    if (m_length <= 0)
        return m_trackMetadata;
    QVariantMap metadata = m_trackMetadata;
    metadata.insert(QStringLiteral("mpris:length"), m_length);
    return metadata;
}

void MprisService::setTrack(const MprisTrack &track)
{
    m_track = track;
    ++m_trackNumber;
    // Reset so the last song's length is never announced with this one until the new stream
    // reports its own.
    m_length = 0;
    rebuildMetadata();
}

void MprisService::setLyrics(const QByteArray &lyrics)
{
    m_track.lyrics = lyrics;
    rebuildMetadata();
}

void MprisService::rebuildMetadata()
{
    m_trackMetadata = trackMetadata(m_track, m_trackNumber);
    // Marked unannounced so that refresh() sends the new map even when the state and length are
    // unchanged.
    m_metadataAnnounced = false;
    refresh();
}

void MprisService::refresh()
{
    const int state = m_host.playState();
    // The length is only read while a stream is loaded; otherwise the last known value stays.
    if (streamIsLoaded(state))
        m_length = microseconds(m_host.durationSeconds());
    // The length is updated before this check, so metadata() is current for the adaptors even with
    // no bus attached.
    if (!m_connection)
        return;
    QVariantMap changed;
    const QString status = m_host.playbackStatus();
    if (status != m_announcedStatus)
        changed.insert(QStringLiteral("PlaybackStatus"), m_announcedStatus = status);
    const int volume = m_host.volume();
    if (volume != m_announcedVolume) {
        m_announcedVolume = volume;
        changed.insert(QStringLiteral("Volume"), volumeFromSlider(volume));
    }
    // The length becomes known once the song plays, so a change of state may change the metadata too.
    if (!m_metadataAnnounced || m_length != m_announcedLength) {
        m_metadataAnnounced = true;
        m_announcedLength = m_length;
        changed.insert(QStringLiteral("Metadata"), metadata());
    }
    if (!changed.isEmpty())
        announce(playerInterface, changed);
}

void MprisService::announce(const QString &interface, const QVariantMap &changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The empty list names no invalidated properties: every changed value travels in the map.
    signal << interface << changed << QStringList();
    m_connection->send(signal);
}
