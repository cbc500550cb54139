// The mineral entry reader on an arbitrary data file: the first four bytes choose the offset.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "database/MineralEntryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    int32_t offset = 0;
    std::memcpy(&offset, data, sizeof offset);
    const std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
    // Offsets inside the file are the interesting ones; keep some outside and negative too.
    if (offset >= 0 && !file.empty() && offset % 8 != 0) {
        offset %= static_cast<int32_t>(file.size());
    }
    std::istringstream in(file);
    const MineralEntry entry = ReadMineralEntry(in, offset);
    for (size_t i = 0; i < entry.m_lstLines.size(); ++i) {
        const EntryLine& line = entry.m_lstLines[i];
        // The localities subject takes the rest of the entry.
        if (line.m_nKind == EntryLineKind::Localities && i + 1 != entry.m_lstLines.size()) {
            __builtin_trap();
        }
        if (line.m_nKind == EntryLineKind::FreeText && !line.m_strText.empty() &&
            (line.m_strText[0] == '@' || line.m_strText[0] == '#')) {
            __builtin_trap();
        }
    }
    return 0;
}
