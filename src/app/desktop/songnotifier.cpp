#include "app/desktop/songnotifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// Servers show a picture of about 64 to 100 pixels; a larger one only makes every message bigger.
constexpr int largestImageSide = 128;

QDBusMessage callOf(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// The image-data hint: width, height, row stride, alpha, bits per sample, channels, then the pixels as
// RGBA bytes (signature (iiibiiay)).
QDBusArgument imageData(const QImage &image)
{
    const QSize size = QSize(largestImageSide, largestImageSide).boundedTo(image.size());
    const QImage rgba = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << static_cast<int>(rgba.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
    argument.endStructure();
    return argument;
}

QStringList flattened(const QList<std::pair<QString, QString>> &actions)
{
    QStringList list;
    for (const auto &[key, caption] : actions)
        list << key << caption;
    return list;
}

} // namespace

SongNotifier::SongNotifier(QDBusConnection connection, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
{
    m_connection.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    // A server that starts (again) later may be another one, with other capabilities and its own ids.
    auto *watcher =
        new QDBusServiceWatcher(service, m_connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        m_capabilities.clear();
        m_shownId = 0;
        askCapabilities();
    });
    askCapabilities();
}

void SongNotifier::askCapabilities()
{
    auto *answer = new QDBusPendingCallWatcher(m_connection.asyncCall(callOf("GetCapabilities")), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<QStringList> reply = *call;
        if (reply.isValid())
            m_capabilities = reply.value();
        call->deleteLater();
    });
}

void SongNotifier::show(const Note &note)
{
    const bool markup = m_capabilities.contains(QStringLiteral("body-markup"));
    const bool actions = m_capabilities.contains(QStringLiteral("actions"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quorin"));
    // A sound at every song would play over the song itself.
    hints.insert(QStringLiteral("suppress-sound"), true);
    if (!note.image.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(imageData(note.image)));

    QDBusMessage notify = callOf(QStringLiteral("Notify"));
    notify << QStringLiteral("Quorin") << m_shownId << QStringLiteral("quorin") << note.summary
           << (markup ? note.body.toHtmlEscaped() : note.body)
           << (actions ? flattened(note.actions) : QStringList()) << hints << -1;
    const quint64 number = ++m_sent;
    auto *answer = new QDBusPendingCallWatcher(m_connection.asyncCall(notify), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, number](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isValid() && number == m_sent)
            m_shownId = reply.value();
        call->deleteLater();
    });
}

void SongNotifier::onActionInvoked(uint id, const QString &key)
{
    // The signal goes to every client of the server; the id tells whose notification it was.
    if (id != 0 && id == m_shownId)
        emit actionInvoked(key);
}
