// The index loader on arbitrary bytes, then walks and lookups over what it loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/IndexLoadProgress.h"
#include "database/MineralIndex.h"

namespace {

class CheckingProgress final : public IndexLoadProgress {
public:
    void SetPosition(int position) override {
        // 0 first, then +4 per letter slot, at most 26 of them.
        if (position != m_nLast + (m_nCalls == 0 ? 0 : 4) || position > 104) {
            __builtin_trap();
        }
        m_nLast = position;
        ++m_nCalls;
    }
    int m_nLast = 0;
    int m_nCalls = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MineralIndex index;
    CheckingProgress progress;
    index.LoadFromBytes(bytes, &progress);
    if (index.GetCount() != static_cast<int>(size / 144)) {
        __builtin_trap();
    }
    int walked = 0;
    const IndexEntry* previous = nullptr;
    for (const IndexEntry* e = index.GetFirst(); e != nullptr; e = e->GetNext()) {
        if (e->GetPrev() != previous) {
            __builtin_trap();
        }
        // Every name that begins with a letter is found again (possibly as an earlier twin).
        const IndexEntry* found = index.Find(e->GetName());
        const unsigned char key = MineralIndex::LetterKey(e->GetName());
        if (key >= 'a' && key <= 'z' && e->GetName().find_first_not_of(' ') == 0 &&
            found == nullptr) {
            __builtin_trap();
        }
        previous = e;
        ++walked;
    }
    if (walked != index.GetCount()) {
        __builtin_trap();
    }
    index.Find(bytes.substr(0, 200));
    return 0;
}
