#pragma once

#include "formats/CProgressFile.h"

// A progress file holding MS-DOS text: bytes are turned into the Windows code page as they
// are read and back into the MS-DOS code page as they are written.
class CDosTextFile final : public CProgressFile {
public:
    explicit CDosTextFile(ProgressDisplay* frame) : CProgressFile(frame) {}

    size_t Read(char* buffer, size_t count) override;
    void Write(const char* data, size_t count) override;
};
