#pragma once

class QWidget;

// Asks an X11 window manager to leave `window` out of the taskbar and the pager. Call it while the window
// is hidden: the window manager reads these hints when the window is mapped. Does nothing on other
// platforms, or when the window is shown.
void keepOutOfTaskbarAndPager(QWidget &window);
