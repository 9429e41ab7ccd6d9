#include "app/windowactivation.h"

#include <QWidget>
#include <QtGui/private/qtx11extras_p.h>

void activateAtUsersRequest(QWidget &window)
{
    // An X window manager that prevents focus stealing compares the activation's timestamp with the user's
    // last input in the focused window, and may only mark ours as demanding attention. Qt stamps the request
    // with the last X event this process saw, which can be minutes old when the request comes from
    // elsewhere; the user asked just now, so the server's present time stands for the request.
    if (QX11Info::isPlatformX11()) {
        const quint32 now = QX11Info::getTimestamp();
        QX11Info::setAppTime(now);
        QX11Info::setAppUserTime(now);
    }
    window.raise();
    window.activateWindow();
}
