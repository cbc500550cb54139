/*
 * Pins the path from an errno value to the text a user sees. FileErrorFromErrno sorts the number
 * into a cause and keeps a system error beside it. FileErrorMessage then picks the text by cause
 * and, where that is not enough, by the system error and by whether a save was under way.
 * FormatMessage1, checked last, fills a single argument into a template. Texts are compared in
 * full, including line breaks and double spaces.
 */
#include "formats/FileErrorMessage.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr const char* kPath = "/home/user/Articles/Quartz.rtf";
// Comes back unchanged for causes that have no text of their own, such as EndOfFile.
constexpr const char* kDefault = "Failed to open document.";

struct MessageCase {
    FileErrorCause cause;
    int osError;
    // Chooses between "writing" and "reading" in the general text, and between the two ordinary
    // texts for denied access.
    bool saving;
    const char* expected;
};

// AccessDenied needs three rows. The write-protect error wins even when saving is false; any other
// system error, here 13, leaves the choice to the saving flag. FileNotFound and BadPath share one
// text, and DiskFull does not mention the path at all.
TEST(FileErrorMessage, EveryCauseHasItsText) {
    const MessageCase cases[] = {
        {FileErrorCause::FileNotFound, 0, false,
         "/home/user/Articles/Quartz.rtf\nCannot find this file.\nPlease verify that the correct "
         "path and file name are given."},
        {FileErrorCause::BadPath, 0, true,
         "/home/user/Articles/Quartz.rtf\nCannot find this file.\nPlease verify that the correct "
         "path and file name are given."},
        {FileErrorCause::TooManyOpenFiles, 0, false,
         "Unable to open /home/user/Articles/Quartz.rtf.  There are too many files already open."},
        {FileErrorCause::AccessDenied, 13, true,
         "Unable to write to /home/user/Articles/Quartz.rtf, it is read-only or opened by someone "
         "else."},
        {FileErrorCause::AccessDenied, 13, false,
         "Unable to read from /home/user/Articles/Quartz.rtf, it is opened by someone else."},
        {FileErrorCause::AccessDenied, kOsErrorWriteProtect, false,
         "Unable to write to /home/user/Articles/Quartz.rtf.\nThe disk is write-protected.\nA file "
         "cannot be saved on a write-protected disk."},
        {FileErrorCause::DirectoryFull, 0, true,
         "Unable to create /home/user/Articles/Quartz.rtf. This folder is full. Use another folder "
         "or delete some files from this folder."},
        {FileErrorCause::SharingViolation, 0, false,
         "The document /home/user/Articles/Quartz.rtf is in use by another application and cannot "
         "be accessed."},
        {FileErrorCause::DiskFull, 0, true, "Destination disk drive is full."},
        {FileErrorCause::Generic, 0, true,
         "An unexpected error occurred while writing /home/user/Articles/Quartz.rtf."},
        {FileErrorCause::InvalidFile, 0, false,
         "An unexpected error occurred while reading /home/user/Articles/Quartz.rtf."},
        {FileErrorCause::BadSeek, 0, false,
         "An unexpected error occurred while reading /home/user/Articles/Quartz.rtf."},
        {FileErrorCause::HardIO, 0, true,
         "An unexpected error occurred while writing /home/user/Articles/Quartz.rtf."},
        {FileErrorCause::LockViolation, 0, false,
         "An unexpected error occurred while reading /home/user/Articles/Quartz.rtf."},
        {FileErrorCause::EndOfFile, 0, false, kDefault},
        {FileErrorCause::RemoveCurrentDir, 0, false, kDefault},
        {FileErrorCause::None, 0, false, kDefault},
    };
    for (const MessageCase& c : cases) {
        // The file name inside the error stays unset, so the path in the expected texts can come
        // only from the argument.
        FileError error;
        error.m_cause = c.cause;
        error.m_nOsError = c.osError;
        EXPECT_EQ(FileErrorMessage(error, c.saving, kPath, kDefault), c.expected)
            << static_cast<int>(c.cause);
    }
}

// EACCES and EROFS end in the same cause, and EINVAL shows that a number without a cause of its
// own becomes Generic.
TEST(FileErrorMessage, ErrnoValuesAreClassified) {
    const std::pair<int, FileErrorCause> cases[] = {
        {ENOENT, FileErrorCause::FileNotFound},      {ENOTDIR, FileErrorCause::BadPath},
        {EMFILE, FileErrorCause::TooManyOpenFiles},  {EACCES, FileErrorCause::AccessDenied},
        {EROFS, FileErrorCause::AccessDenied},       {ENOSPC, FileErrorCause::DiskFull},
        {ETXTBSY, FileErrorCause::SharingViolation}, {EIO, FileErrorCause::HardIO},
        {EINVAL, FileErrorCause::Generic},
    };
    for (const auto& [err, cause] : cases) {
        EXPECT_EQ(FileErrorFromErrno(err, "f").m_cause, cause) << err;
    }
    // The cause alone cannot tell a read-only file system from missing rights. This value is what
    // leads FileErrorMessage to the write-protected text.
    EXPECT_EQ(FileErrorFromErrno(EROFS, "f").m_nOsError, kOsErrorWriteProtect);
}

// Replaces each "%1" and nothing else: a lone percent sign, as in "100%", and other numbers such
// as "%2" stay as they are.
TEST(FileErrorMessage, FormatReplacesEveryPlaceholderOnly) {
    EXPECT_EQ(FormatMessage1("Can not load %1 files.", "Executable"),
              "Can not load Executable files.");
    EXPECT_EQ(FormatMessage1("%1 and %1, 100%", "x"), "x and x, 100%");
    EXPECT_EQ(FormatMessage1("%2 %", "x"), "%2 %");
}

} // namespace
