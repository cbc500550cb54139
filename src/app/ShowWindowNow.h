#pragma once

class QWidget;

// Waits until the window system has shown `window` and it has painted, as a window that is
// updated at once: start-up goes on to build what comes over it only then. Gives up after
// `nMaxWaitMs`, and at once for a window that is hidden or minimized, which paints nothing.
void ShowWindowNow(QWidget& window, int nMaxWaitMs);
