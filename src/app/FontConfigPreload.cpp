#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload() {
    // The library keeps what it read as its current configuration; Qt's own call to set it up
    // then finds it there.
    m_thread = std::thread([] { FcInit(); });
}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
