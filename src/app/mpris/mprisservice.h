#pragma once

#include "app/mpris/mprisplayerstate.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <optional>

// The program as an MPRIS2 media player on the session bus (org.mpris.MediaPlayer2.quorin at
// /org/mpris/MediaPlayer2), so the desktop's media controls, media keys and lyrics applets find it. The
// song's metadata is built when the song or its lyrics change; the state, volume and position are read
// from the host when asked. The program tells the service when something changed, and the service
// announces the properties that did (PropertiesChanged). Position is read, never announced.
class MprisService : public QObject {
    Q_OBJECT
public:
    explicit MprisService(MprisHost host, QObject *parent = nullptr);
    ~MprisService() override;

    // Takes the bus name and exports the object; false, and the service stays silent, when the bus is not
    // there or no name can be had. A second player (another settings directory) takes
    // org.mpris.MediaPlayer2.quorin.instance<pid>, as MPRIS provides for more than one instance.
    bool attach(QDBusConnection connection = QDBusConnection::sessionBus());
    // The bus name taken; empty before attach().
    QString serviceName() const { return m_serviceName; }

    // A new song; its lyrics may follow later with setLyrics().
    void setTrack(const MprisTrack &track);
    void setLyrics(const QByteArray &lyrics);
public slots:
    // The player's state or the volume may have changed: announces what did.
    void refresh();

public:
    // What the adaptors serve.
    const MprisHost &host() const { return m_host; }
    QVariantMap metadata() const;

private:
    bool registerName(QDBusConnection &connection);
    void rebuildMetadata();
    void announce(const QString &interface, const QVariantMap &changed);

    MprisHost m_host;
    MprisTrack m_track;
    quint64 m_trackNumber = 0;
    QVariantMap m_trackMetadata;
    // The length of the current song's stream, kept once known until the next song.
    qlonglong m_length = 0;
    std::optional<QDBusConnection> m_connection;
    QString m_serviceName;
    QString m_announcedStatus;
    int m_announcedVolume = -1;
    bool m_metadataAnnounced = false;
    qlonglong m_announcedLength = 0;
};
