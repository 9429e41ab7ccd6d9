#include "app/application.h"

#include "app/mainwindow.h"
#include "platform/components/platformcomponents.h"
#include "platform/toolkit/endofprogram.h"

#include <utility>

Application::Application()
{
    registerPlatformComponents();
    m_globals.player.emplace();
    m_lyricsWindow.emplace();
    m_globals.apiRequest.emplace();
    setEndOfProgramRoutine([this] { exitCleanup(); });
    registerLyricsWindowClass();
}

Application::~Application()
{
    runEndOfProgramRoutine();
}

MainWindow &Application::openMainWindow()
{
    m_window = std::make_unique<MainWindow>(m_globals, *m_lyricsWindow);
    m_creating = true;
    m_window->onCreated();
    m_creating = false;
    // A close asked for during the created handler's waits comes only now: the close saves the favourites
    // list, which before its load step is empty and would be written over the file.
    if (std::exchange(m_closeRequested, false))
        m_window->close();
    else
        m_window->show();
    return *m_window;
}

void Application::requestClose()
{
    if (m_creating)
        m_closeRequested = true;
    else if (m_window)
        m_window->close();
    else
        quitEventLoop();
}

void Application::exitCleanup()
{
    m_globals.player.reset();
    // The main window goes first, as its handlers reach the desktop lyrics object; that object owns its
    // own window and takes it along.
    m_window.reset();
    m_lyricsWindow.reset();
    m_globals.apiRequest.reset();
    m_globals.clearTexts();
}
