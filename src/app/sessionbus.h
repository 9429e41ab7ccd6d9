#pragma once

// True when a session bus is there to connect to. libdbus would otherwise try to launch a bus of its own
// (X11 autolaunch) where none runs.
bool sessionBusExists();
