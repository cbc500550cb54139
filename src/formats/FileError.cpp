/*
 * Sorts errno values into the causes that messages are chosen by, keeping the path and the code
 * beside the cause. FileException carries such a record up from a failed read or write, with a
 * what() text that names just the file.
 */
#include "FileError.h"

#include <cerrno>

FileError FileErrorFromErrno(int err, std::string_view path) {
    FileError error;
    error.m_strFileName = std::string(path);
    error.m_nOsError = err;
    switch (err) {
    // A failure that left no errno still gets a cause, so IsSet() is true for it.
    case 0:
        error.m_cause = FileErrorCause::Generic;
        break;
    case ENOENT:
        error.m_cause = FileErrorCause::FileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        error.m_cause = FileErrorCause::BadPath;
        break;
    case EMFILE:
    case ENFILE:
        error.m_cause = FileErrorCause::TooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EISDIR:
        error.m_cause = FileErrorCause::AccessDenied;
        break;
    case EROFS:
        error.m_cause = FileErrorCause::AccessDenied;
        // The cause is the same as for missing permission; this code, put in place of the errno
        // value, is what lets FileErrorMessage pick the write-protect text.
        error.m_nOsError = kOsErrorWriteProtect;
        break;
    // An exceeded quota or file size limit is reported as a full disk too, even if the disk has
    // room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        error.m_cause = FileErrorCause::DiskFull;
        break;
    case EBUSY:
    case ETXTBSY:
        error.m_cause = FileErrorCause::SharingViolation;
        break;
    case EIO:
        error.m_cause = FileErrorCause::HardIO;
        break;
    case ESPIPE:
        error.m_cause = FileErrorCause::BadSeek;
        break;
    case EDEADLK:
        error.m_cause = FileErrorCause::LockViolation;
        break;
    default:
        error.m_cause = FileErrorCause::Generic;
        break;
    }
    return error;
}

// The system code stays 0, since the cause comes from the kind of file and not from an errno
// value.
FileError NotRegularFileError(std::string_view path) {
    FileError error;
    error.m_cause = FileErrorCause::InvalidFile;
    error.m_strFileName = std::string(path);
    return error;
}

// The base class is initialized before m_error, so the file name is read before the error is moved
// from.
FileException::FileException(FileError error)
    : std::runtime_error("file error on " + error.m_strFileName), m_error(std::move(error)) {}
