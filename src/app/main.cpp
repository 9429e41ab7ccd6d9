#include "app/application.h"
#include "app/desktoplink.h"
#include "app/loadtimepages.h"
#include "app/mainwindow.h"
#include "app/mediacontrols.h"
#include "app/qttranslations.h"
#include "app/singleinstance.h"
#include "app/terminationsignals.h"
#include "platform/components/componentvocabulary.h"
#include "platform/toolkit/endofprogram.h"
#include "platform/toolkit/programdirectory.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Answered before Qt starts, so that it works without a display (package checks, scripts).
bool versionAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    }
    return false;
}

// Window positions, docking and always-on-top need X11: on a Wayland session use XWayland, unless the
// user chose a platform.
void preferXcbOnWayland()
{
    const bool wayland =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (wayland && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Opens the main window and hands it the later starts' requests. One that comes while start-up still runs
// brings the window forward once it is shown. A closing window takes no more: a start meanwhile waits for
// this process to end and then runs itself.
MainWindow &openMainWindowFor(SingleInstance &instance, Application &quorin)
{
    bool frontWanted = false;
    const QMetaObject::Connection duringStartUp =
        QObject::connect(&instance, &SingleInstance::showRequested, [&frontWanted] { frontWanted = true; });
    MainWindow &window = quorin.openMainWindow();
    QObject::disconnect(duringStartUp);
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::bringToFront);
    if (frontWanted)
        window.bringToFront();
    QObject::connect(&window, &MainWindow::closing, &instance, &SingleInstance::stopListening);
    if (window.hasClosed())
        instance.stopListening();
    return window;
}

// The player's library is loaded once the window shows, and its sound output with the first song: some
// seconds into that song everything the program needs to play is loaded.
void releaseLoadTimePagesOncePlaying(MainWindow &window)
{
    constexpr int settleMs = 5000;
    auto *released = new QObject(&window);
    window.session().globals.player->whenPlayStateChanges(released, [released, &window](int state) {
        if (state != PlayState::Playing)
            return;
        QTimer::singleShot(settleMs, &window, releaseLoadTimePages);
        released->deleteLater();
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (versionAsked(argc, argv)) {
        std::puts("Quorin " QUORIN_VERSION);
        return 0;
    }
    preferXcbOnWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorin"));
    QApplication::setDesktopFileName(QStringLiteral("quorin"));

    // A second start with the same settings brings the running Quorin forward and leaves without
    // touching a file or the speakers.
    SingleInstance instance(programDirectory());
    switch (instance.start()) {
    case SingleInstance::Start::Shown:
        return 0;
    case SingleInstance::Start::NoAnswer:
        return 1;
    case SingleInstance::Start::Run:
        break;
    }

    Application quorin;
    TerminationSignals terminationSignals([&quorin] { quorin.requestClose(); });
    MainWindow &window = openMainWindowFor(instance, quorin);
    // After the first frame: the desktop's media controls can wait a moment, the window cannot.
    QTimer::singleShot(0, &window, [&window] {
        loadQtTranslations();
        attachMediaControls(window);
        attachDesktop(window);
        releaseLoadTimePagesOncePlaying(window);
    });
    QApplication::exec();
    runEndOfProgramRoutine();
    return 0;
}
