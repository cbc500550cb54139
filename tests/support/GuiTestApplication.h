#pragma once

#include <QApplication>
#include <QString>

#include <filesystem>

// One QApplication for the whole test binary, made on first need.
inline void EnsureApplication() {
    static int s_nArgc = 1;
    static char s_szName[] = "orvane_tests";
    static char* s_apArgv[] = {s_szName, nullptr};
    if (QApplication::instance() == nullptr) {
        // Run outside CTest, the tests still need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        new QApplication(s_nArgc, s_apArgv);
    }
}

inline QString QPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}
