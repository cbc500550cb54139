/*
 * Wraps a POSIX file descriptor in reads and writes that update a status bar. Open either opens
 * the path directly or, for a replacement, creates a temporary file beside the target, and later
 * reads and writes use m_fd without knowing which. Commit renames the temporary file over the
 * target, while Close deletes it if it was not committed, so a non-empty m_strTempPath means a
 * replacement is pending. Failures in Open and Commit come back as false with a FileError; failed
 * reads and writes throw.
 */
#include "CProgressFile.h"

#include "formats/ProgressDisplay.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(FileError* error, int err, const std::string& path) {
    if (error != nullptr) {
        *error = FileErrorFromErrno(err, path);
    }
    return false;
}

} // namespace

CProgressFile::CProgressFile(ProgressDisplay* frame) : m_pFrame(frame) {}

CProgressFile::~CProgressFile() {
    ShowPercent(100);
    if (m_pFrame != nullptr) {
        m_pFrame->ShowIdleText();
    }
    // A replacement still uncommitted here, as when an exception unwinds the caller, is deleted
    // and the target keeps its old content.
    Close();
}

bool CProgressFile::Open(const std::string& path, unsigned flags, FileError* error) {
    // The object can be reused: an earlier file is closed first and its uncommitted replacement
    // deleted, even if the new open then fails.
    Close();
    if (flags & modeReplaceOnCommit) {
        return OpenReplacement(path, error);
    }
    // Not blocking while opening: a pipe would wait for its other end. Regular files only.
    int oflags = O_CLOEXEC | O_NONBLOCK;
    if (flags & modeReadWrite) {
        oflags |= O_RDWR;
    } else if (flags & modeWrite) {
        oflags |= O_WRONLY;
    } else {
        oflags |= O_RDONLY;
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        // modeCreate alone empties an existing file; with modeNoTruncate its content stays and
        // writing starts over it at offset 0.
        if (!(flags & modeNoTruncate)) {
            oflags |= O_TRUNC;
        }
    }
    const int fd = ::open(path.c_str(), oflags, 0666);
    if (fd < 0) {
        if (error != nullptr) {
            *error = FileErrorFromErrno(errno, path);
        }
        return false;
    }
    struct stat st {};
    // errno is saved at once because the close below may change it before the error is built.
    const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error != nullptr) {
            *error = statError != 0        ? FileErrorFromErrno(statError, path)
                     : S_ISDIR(st.st_mode) ? FileErrorFromErrno(EISDIR, path)
                                           : NotRegularFileError(path);
        }
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The members are set only after the checks have passed, so a failed open leaves the object
    // closed.
    m_fd = fd;
    m_strPath = path;
    return true;
}

bool CProgressFile::OpenReplacement(const std::string& path, FileError* error) {
    namespace fs = std::filesystem;
    // A link is replaced at what it points to, so the link itself survives.
    std::error_code ec;
    fs::path target = fs::path(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) {
            target = resolved;
        }
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return Fail(error, EISDIR, path);
    }
    // Renaming would get past a read-only target; what the user may not write stays as it is.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return Fail(error, errno, path);
    }
    // The temporary file shares the target's folder so that the rename stays within one file
    // system, where it is atomic. A bare name such as notes.txt has no parent path, hence the
    // current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        const fs::path temp = folder / ("." + target.filename().string() + suffix);
        // O_EXCL makes the open fail if the name is taken, so an existing file is never
        // overwritten; only that case tries a new random name, at most 16 times.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return Fail(error, errno, path);
        }
        if (exists) {
            // The replacement keeps the permissions of the file it replaces.
            ::fchmod(fd, st.st_mode & 07777);
        }
        m_fd = fd;
        m_strPath = target.string();
        m_strTempPath = temp.string();
        m_cbWritten = 0;
        return true;
    }
    return Fail(error, EEXIST, path);
}

bool CProgressFile::Commit(FileError* error) {
    if (m_fd < 0) {
        return Fail(error, EBADF, m_strPath);
    }
    if (m_strTempPath.empty()) {
        return true;
    }
    int err = 0;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(m_fd) != 0) {
        err = errno;
    }
    if (::close(m_fd) != 0 && err == 0) {
        err = errno;
    }
    // The descriptor is gone even if close reported an error, so Close must not close it again.
    m_fd = -1;
    if (err == 0 && ::rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
        return Fail(error, err, m_strPath);
    }
    m_strTempPath.clear();
    // The rename itself is on disk only once its folder is.
    const std::string folder = std::filesystem::path(m_strPath).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void CProgressFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTempPath.empty()) {
        ::unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
}

void CProgressFile::InjectWriteFault(uint64_t bytes, int err) {
    m_cbFaultAfter = bytes;
    m_nFaultErrno = err;
}

size_t CProgressFile::ReadBytes(char* buffer, size_t count) {
    size_t done = 0;
    // read may return less than asked, so the loop goes on until the buffer is full or the file
    // ends; a short count therefore means end of file.
    while (done < count) {
        const ssize_t n = ::read(m_fd, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileException(FileErrorFromErrno(errno, m_strPath));
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

void CProgressFile::WriteBytes(const char* data, size_t count) {
    bool fault = false;
    // With a limit of 10, 8 bytes written and 5 more given, count becomes 2: those 2 are written,
    // then the fault is thrown. UINT64_MAX means no fault is set.
    if (m_cbFaultAfter != UINT64_MAX && m_cbWritten + count > m_cbFaultAfter) {
        count =
            static_cast<size_t>(m_cbFaultAfter > m_cbWritten ? m_cbFaultAfter - m_cbWritten : 0);
        fault = true;
    }
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, data + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileException(FileErrorFromErrno(errno, m_strPath));
        }
        done += static_cast<size_t>(n);
    }
    m_cbWritten += done;
    if (fault) {
        throw FileException(FileErrorFromErrno(m_nFaultErrno, m_strPath));
    }
}

size_t CProgressFile::Read(char* buffer, size_t count) {
    const size_t n = ReadBytes(buffer, count);
    if (m_cbLength != 0) {
        // With a length of 8192, position 4096 gives 4096 * 100 / 8192 = 50. Skipping a length of
        // 0 also avoids dividing by zero.
        ShowPercent(static_cast<int>(GetPosition() * 100 / m_cbLength));
    }
    return n;
}

void CProgressFile::Write(const char* data, size_t count) {
    WriteBytes(data, count);
    ShowSavingText();
}

void CProgressFile::ShowSavingText() {
    if (m_pFrame != nullptr) {
        m_pFrame->ShowMessageText(kTextSaving);
    }
}

std::string CProgressFile::ReadAll() {
    std::string text;
    char chunk[4096];
    for (;;) {
        // Read is virtual, so a derived class's conversion applies to each chunk.
        const size_t n = Read(chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        text.append(chunk, n);
    }
    return text;
}

uint64_t CProgressFile::GetLength() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        return 0;
    }
    return static_cast<uint64_t>(st.st_size);
}

uint64_t CProgressFile::GetPosition() const {
    if (m_fd < 0) {
        return 0;
    }
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    return pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

void CProgressFile::ShowPercent(int percent) {
    if (m_pFrame == nullptr || percent == m_nShownPercent) {
        return;
    }
    m_nShownPercent = percent;
    char text[64];
    std::snprintf(text, sizeof text, percent == 100 ? kTextFormatting : kTextPercent, percent);
    m_pFrame->ShowMessageText(text);
}
