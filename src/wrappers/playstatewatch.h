#pragma once

#include <QObject>

#include <functional>

// Passes every play state a player object announces to a routine, for as long as both the player object
// and `context` stand. The watch is a child of the player object, found late-bound through its
// playStateChanged(int) signal, so the caller needs to know nothing of the component behind it.
class PlayStateWatch : public QObject {
    Q_OBJECT
public:
    // False, and nothing watched, when the object has no playStateChanged(int) signal.
    static bool watch(QObject *player, QObject *context, std::function<void(int state)> changed);

private:
    PlayStateWatch(QObject *player, std::function<void(int)> changed);
    Q_SLOT void onPlayStateChanged(int state);

    std::function<void(int)> m_changed;
};
