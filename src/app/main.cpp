#include "COrvane32App.h"
#include "FontConfigPreload.h"
#include "TerminationWatcher.h"
#include "platform/LargeBlocks.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char* argv[]) {
    KeepLargeBlocksMapped();
    // Read while the window system connects; the splash waits for it before its first text.
    FontConfigPreload fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane32"));
    QApplication::setOrganizationName(QStringLiteral("Varnelhouse"));
    QApplication::setDesktopFileName(QStringLiteral("orvane32"));

    // Under X the first widget text brings up Qt's accessibility bridge, which starts a D-Bus
    // thread. A new thread waits for any library load in progress, and the print preload that
    // the application object starts loads CUPS for milliseconds: the bridge comes up first.
    QAccessible::isActive();

    COrvane32App theApp;
    theApp.SetBeforeFirstText([&fontConfig] { fontConfig.Wait(); });
    // A request to end, even while a start-up dialog is up, closes the windows and ends the
    // loops; the settings are still written back.
    bool bTerminated = false;
    TerminationWatcher watcher;
    QObject::connect(&watcher, &TerminationWatcher::TerminationRequested, &app, [&bTerminated] {
        bTerminated = true;
        QApplication::closeAllWindows();
        QApplication::exit(0);
    });

    QStringList lstArgs = QApplication::arguments();
    lstArgs.removeFirst();
    if (!theApp.InitInstance(lstArgs)) {
        return theApp.ExitInstance();
    }
    if (!bTerminated) {
        QApplication::exec();
    }
    return theApp.ExitInstance();
}
