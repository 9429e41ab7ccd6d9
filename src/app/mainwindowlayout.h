#pragma once

#include "state/maincontrols.h"

class QWidget;

// Creates every control of the main window in its place and first state.
MainControls buildMainWindow(QWidget *window);
