#include "KeyboardLocks.h"

#include <QGuiApplication>

#include <dlfcn.h>

namespace {
// XkbGetIndicatorState(Display*, unsigned int device, unsigned int* state); XkbUseCoreKbd.
using GetIndicatorStateFn = int (*)(void*, unsigned int, unsigned int*);
constexpr unsigned int kUseCoreKbd = 0x0100;

GetIndicatorStateFn LoadGetIndicatorState() {
    // The X library is already in the process when Qt runs on X11; this only looks it up.
    void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<GetIndicatorStateFn>(dlsym(handle, "XkbGetIndicatorState"));
}
} // namespace

bool ReadKeyboardLocks(KeyboardLocks& locks) {
    locks = KeyboardLocks{};
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return false;
    }
    static const GetIndicatorStateFn s_fnGetState = LoadGetIndicatorState();
    if (s_fnGetState == nullptr) {
        return false;
    }
    unsigned int state = 0;
    if (s_fnGetState(x11->display(), kUseCoreKbd, &state) != 0) {
        return false;
    }
    locks.m_bCapsLock = (state & 0x1u) != 0;
    locks.m_bNumLock = (state & 0x2u) != 0;
    return true;
}
