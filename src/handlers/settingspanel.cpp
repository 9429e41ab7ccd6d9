/*
 * Opens and closes the settings panel by moving it between two x positions while keeping its y.
 * Whether it is open is read from x alone.
 */
#include "handlers/settingspanel.h"

#include "state/maincontrols.h"

#include <QFrame>

bool isSettingsOpen(const MainControls &c)
{
    return c.settingsPanel->x() == settingsOpen;
}

void openSettingsPanel(MainControls &c)
{
    c.settingsPanel->show();
    c.settingsPanel->move(settingsOpen, c.settingsPanel->y());
}

void closeSettingsPanel(MainControls &c)
{
    c.settingsPanel->move(settingsHome, c.settingsPanel->y());
}
