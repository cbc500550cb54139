#pragma once

#include <QStringList>

#include <thread>

// Loads the print system's libraries (Qt's print support plugins and the CUPS libraries they
// link) on a thread of its own, while the settings load and the splash comes up: they take
// milliseconds to map and relocate, and the start-up asks for the default printer before
// the window can show. Nothing is created or asked for on that thread; the first question
// about printers is still asked by the program's own thread, once the loading is done.
class PrintSystemPreload final {
public:
    PrintSystemPreload();
    // Waits for the loading, as Wait does.
    ~PrintSystemPreload();
    PrintSystemPreload(const PrintSystemPreload&) = delete;
    PrintSystemPreload& operator=(const PrintSystemPreload&) = delete;

    // Returns once the libraries are loaded (or failed to); at once after the first call.
    void Wait();

    // The plugin files Qt's print support would load from these plugin folders.
    static QStringList PluginFiles(const QStringList& lstPluginFolders);

private:
    std::thread m_thread;
};
