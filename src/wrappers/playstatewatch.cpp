/*
 * Relays a player object's late-bound playStateChanged(int) signal to a routine through a QObject
 * watch. The watch is parented to the player and also deleted when the context is destroyed.
 */
#include "wrappers/playstatewatch.h"

#include "wrappers/latesignal.h"


bool PlayStateWatch::watch(QObject *player, QObject *context, std::function<void(int)> changed)
{
    if (!hasLateSignal(player, "playStateChanged(int)"))
        return false;
    // As the player's child, the watch goes when the player does.
    auto *watch = new PlayStateWatch(player, std::move(changed));
    // The watch goes with whichever of the two goes first.
    QObject::connect(context, &QObject::destroyed, watch, &QObject::deleteLater);
    return connectLateSignal(player, "playStateChanged(int)", watch, "onPlayStateChanged(int)");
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
