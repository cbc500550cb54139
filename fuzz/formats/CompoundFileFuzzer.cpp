// Hostile compound files: opening, finding and reading streams must end, whatever the
// sector numbers, chains and sizes say, and never read past the bytes given.
#include "formats/CompoundFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = CompoundFile::FromBytes(bytes);
    if (!file) {
        return 0;
    }
    for (const char* name : {"WordDocument", "\005SummaryInformation", "1Table", "Root Entry"}) {
        const bool has = file->HasStream(name);
        const auto stream = file->ReadStream(name, 1 << 20);
        if (stream && (!has || stream->size() > size)) {
            std::abort();
        }
    }
    return 0;
}
