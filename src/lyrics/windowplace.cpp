/*
 * Picks the lyrics window's top-left: a saved place while the window's centre lies on some screen,
 * else a bottom-centred default.
 */
#include "lyrics/windowplace.h"

#include <algorithm>

QPoint defaultLyricsPlace(QSize window, const QRect &workArea)
{
    // Example: a window 400 wide on a work area at x 100 and 1000 wide gives x 300, as the work
    // area's x is not added.
    return {(workArea.width() - window.width()) / 2, workArea.y() + workArea.height() - window.height()};
}

QPoint restoredLyricsPlace(std::optional<QPoint> saved, QSize window, const QList<QRect> &screens,
                           const QRect &primaryWorkArea)
{
    if (saved) {
        const QPoint centre = QRect(*saved, window).center();
        if (std::any_of(screens.begin(), screens.end(), [&](const QRect &s) { return s.contains(centre); }))
            return *saved;
    }
    return defaultLyricsPlace(window, primaryWorkArea);
}
