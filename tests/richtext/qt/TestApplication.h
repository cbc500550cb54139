#pragma once

#include <QGuiApplication>

// Documents need a GUI application for fonts and images; one serves the whole test run.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "richtext_qt_tests";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        static QGuiApplication app(argc, argv);
    }
}
