/*
 * Pure geometry for a window docked to the top, left or right screen edge: edgeDock runs eight
 * checks in a fixed order on a copy of the rectangle, each able to move it; touchesEdge says
 * whether those checks could do anything, and undockedPosition brings a window fully back into
 * view.
 */
#include "app/edgedock.h"

#include <algorithm>

namespace {

// Pixels of a hidden window left on screen for the pointer to touch.
constexpr int strip = 3;

} // namespace

QPoint edgeDock(QRect window, QSize screen, QPoint cursor)
{
    // Each step sees what the steps before it moved, so the rectangle is updated as it goes.
    const int W = window.width();
    const int H = window.height();
    const int SW = screen.width();
    const int SH = screen.height();
    const int MX = cursor.x();
    const int MY = cursor.y();
    const auto L = [&] { return window.left(); };
    const auto T = [&] { return window.top(); };

    // A window past the top-left corner is set at (0, 1), one pixel clear of the top, so it docks
    // to the left only.
    if (L() < 0 && T() < 0)
        window.moveTo(0, 1);
    // Past the top-right corner it is moved one pixel in from the right and flush with the top, so
    // it docks to the top.
    if (L() >= SW - W && T() < 0)
        window.moveTo(SW - W - 1, 0);
    // Hidden above the screen: shown at the top when the pointer is in the top strip within the
    // window's width.
    if (T() < 0 && L() < MX && MX < L() + W && MY < strip)
        window.moveTop(0);
    // Shown at the top with the pointer outside it: slid up leaving the strip, e.g. height 200
    // gives top −197.
    if (T() <= 0 && 0 < L() && L() < SW - W && (MX < L() || MX > L() + W || MY > T() + H))
        window.moveTop(strip - H);
    if (L() < 0 && T() < MY && MY < T() + H && MX < strip)
        window.moveLeft(0);
    // The same for the left edge: slid out leaving a 3-pixel column once the pointer is off the
    // window.
    if (L() <= 0 && 0 < T() && T() < SH - H && (MY < T() || MY > T() + H || MX > W))
        window.moveLeft(strip - W);
    // The pointer at the right strip within the window's height brings it back flush with the
    // right edge.
    if (MX > SW - strip && T() < MY && MY < T() + H)
        window.moveLeft(SW - W);
    // Docked right and not pointed at, it moves so only its 3 leftmost columns remain on screen.
    if (L() >= SW - W && 0 < T() && T() < SH - H && (MY < T() || MY > T() + H || MX < SW - W))
        window.moveLeft(SW - strip);
    return window.topLeft();
}

bool touchesEdge(QRect window, QSize screen)
{
    // The bottom edge never counts: a window below the screen is not docked.
    return window.top() <= 0 || window.left() <= 0 || window.left() >= screen.width() - window.width();
}

QPoint undockedPosition(QRect window, QSize screen)
{
    // Screen 1920 wide, window 400 wide at left 1800: rightmost 1519, so left becomes 1519; a top
    // of −197 becomes 1.
    const int rightmost = screen.width() - window.width() - 1;
    const int lowest = screen.height() - window.height();
    // On a screen smaller than the window the top-left edges win.
    const int left = std::max(1, std::min(window.left(), rightmost));
    const int top = std::max(1, std::min(window.top(), lowest));
    return {left, top};
}
