/*
 * Fills the hint label with the volume, or with a note that stays for hintMs.
 */
#include "handlers/hint.h"

#include "platform/toolkit/widgets/desktopservices.h"
#include "state/maincontrols.h"

#include <QLabel>
#include <QSlider>

QString volumeHint(const MainControls &c)
{
    return QStringLiteral("音量：%1").arg(c.volumeSlider->value());
}

void showNote(MainControls &c, const QString &note)
{
    c.hintLabel->setText(note);
    keepNoteForAWhile(c);
}

void keepNoteForAWhile(MainControls &c)
{
    // On timeout, restoreVolumeHint puts the volume back and sets this period to 0.
    DesktopServices::setTimerPeriod(c.hintTimer, hintMs);
}
