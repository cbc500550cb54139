#pragma once

// Receives the progress of an index load; the splash screen moves its bar with it.
// The range is 0 to 100: the load reports 0 first, then 4 more for each initial letter
// that gets a start slot (104 with all 26 letters, which a bar shows as full).
class IndexLoadProgress {
public:
    virtual ~IndexLoadProgress() = default;
    virtual void SetPosition(int position) = 0;
};
