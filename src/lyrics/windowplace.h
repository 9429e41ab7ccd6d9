#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the desktop lyrics stand by default: the bottom edge on the work area's bottom, centred as if the
// work area began at the screen's left edge (a panel on the left shifts nothing).
QPoint defaultLyricsPlace(QSize window, const QRect &workArea);

// The place to restore: `saved` (the window's top-left) while the window's centre, where the line is
// drawn, lies on one of `screens`; the default place on the primary screen's work area when it lies off
// every screen (a monitor unplugged, a smaller screen) or nothing was saved.
QPoint restoredLyricsPlace(std::optional<QPoint> saved, QSize window, const QList<QRect> &screens,
                           const QRect &primaryWorkArea);
