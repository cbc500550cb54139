#pragma once

#include "formats/CProgressFile.h"
#include "formats/ConverterApi.h"
#include "platform/ManualResetEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

class DynamicLibrary;

// A file operation a converter file cannot do.
class FileNotSupportedException final : public std::logic_error {
public:
    FileNotSupportedException() : std::logic_error("operation not supported") {}
};

// A file object that reads or writes no disk bytes itself: it runs a converter library on a
// worker thread and passes rich text between the converter and the document through one
// shared block, the two threads taking turns. One conversion runs at a time.
class CConversionFile final : public CProgressFile {
public:
    enum SeekFrom { begin, current, end };

    // `libraryPath` is the converter's absolute path; a library that is missing, refused or
    // whose start-up fails leaves the file without one.
    CConversionFile(const std::string& libraryPath, ProgressDisplay* frame);
    // Ends an export by telling the converter there is no more data, waits for the worker,
    // then shows 100 % and the idle text.
    ~CConversionFile() override;

    bool HasLibrary() const { return m_pLibrary != nullptr; }
    bool AcceptsFile(const std::string& path) const;

    // Read-only flags start an import, any write flag an export (the file is created or
    // truncated first). False with the cause in `error` when the file cannot be opened or
    // another conversion is running.
    bool Open(const std::string& path, unsigned flags, FileError* error) override;
    // Lets an export finish; with modeReplaceOnCommit the converter's output then takes the
    // target's place. False with the cause when the converter failed.
    bool Commit(FileError* error) override;
    // Both throw FileException (generic, no file name) once the converter has failed.
    size_t Read(char* buffer, size_t count) override;
    void Write(const char* data, size_t count) override;

    uint64_t GetLength() const override { return 1; }
    uint64_t GetPosition() const override { return 0; }
    // Only a move by 0, or relative to the current position, is accepted; it does nothing.
    uint64_t Seek(int64_t offset, SeekFrom from);
    [[noreturn]] void SetLength(uint64_t length);
    [[noreturn]] void Duplicate() const;
    [[noreturn]] void LockRange(uint64_t position, uint64_t count);
    [[noreturn]] void UnlockRange(uint64_t position, uint64_t count);
    void Abort() {}
    void Flush() {}

private:
    void Convert();
    // Tells a running conversion there is nothing more and waits for it to end.
    void EndConversion();
    void FinishConversion();
    // Waits for the worker, keeping the converter's progress in the status bar meanwhile.
    void WaitForWorker();
    [[noreturn]] static void ThrowConverterFailed();
    static long WriteOut(long cbRtf, int percent);
    static long ReadIn(int flags, int percent);

    static std::atomic<CConversionFile*> s_pActiveConverter;

    std::unique_ptr<DynamicLibrary> m_pLibrary;
    InitConverter32Proc m_pfnInit = nullptr;
    IsFormatCorrect32Proc m_pfnIsFormatCorrect = nullptr;
    ForeignToRtf32Proc m_pfnForeignToRtf = nullptr;
    RtfToForeign32Proc m_pfnRtfToForeign = nullptr;

    bool m_bImport = true;
    std::string m_strConvertPath;
    std::string m_strTargetPath;
    // The temporary file beside the target that an export with modeReplaceOnCommit writes.
    std::unique_ptr<CProgressFile> m_pReplacement;
    // Owned by whichever thread holds the turn; freed by the worker when the conversion ends.
    std::unique_ptr<char[]> m_pTransferBlock;
    char* m_pTransfer = nullptr;
    long m_cbReady = 0;
    std::atomic<int> m_nConvPercent = 0;
    std::atomic<bool> m_bFinished = true;
    std::atomic<bool> m_bFailed = false;
    // Set when the reader gives up before the end: the converter is told to stop.
    std::atomic<bool> m_bAbandoned = false;
    ManualResetEvent m_hWakeMain;
    ManualResetEvent m_hWakeWorker;
    std::thread m_worker;
};
