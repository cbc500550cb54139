/*
 * Runs a converter library on a worker thread and presents it to the document as a file. Open
 * claims the one active slot, through which the static callbacks find their object, and starts
 * Convert. On import Read wakes the worker and WriteOut hands over a filled block; on export
 * ReadIn asks for data and Write fills the block. The two events pass the turn between the
 * threads, which is what keeps the block and m_cbReady from being used by both at once. Commit and
 * the destructor finish through EndConversion, which joins the worker.
 */
#include "CConversionFile.h"

#include "platform/DynamicLibrary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

std::atomic<CConversionFile*> CConversionFile::s_pActiveConverter = nullptr;

namespace {
constexpr const char* kAppNameUpper = "ORVANE32";
// How often a waiting main thread refreshes the converter's progress.
constexpr std::chrono::milliseconds kProgressInterval(100);
} // namespace

CConversionFile::CConversionFile(const std::string& libraryPath, ProgressDisplay* frame)
    : CProgressFile(frame) {
    m_pLibrary = DynamicLibrary::Load(libraryPath);
    if (!m_pLibrary) {
        return;
    }
    m_pfnInit = reinterpret_cast<InitConverter32Proc>(m_pLibrary->Symbol("InitConverter32"));
    m_pfnIsFormatCorrect =
        reinterpret_cast<IsFormatCorrect32Proc>(m_pLibrary->Symbol("IsFormatCorrect32"));
    m_pfnForeignToRtf = reinterpret_cast<ForeignToRtf32Proc>(m_pLibrary->Symbol("ForeignToRtf32"));
    m_pfnRtfToForeign = reinterpret_cast<RtfToForeign32Proc>(m_pLibrary->Symbol("RtfToForeign32"));
    // A converter that cannot start on this system would only offer types that always fail.
    if (m_pfnInit == nullptr || m_pfnInit(nullptr, kAppNameUpper) != 0) {
        m_pLibrary.reset();
        // The entry pointers go with the library, as they would point into unloaded code;
        // AcceptsFile and Open test them for null.
        m_pfnIsFormatCorrect = nullptr;
        m_pfnForeignToRtf = nullptr;
        m_pfnRtfToForeign = nullptr;
    }
}

CConversionFile::~CConversionFile() {
    // The worker runs code inside the library, so it must be joined before the library is
    // released.
    EndConversion();
    m_pLibrary.reset();
}

void CConversionFile::EndConversion() {
    // No worker was started, as for an empty import, or an earlier call has already joined it.
    if (!m_worker.joinable()) {
        return;
    }
    if (m_bImport) {
        // The reader stopped before the end: the converter is told to stop at its next
        // hand-over.
        m_bAbandoned = true;
        // The flag is stored before the wake-up, so a worker leaving its wait finds it set.
        m_hWakeWorker.Set();
        while (!m_bFinished) {
            WaitForWorker();
            m_hWakeMain.Reset();
        }
    } else {
        // Each request for more data now gets 0 bytes, the end of the rich text.
        while (!m_bFinished) {
            WaitForWorker();
            m_hWakeMain.Reset();
            // The wake-up may mean the end of the conversion instead of another request.
            if (m_bFinished) {
                break;
            }
            m_cbReady = 0;
            m_hWakeWorker.Set();
        }
    }
    m_worker.join();
}

bool CConversionFile::Commit(FileError* error) {
    if (m_bImport) {
        return true;
    }
    // Joining the worker first makes m_bFailed final and ends the converter's writing before its
    // output replaces the target.
    EndConversion();
    if (m_bFailed) {
        if (error != nullptr) {
            *error = FileError{FileErrorCause::Generic, 0, m_strTargetPath};
        }
        return false;
    }
    return m_pReplacement ? m_pReplacement->Commit(error) : true;
}

bool CConversionFile::AcceptsFile(const std::string& path) const {
    if (m_pfnIsFormatCorrect == nullptr) {
        return false;
    }
    std::array<char, CONVERTER_CLASS_NAME_SIZE> className{};
    // Only a result of 1 counts as accepted; the class name buffer is not looked at afterwards.
    return m_pfnIsFormatCorrect(path.c_str(), className.data()) == 1;
}

bool CConversionFile::Open(const std::string& path, unsigned flags, FileError* error) {
    // The disk file is opened and closed at once: it must exist for reading, and is created
    // or truncated for writing before the converter runs.
    m_bImport = (flags & (modeWrite | modeReadWrite)) == 0;
    m_strTargetPath = path;
    m_strConvertPath = path;
    auto disk = std::make_unique<CProgressFile>(nullptr);
    if (!disk->Open(path, flags, error)) {
        return false;
    }
    // An empty import starts no worker: on a new object m_bFinished is still true, so Read returns
    // 0 at once.
    if (m_bImport && disk->GetLength() == 0) {
        return true;
    }
    if (!disk->GetReplacementPath().empty()) {
        m_strConvertPath = disk->GetReplacementPath();
        m_pReplacement = std::move(disk);
    }
    // Does nothing after the move above; otherwise it lets go of the disk file before the
    // converter gets the path.
    disk.reset();
    const bool hasEntry = m_bImport ? m_pfnForeignToRtf != nullptr : m_pfnRtfToForeign != nullptr;
    CConversionFile* idle = nullptr;
    // The slot is claimed last, so a refusal by the earlier tests leaves it untouched. A thread
    // that is still joinable must not be assigned over, as std::thread would then call
    // std::terminate.
    if (!hasEntry || m_worker.joinable() ||
        !s_pActiveConverter.compare_exchange_strong(idle, this)) {
        if (error != nullptr) {
            *error = FileError{FileErrorCause::Generic, 0, path};
        }
        m_pReplacement.reset();
        return false;
    }
    m_hWakeMain.Reset();
    m_hWakeWorker.Reset();
    m_cbReady = 0;
    m_pTransfer = nullptr;
    m_bFailed = false;
    // Must be false before the thread starts, or a first Read would take the import for ended.
    m_bFinished = false;
    m_pTransferBlock = std::make_unique<char[]>(CONVERTER_TRANSFER_SIZE);
    m_worker = std::thread([this] { Convert(); });
    return true;
}

void CConversionFile::Convert() {
    m_nConvPercent = 0;
    const char empty[1] = {'\0'};
    int result = 0;
    if (m_bImport) {
        result = m_pfnForeignToRtf(m_strConvertPath.c_str(), nullptr, m_pTransferBlock.get(), empty,
                                   empty, &CConversionFile::WriteOut);
        // The reader's next request for data learns that there is none.
        if (!m_bAbandoned) {
            m_hWakeWorker.Wait();
            m_hWakeWorker.Reset();
        }
    } else {
        result = m_pfnRtfToForeign(m_strConvertPath.c_str(), nullptr, m_pTransferBlock.get(), empty,
                                   &CConversionFile::ReadIn);
    }
    FinishConversion();
    if (result != 0) {
        m_bFailed = true;
    }
    m_nConvPercent = 100;
    // Order matters: m_bFailed is stored before m_bFinished, so a reader that sees the end also
    // sees the failure, and the slot is free by then for another conversion.
    s_pActiveConverter = nullptr;
    m_bFinished = true;
    m_hWakeMain.Set();
}

void CConversionFile::FinishConversion() {
    m_pTransferBlock.reset();
}

void CConversionFile::WaitForWorker() {
    // Each timeout only refreshes the progress. The event stays set on return, and the callers
    // reset it.
    while (!m_hWakeMain.WaitFor(kProgressInterval)) {
        if (m_bImport) {
            ShowPercent(m_nConvPercent);
        }
    }
}

void CConversionFile::ThrowConverterFailed() {
    throw FileException(FileError{FileErrorCause::Generic, 0, {}});
}

long CConversionFile::WriteOut(long cbRtf, int percent) {
    CConversionFile* self = s_pActiveConverter;
    if (self == nullptr || !self->m_pTransferBlock || self->m_bAbandoned) {
        return -9;
    }
    self->m_nConvPercent = percent;
    // A call without bytes only reports progress and does not pass the turn.
    if (cbRtf <= 0) {
        return 0;
    }
    self->m_hWakeWorker.Wait();
    self->m_hWakeWorker.Reset();
    if (self->m_bAbandoned) {
        return -9;
    }
    // Capped at the block size, so Read cannot copy past the block's end.
    self->m_cbReady = std::min<long>(cbRtf, CONVERTER_TRANSFER_SIZE);
    self->m_hWakeMain.Set();
    // Until the reader has taken the bytes and asks for more.
    self->m_hWakeWorker.Wait();
    // The event is left set here: the next WriteOut, or the wait at the end of Convert, passes on
    // it at once and resets it.
    return self->m_bAbandoned ? -9 : 0;
}

long CConversionFile::ReadIn(int, int) {
    CConversionFile* self = s_pActiveConverter;
    if (self == nullptr || !self->m_pTransferBlock) {
        return -8;
    }
    // Waking the main thread is the request for data; the count returned is what Write or
    // EndConversion stored, 0 meaning the end.
    self->m_hWakeMain.Set();
    self->m_hWakeWorker.Wait();
    self->m_hWakeWorker.Reset();
    return self->m_cbReady;
}

size_t CConversionFile::Read(char* buffer, size_t count) {
    if (m_bFinished) {
        return 0;
    }
    size_t done = 0;
    while (done < count) {
        // Bytes left from an earlier call are used up first. With 100 bytes handed over, a read of
        // 60 leaves 40; the next read of 60 takes those 40, then wakes the worker for more.
        if (m_cbReady == 0) {
            m_pTransfer = nullptr;
            m_hWakeWorker.Set();
            WaitForWorker();
            m_hWakeMain.Reset();
            // Tested before m_bFinished, since a failed conversion sets both and would otherwise
            // look like a normal end.
            if (m_bFailed) {
                ThrowConverterFailed();
            }
            if (m_bFinished) {
                break;
            }
            m_pTransfer = m_pTransferBlock.get();
        }
        const size_t n = std::min(static_cast<size_t>(m_cbReady), count - done);
        std::memcpy(buffer + done, m_pTransfer, n);
        m_pTransfer += n;
        done += n;
        m_cbReady -= static_cast<long>(n);
        ShowPercent(m_nConvPercent);
    }
    return done;
}

void CConversionFile::Write(const char* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        WaitForWorker();
        m_hWakeMain.Reset();
        // A converter that ended without taking everything lost the rest: that is a failure.
        if (m_bFailed || m_bFinished) {
            ThrowConverterFailed();
        }
        // If the block held 100 bytes, a write of 250 would take three turns of 100, 100 and 50.
        // The last block is not waited for, so a failure on it shows in the next Write or in
        // Commit.
        const size_t n = std::min<size_t>(CONVERTER_TRANSFER_SIZE, count - done);
        std::memcpy(m_pTransferBlock.get(), data + done, n);
        m_cbReady = static_cast<long>(n);
        done += n;
        m_hWakeWorker.Set();
    }
    ShowSavingText();
}

uint64_t CConversionFile::Seek(int64_t offset, SeekFrom from) {
    // Seek(0, end) and Seek(5, current) return 0 without moving; Seek(5, begin) throws.
    if (offset != 0 && from != current) {
        throw FileNotSupportedException();
    }
    return 0;
}

void CConversionFile::SetLength(uint64_t) {
    throw FileNotSupportedException();
}
void CConversionFile::Duplicate() const {
    throw FileNotSupportedException();
}
void CConversionFile::LockRange(uint64_t, uint64_t) {
    throw FileNotSupportedException();
}
void CConversionFile::UnlockRange(uint64_t, uint64_t) {
    throw FileNotSupportedException();
}
