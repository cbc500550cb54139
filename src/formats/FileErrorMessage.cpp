/*
 * Builds the text for a failed open or save in two steps: the cause selects a template, then the
 * path replaces its marker. The path shown is the caller's argument, not the name stored in the
 * error.
 */
#include "FileErrorMessage.h"

namespace {

// The result views either a literal or the caller's defaultMessage, so it must be used while that
// text is alive; FileErrorMessage formats it at once.
std::string_view MessageFor(const FileError& error, bool saving, std::string_view defaultMessage) {
    switch (error.m_cause) {
    case FileErrorCause::FileNotFound:
    case FileErrorCause::BadPath:
        return "%1\nCannot find this file.\nPlease verify that the correct path and file name "
               "are given.";
    case FileErrorCause::TooManyOpenFiles:
        return "Unable to open %1.  There are too many files already open.";
    case FileErrorCause::AccessDenied:
        // Tested before `saving`, so a write-protected medium gets the writing message whichever
        // way the caller was going.
        if (error.m_nOsError == kOsErrorWriteProtect) {
            return "Unable to write to %1.\nThe disk is write-protected.\nA file cannot be saved "
                   "on a write-protected disk.";
        }
        return saving ? "Unable to write to %1, it is read-only or opened by someone else."
                      : "Unable to read from %1, it is opened by someone else.";
    case FileErrorCause::DirectoryFull:
        return "Unable to create %1. This folder is full. Use another folder or delete some "
               "files from this folder.";
    case FileErrorCause::SharingViolation:
        return "The document %1 is in use by another application and cannot be accessed.";
    case FileErrorCause::DiskFull:
        // Has no marker, so the path does not appear in this message.
        return "Destination disk drive is full.";
    case FileErrorCause::Generic:
    case FileErrorCause::InvalidFile:
    case FileErrorCause::BadSeek:
    case FileErrorCause::HardIO:
    case FileErrorCause::LockViolation:
        return saving ? "An unexpected error occurred while writing %1."
                      : "An unexpected error occurred while reading %1.";
    // These causes take the caller's default text. All causes are listed and there is no default
    // label, so a compiler that warns about unhandled enumerators can point out a newly added one.
    case FileErrorCause::None:
    case FileErrorCause::RemoveCurrentDir:
    case FileErrorCause::EndOfFile:
        break;
    }
    return defaultMessage;
}

} // namespace

// Works in one pass over the format and never rescans what it inserted, so a path that itself
// contains "%1" comes through unchanged.
std::string FormatMessage1(std::string_view format, std::string_view argument) {
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test comes before the look at the next character, so a "%" at the very end is
        // copied as it is. Only the two characters are matched: "%10" gives the argument followed
        // by "0".
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '1') {
            out += argument;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string FileErrorMessage(const FileError& error, bool saving, std::string_view path,
                             std::string_view defaultMessage) {
    return FormatMessage1(MessageFor(error, saving, defaultMessage), path);
}
