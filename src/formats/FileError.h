#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Why a file operation failed, in the categories the document's messages are chosen by.
enum class FileErrorCause {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

// The operating-system code that marks a write-protected medium; messages single it out.
inline constexpr int kOsErrorWriteProtect = 19;

struct FileError {
    FileErrorCause m_cause = FileErrorCause::None;
    // kOsErrorWriteProtect for a read-only medium, otherwise the errno value.
    int m_nOsError = 0;
    std::string m_strFileName;

    bool IsSet() const { return m_cause != FileErrorCause::None; }
};

// Classifies an errno value from opening, reading or writing `path`.
FileError FileErrorFromErrno(int err, std::string_view path);

// A pipe, socket or device where a file was expected: the program reads regular files only.
FileError NotRegularFileError(std::string_view path);

// Thrown by the file classes when a read or write fails after a successful open.
class FileException final : public std::runtime_error {
public:
    explicit FileException(FileError error);
    const FileError& Error() const { return m_error; }

private:
    FileError m_error;
};
