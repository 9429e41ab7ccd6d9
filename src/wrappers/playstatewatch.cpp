#include "wrappers/playstatewatch.h"

#include <QMetaMethod>

bool PlayStateWatch::watch(QObject *player, QObject *context, std::function<void(int)> changed)
{
    if (!player)
        return false;
    const QMetaObject *meta = player->metaObject();
    const int signalIndex = meta->indexOfSignal("playStateChanged(int)");
    if (signalIndex < 0)
        return false;
    auto *watch = new PlayStateWatch(player, std::move(changed));
    // The watch goes with whichever of the two goes first.
    QObject::connect(context, &QObject::destroyed, watch, &QObject::deleteLater);
    const QMetaMethod slot = watch->metaObject()->method(watch->metaObject()->indexOfSlot("onPlayStateChanged(int)"));
    return static_cast<bool>(QObject::connect(player, meta->method(signalIndex), watch, slot));
}

PlayStateWatch::PlayStateWatch(QObject *player, std::function<void(int)> changed)
    : QObject(player)
    , m_changed(std::move(changed))
{
}

void PlayStateWatch::onPlayStateChanged(int state)
{
    m_changed(state);
}
