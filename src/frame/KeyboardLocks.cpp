#include "KeyboardLocks.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>

namespace {

// The XKB extension's GetIndicatorState request and its reply, as the extension's protocol
// lays them out (xcb/xkb.h, whose development package the build does without).
struct IndicatorStateCookie {
    unsigned int sequence;
};
struct IndicatorStateReply {
    uint8_t response_type;
    uint8_t deviceID;
    uint16_t sequence;
    uint32_t length;
    uint32_t state;
    uint8_t pad0[20];
};
using RequestFn = IndicatorStateCookie (*)(xcb_connection_t*, uint16_t deviceSpec);
using ReplyFn = IndicatorStateReply* (*)(xcb_connection_t*, IndicatorStateCookie,
                                         xcb_generic_error_t**);
constexpr uint16_t kUseCoreKbd = 0x0100;

struct IndicatorStateCalls {
    RequestFn request = nullptr;
    ReplyFn reply = nullptr;
};

IndicatorStateCalls LoadIndicatorStateCalls() {
    // Qt's X platform links the extension's library; this only looks it up. Asked through Qt's
    // own connection, the state is one round trip. The X library's call on the same
    // connection first caught up with every request Qt had sent since its last call, hundreds
    // at start-up.
    void* handle = dlopen("libxcb-xkb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return {};
    }
    return {reinterpret_cast<RequestFn>(dlsym(handle, "xcb_xkb_get_indicator_state")),
            reinterpret_cast<ReplyFn>(dlsym(handle, "xcb_xkb_get_indicator_state_reply"))};
}

} // namespace

bool ReadKeyboardLocks(KeyboardLocks& locks) {
    locks = KeyboardLocks{};
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = x11 == nullptr ? nullptr : x11->connection();
    if (pConnection == nullptr) {
        return false;
    }
    static const IndicatorStateCalls s_calls = LoadIndicatorStateCalls();
    if (s_calls.request == nullptr || s_calls.reply == nullptr) {
        return false;
    }
    xcb_generic_error_t* pError = nullptr;
    IndicatorStateReply* pReply =
        s_calls.reply(pConnection, s_calls.request(pConnection, kUseCoreKbd), &pError);
    std::free(pError);
    if (pReply == nullptr) {
        return false;
    }
    const uint32_t state = pReply->state;
    std::free(pReply);
    locks.m_bCapsLock = (state & 0x1u) != 0;
    locks.m_bNumLock = (state & 0x2u) != 0;
    return true;
}
