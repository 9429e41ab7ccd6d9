#pragma once

#include <QWidget>

// True while the user has `window` in front: active, and not put away. A window may keep the activation for
// a moment after it was hidden.
inline bool isInFront(const QWidget &window)
{
    return window.isActiveWindow() && window.isVisible() && !window.isMinimized();
}
