#pragma once

// The wait cursor for one scope, ended on every way out; Release() ends it early.
class ScopedWaitCursor final {
public:
    ScopedWaitCursor();
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

    void Release();

private:
    bool m_bActive = true;
};
