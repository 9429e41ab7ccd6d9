/*
 * Thin helpers that pass screen, pointer, window, timer, clipboard, link and menu requests on to
 * Qt, with text and addresses given as UTF-8 bytes. The screen size is an empty QSize when there
 * is no primary screen.
 */
#include "platform/toolkit/widgets/desktopservices.h"

#include "platform/toolkit/curlsupport.h"
#include "platform/toolkit/widgets/pointerposition.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

QSize DesktopServices::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QPoint DesktopServices::cursorPosition()
{
    // Owned by the application, so it goes with the display connection.
    static QPointer<PointerPosition> pointer;
    // Created on first use. If the application destroys the object, the QPointer turns null and a
    // new one is made at the next call.
    if (!pointer)
        pointer = new PointerPosition(qApp);
    return pointer->current();
}

void DesktopServices::moveWindow(QWidget *window, int left, int top)
{
    window->move(left, top);
}

void DesktopServices::setTimerPeriod(QTimer *timer, int milliseconds)
{
    // A period of zero or less stops the timer instead of starting it.
    if (milliseconds <= 0) {
        timer->stop();
        return;
    }
    timer->start(milliseconds);
}

void DesktopServices::setClipboardText(const QByteArray &text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

bool DesktopServices::openUrl(const QByteArray &address)
{
    // Only http and https addresses reach the desktop's handler; any other address returns false
    // without opening anything.
    return CurlSupport::isHttpUrl(address) && QDesktopServices::openUrl(QUrl::fromEncoded(address));
}

void DesktopServices::popUpMenu(QMenu *menu)
{
    menu->popup(QCursor::pos());
}
