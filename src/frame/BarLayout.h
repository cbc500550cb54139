#pragma once

#include <QByteArray>

// The stored bar layout of a group of document types: the main window's own state (tool bar
// placement) and whether the status bar shows, which that state leaves out. A small
// versioned form of our own: "O32B", a version byte, a flags byte, then the window's state.
struct BarLayout {
    QByteArray m_windowState;
    bool m_bStatusBar = true;
};

QByteArray EncodeBarLayout(const BarLayout& layout);
// False for a form it cannot read (another version, or empty). A layout stored before the
// status bar was kept, the window's state alone, reads with the status bar showing.
bool DecodeBarLayout(const QByteArray& bytes, BarLayout& layout);
