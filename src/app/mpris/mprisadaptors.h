/*
 * Two Qt D-Bus adaptors export the MPRIS root and player interfaces on one object, and each
 * forwards to the MprisService it was given. Each Q_PROPERTY names a getter, and constant
 * capabilities share small helpers (yes, no, none, one) instead of one method per property.
 * Requests the radio cannot serve, such as previous, seeking and opening a URI, are slots that
 * accept the call and do nothing, and the capability properties say so to the desktop. The
 * adaptors hold the service by reference, so it must outlive both.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class MprisService;

// org.mpris.MediaPlayer2: who the player is and what the desktop may do with its window.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(bool CanSetFullscreen READ no)
    Q_PROPERTY(bool Fullscreen READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    // QDBusAbstractAdaptor makes the adaptor a child of object, and the object's D-Bus
    // registration then carries this interface.
    MprisRootAdaptor(QObject *object, MprisService &service);

    QString identity() const { return QStringLiteral("Quorin"); }
    QString desktopEntry() const { return QStringLiteral("quorin"); }
    // yes serves both CanQuit and CanRaise, and no serves HasTrackList, CanSetFullscreen and
    // Fullscreen.
    bool yes() const { return true; }
    bool no() const { return false; }
    // Empty lists tell the desktop that no URI scheme or MIME type can be opened.
    QStringList none() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    // Held by reference and not owned.
    MprisService &m_service;
};

// org.mpris.MediaPlayer2.Player: the song, its state and volume, and the transport buttons. The interface
// is described by hand because Qt cannot annotate a property: Position changes all the time and is never
// announced, and a desktop must not wait for it to be.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_CLASSINFO(
        "D-Bus Introspection",
        "  <interface name=\"org.mpris.MediaPlayer2.Player\">\n"
        "    <method name=\"Next\"/>\n"
        "    <method name=\"Previous\"/>\n"
        "    <method name=\"Pause\"/>\n"
        "    <method name=\"PlayPause\"/>\n"
        "    <method name=\"Stop\"/>\n"
        "    <method name=\"Play\"/>\n"
        "    <method name=\"Seek\">\n"
        "      <arg name=\"Offset\" type=\"x\" direction=\"in\"/>\n"
        "    </method>\n"
        "    <method name=\"SetPosition\">\n"
        "      <arg name=\"TrackId\" type=\"o\" direction=\"in\"/>\n"
        "      <arg name=\"Position\" type=\"x\" direction=\"in\"/>\n"
        "    </method>\n"
        "    <method name=\"OpenUri\">\n"
        "      <arg name=\"Uri\" type=\"s\" direction=\"in\"/>\n"
        "    </method>\n"
        "    <signal name=\"Seeked\">\n"
        "      <arg name=\"Position\" type=\"x\"/>\n"
        "    </signal>\n"
        "    <property name=\"PlaybackStatus\" type=\"s\" access=\"read\"/>\n"
        "    <property name=\"Rate\" type=\"d\" access=\"readwrite\"/>\n"
        "    <property name=\"MinimumRate\" type=\"d\" access=\"read\"/>\n"
        "    <property name=\"MaximumRate\" type=\"d\" access=\"read\"/>\n"
        "    <property name=\"Metadata\" type=\"a{sv}\" access=\"read\"/>\n"
        "    <property name=\"Volume\" type=\"d\" access=\"readwrite\"/>\n"
        "    <property name=\"Position\" type=\"x\" access=\"read\">\n"
        "      <annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"false\"/>\n"
        "    </property>\n"
        "    <property name=\"CanGoNext\" type=\"b\" access=\"read\"/>\n"
        "    <property name=\"CanGoPrevious\" type=\"b\" access=\"read\"/>\n"
        "    <property name=\"CanPlay\" type=\"b\" access=\"read\"/>\n"
        "    <property name=\"CanPause\" type=\"b\" access=\"read\"/>\n"
        "    <property name=\"CanSeek\" type=\"b\" access=\"read\"/>\n"
        "    <property name=\"CanControl\" type=\"b\" access=\"read\"/>\n"
        "  </interface>\n")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one WRITE ignoreRate)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    // Built on the same object as the root adaptor, so both interfaces share one object path.
    MprisPlayerAdaptor(QObject *object, MprisService &service);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    // Rate, MinimumRate and MaximumRate all read 1.0, so the desktop sees a fixed speed, and
    // ignoreRate drops any write.
    double one() const { return 1.0; }
    void ignoreRate(double) {}
    // yes answers CanGoNext, CanPlay, CanPause and CanControl; no answers CanGoPrevious and
    // CanSeek, matching the empty Previous and Seek slots.
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    void Next();
    // Previous, Seek, SetPosition and OpenUri are kept only so calls to the interface's full
    // method list succeed; each does nothing.
    void Previous() {}
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

signals:
    // Declared to match the hand-written introspection; no shown code emits it.
    void Seeked(qlonglong position);

private:
    // Held by reference and not owned.
    MprisService &m_service;
};
