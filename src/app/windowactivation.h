#pragma once

class QWidget;

// Raises a top-level window and gives it the focus when the user asked for it through another program (a
// second start, the desktop's media controls), so that a window manager that holds back focus stealing
// lets it come forward.
void activateAtUsersRequest(QWidget &window);
