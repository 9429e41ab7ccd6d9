#pragma once

#include <QString>

struct MainControls;

// The hint label 提示 shows the volume; a short note (a copy, a refused favourite) takes its place for
// this long, then the volume returns.
inline constexpr int hintMs = 1000;

QString volumeHint(const MainControls &c);
// Shows `note` in the hint label until the hint timer brings the volume back.
void showNote(MainControls &c, const QString &note);
// Starts the hint timer for the note the label already holds.
void keepNoteForAWhile(MainControls &c);
