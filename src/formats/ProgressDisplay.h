#pragma once

#include <string_view>

// The status bar as the file classes see it; the frame implements it. Texts are
// Windows-1252 bytes, and each is to be painted at once because the caller keeps the
// event loop busy.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void ShowMessageText(std::string_view text) = 0;
    // The frame's own idle text ("For Help, press F1").
    virtual void ShowIdleText() = 0;
};
