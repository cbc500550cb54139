// A stand-in running copy for the single-instance tests: answers for one shown file and says
// on its standard output when it has been brought to the front.
#include "app/InstanceServer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: instance_peer FOLDER SHOWN_FILE\n");
        return 2;
    }
    const QString strShown = QString::fromLocal8Bit(argv[2]);
    InstanceServer server(
        [&strShown](const QString& strPath) {
            return strPath.compare(strShown, Qt::CaseInsensitive) == 0;
        },
        [] {
            std::printf("front\n");
            std::fflush(stdout);
        });
    if (!server.Listen(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
