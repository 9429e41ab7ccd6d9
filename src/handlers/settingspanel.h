#pragma once

struct MainControls;

// The lyrics settings panel slides between two places: beyond the client area (closed) and over the
// player panel (open). Closing leaves it shown or hidden as it was.
bool isSettingsOpen(const MainControls &c);
void openSettingsPanel(MainControls &c);
void closeSettingsPanel(MainControls &c);
