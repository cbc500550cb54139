#pragma once

// The keyboard's Caps Lock and Num Lock state, for the status bar's indicators.
struct KeyboardLocks {
    bool m_bCapsLock = false;
    bool m_bNumLock = false;
    bool operator==(const KeyboardLocks&) const = default;
};

// False when the display system does not tell (then both locks read as off).
bool ReadKeyboardLocks(KeyboardLocks& locks);
