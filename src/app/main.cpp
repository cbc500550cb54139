#include "COrvane32App.h"
#include "TerminationWatcher.h"

#include "frame/CMainFrame.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane32"));
    QApplication::setOrganizationName(QStringLiteral("Varnelhouse"));
    QApplication::setDesktopFileName(QStringLiteral("orvane32"));

    COrvane32App theApp;
    QStringList lstArgs = QApplication::arguments();
    lstArgs.removeFirst();
    if (!theApp.InitInstance(lstArgs)) {
        return theApp.ExitInstance();
    }
    TerminationWatcher watcher;
    QObject::connect(&watcher, &TerminationWatcher::TerminationRequested, &app, [&theApp] {
        QApplication::closeAllWindows();
        if (theApp.MainFrame() != nullptr && theApp.MainFrame()->isVisible()) {
            theApp.MainFrame()->close();
        }
        QApplication::quit();
    });
    QApplication::exec();
    return theApp.ExitInstance();
}
