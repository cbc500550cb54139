/*
 * Packs the window state and the status bar flag into one byte string and reads it back.
 */
#include "BarLayout.h"

namespace {
constexpr char kMagic[] = {'O', '3', '2', 'B'};
constexpr qsizetype kMagicSize = sizeof(kMagic);
constexpr char kVersion = 1;
constexpr char kStatusBarFlag = 0x01;
} // namespace

QByteArray EncodeBarLayout(const BarLayout& layout) {
    QByteArray bytes(kMagic, kMagicSize);
    bytes += kVersion;
    bytes += layout.m_bStatusBar ? kStatusBarFlag : char(0);
    bytes += layout.m_windowState;
    return bytes;
}

bool DecodeBarLayout(const QByteArray& bytes, BarLayout& layout) {
    if (bytes.isEmpty()) {
        return false;
    }
    // Without the marker the bytes are a bare window state, so this test must come before any byte
    // is read as a version.
    if (!bytes.startsWith(QByteArray(kMagic, kMagicSize))) {
        layout = BarLayout{bytes, true};
        return true;
    }
    // Six bytes are the least: four of marker, version and flags. An empty window state is
    // accepted, and on failure `layout` is left untouched.
    if (bytes.size() < kMagicSize + 2 || bytes[kMagicSize] != kVersion) {
        return false;
    }
    layout.m_bStatusBar = (bytes[kMagicSize + 1] & kStatusBarFlag) != 0;
    layout.m_windowState = bytes.mid(kMagicSize + 2);
    return true;
}
