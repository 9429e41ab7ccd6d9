/*
 * Reads and writes the overlay choices in section Overlay of the lyrics settings file, and moves
 * them between the file and the live window and offset. Saving reads the current lock, sweep and
 * offset from the session, so any single change writes all three together.
 */
#include "handlers/overlaychoices.h"

#include "handlers/lyricoffset.h"
#include "handlers/lyricssettings.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/textnumber.h"
#include "state/globals.h"
#include "state/session.h"

namespace {

constexpr QByteArrayView section = "Overlay";

QByteArray flagText(bool on)
{
    return on ? "1" : "0";
}

// "1" or "0"; anything else is damage and reads `fallback`.
bool flag(const IniFile &file, QByteArrayView key, bool fallback)
{
    const QByteArray text = file.value(section, key);
    // "1" reads true and "0" reads false; empty or any other text reads the fallback.
    return text == "1" || (text != "0" && fallback);
}

std::optional<QPoint> place(const IniFile &file)
{
    // Both must be plain integers, or no place is returned.
    const std::optional<int> left = plainInteger(file.value(section, "Left"));
    const std::optional<int> top = plainInteger(file.value(section, "Top"));
    if (!left || !top)
        return std::nullopt;
    return QPoint(*left, *top);
}

} // namespace

OverlayChoices readOverlayChoices(const IniFile &file)
{
    const OverlayChoices defaults;
    // An offset that is missing, not a plain integer, or not a whole step within range, such as
    // "1250", reads 0.
    return {flag(file, "Locked", defaults.locked), flag(file, "Sweep", defaults.sweep),
            validLyricOffset(plainInteger(file.value(section, "OffsetMs")).value_or(0)), place(file)};
}

void writeOverlayChoices(IniFile &file, const OverlayChoices &choices)
{
    file.setValue(section, "Locked", flagText(choices.locked));
    file.setValue(section, "Sweep", flagText(choices.sweep));
    file.setValue(section, "OffsetMs", QByteArray::number(choices.offsetMs));
    if (choices.place) {
        file.setValue(section, "Left", QByteArray::number(choices.place->x()));
        file.setValue(section, "Top", QByteArray::number(choices.place->y()));
    }
}

void loadOverlayChoices(Session &session)
{
    const OverlayChoices choices = readOverlayChoices(IniFile(lyricsSettingsPath()));
    LyricsWindow &window = session.lyricsWindow;
    window.setLocked(choices.locked);
    window.setSweepEnabled(choices.sweep);
    // Set directly, since the offset was checked when it was read.
    session.globals.lyricsOffsetMs = choices.offsetMs;
    window.restorePlace(choices.place);
}

bool saveOverlayChoices(const Session &session, std::optional<QPoint> chosenPlace)
{
    const LyricsWindow &window = session.lyricsWindow;
    IniFile file(lyricsSettingsPath());
    writeOverlayChoices(
        file, {window.isLocked(), window.isSweepEnabled(), session.globals.lyricsOffsetMs, chosenPlace});
    return file.save();
}
