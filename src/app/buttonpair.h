#pragma once

#include <QToolButton>

// Pause and resume, and the two hearts, are pairs of buttons sharing one place, one of them shown: a
// click on the pair is a click on whichever shows.
inline void clickShowing(QToolButton *first, QToolButton *second)
{
    (first->isHidden() ? second : first)->click();
}
