#pragma once

#include <QPoint>
#include <QtGlobal>

#include <optional>

class IniFile;
struct Session;

// What the desktop lyrics keep between runs beside their look: the lock, the sweep, the lyric offset and
// the window's place. They live in section "Overlay" of the lyrics settings file, so section "GECI" keeps
// the keys the original program wrote. A missing or damaged value reads as its default.
struct OverlayChoices {
    bool locked = false;
    bool sweep = true;
    qint64 offsetMs = 0;
    // The window's top-left on the screen, as the user last dragged it; none before that.
    std::optional<QPoint> place;

    bool operator==(const OverlayChoices &) const = default;
};

OverlayChoices readOverlayChoices(const IniFile &file);
// Without a place, the one saved (if any) stays: a place the window could not take at start, its screen
// being gone, is still the user's choice when that screen comes back.
void writeOverlayChoices(IniFile &file, const OverlayChoices &choices);

// Gives the desktop lyrics and the offset what the file holds; a place off every screen now gives the
// default place.
void loadOverlayChoices(Session &session);
// Writes the lock, the sweep and the offset as they are now, and the place when one was just chosen,
// atomically; false when it could not be saved.
bool saveOverlayChoices(const Session &session, std::optional<QPoint> chosenPlace = std::nullopt);
