#include "PrintSystemPreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QStringList PrintSystemPreload::PluginFiles(const QStringList& lstPluginFolders) {
    QStringList lstFiles;
    for (const QString& strFolder : lstPluginFolders) {
        const QDir dir(strFolder + QStringLiteral("/printsupport"));
        for (const QString& strName : dir.entryList(QDir::Files, QDir::Name)) {
            if (QLibrary::isLibrary(strName)) {
                lstFiles.append(dir.filePath(strName));
            }
        }
    }
    return lstFiles;
}

PrintSystemPreload::PrintSystemPreload() {
    // The folders are read here: the thread touches nothing of the application's.
    m_thread = std::thread([lstFolders = QCoreApplication::libraryPaths()] {
        for (const QString& strFile : PluginFiles(lstFolders)) {
            // Qt's plugin loader finds the library loaded and takes it as it is; plugins
            // are never unloaded, as the loader would keep them too.
            QLibrary library(strFile);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            library.load();
        }
    });
}

PrintSystemPreload::~PrintSystemPreload() {
    Wait();
}

void PrintSystemPreload::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
