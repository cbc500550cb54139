#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own, from the first moment of the
// run: parsing its files takes several milliseconds, and Qt would read it on the program's own
// thread at the first text, after the window system has connected. Started before the
// application object, it is read while that connection is made.
class FontConfigPreload final {
public:
    FontConfigPreload();
    // Waits for the reading, as Wait does.
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Returns once the configuration is read (or failed to); at once after the first call.
    // Qt reads it again at its first text unless it is ready then.
    void Wait();

private:
    std::thread m_thread;
};
