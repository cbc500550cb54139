#include "CProgressFile.h"

#include "formats/ProgressDisplay.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CProgressFile::CProgressFile(ProgressDisplay* frame) : m_pFrame(frame) {}

CProgressFile::~CProgressFile() {
    ShowPercent(100);
    if (m_pFrame != nullptr) {
        m_pFrame->ShowIdleText();
    }
    Close();
}

bool CProgressFile::Open(const std::string& path, unsigned flags, FileError* error) {
    Close();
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
    m_fd = fd;
    m_strPath = path;
    return true;
}

void CProgressFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

size_t CProgressFile::ReadBytes(char* buffer, size_t count) {
    size_t done = 0;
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
}

size_t CProgressFile::Read(char* buffer, size_t count) {
    const size_t n = ReadBytes(buffer, count);
    if (m_cbLength != 0) {
        ShowPercent(static_cast<int>(GetPosition() * 100 / m_cbLength));
    }
    return n;
}

void CProgressFile::Write(const char* data, size_t count) {
    WriteBytes(data, count);
    if (m_pFrame != nullptr) {
        m_pFrame->ShowMessageText(kTextSaving);
    }
}

std::string CProgressFile::ReadAll() {
    std::string text;
    char chunk[4096];
    for (;;) {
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
