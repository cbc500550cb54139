#pragma once

#include "formats/FileError.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ProgressDisplay;

// A disk file that reports reading progress and saving in the frame's status bar. Reads and
// writes that fail after the open throw FileException.
class CProgressFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        // Writes go to a temporary file beside the target, which Commit renames over it; a
        // file closed without Commit leaves the target as it was.
        modeReplaceOnCommit = 0x4000,
    };

    static constexpr const char* kTextPercent = "%d%% complete"; // 105
    static constexpr const char* kTextFormatting =
        "%d%% complete  Formatting ... please wait";                         // 104
    static constexpr const char* kTextSaving = "Saving File.  Please Wait."; // 113

    // `frame` may be null: then nothing is shown.
    explicit CProgressFile(ProgressDisplay* frame);
    // Shows 100 %, then the idle text, then closes.
    virtual ~CProgressFile();
    CProgressFile(const CProgressFile&) = delete;
    CProgressFile& operator=(const CProgressFile&) = delete;

    virtual bool Open(const std::string& path, unsigned flags, FileError* error);
    bool IsOpen() const { return m_fd >= 0; }
    // Without a commit, a file opened with modeReplaceOnCommit drops what was written.
    void Close();
    // Flushes what was written to disk and puts it in place of the target; false with the
    // cause when that fails, and the target is then untouched.
    virtual bool Commit(FileError* error);

    // Makes every write fail with `err` once `bytes` bytes have been written, as a full or
    // failing disk would.
    void InjectWriteFault(uint64_t bytes, int err);

    virtual size_t Read(char* buffer, size_t count);
    virtual void Write(const char* data, size_t count);
    // Reads from the current position to the end in chunks, so progress shows as it goes.
    std::string ReadAll();

    virtual uint64_t GetLength() const;
    virtual uint64_t GetPosition() const;
    const std::string& GetFilePath() const { return m_strPath; }
    // The temporary file being written in place of the target until Commit; empty otherwise.
    const std::string& GetReplacementPath() const { return m_strTempPath; }

    // The length percentages are taken against while reading; 0 shows none.
    void SetProgressLength(uint64_t length) { m_cbLength = length; }

protected:
    void ShowPercent(int percent);
    void ShowSavingText();
    size_t ReadBytes(char* buffer, size_t count);
    void WriteBytes(const char* data, size_t count);

private:
    bool OpenReplacement(const std::string& path, FileError* error);

    int m_fd = -1;
    std::string m_strPath;
    std::string m_strTempPath; // the replacement being written, until committed
    uint64_t m_cbWritten = 0;
    uint64_t m_cbFaultAfter = UINT64_MAX;
    int m_nFaultErrno = 0;
    int m_nShownPercent = -1;
    uint64_t m_cbLength = 0;
    ProgressDisplay* m_pFrame;
};
