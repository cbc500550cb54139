#pragma once

#include <memory>

// A benchmark fixture made on first use and ended by main with End() while the application
// object still exists: widgets must not outlive it, as a function-static would make them.
template <class T> class LateFixture final {
public:
    static T& Get() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
        }
        return *slot;
    }
    static void End() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> s_pFixture;
        return s_pFixture;
    }
};
