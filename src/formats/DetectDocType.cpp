/*
 * Decides a document's type from its first bytes, not from its name, except that an empty file is
 * judged by its extension. DetectDocType opens the path, turns away what is not a regular file,
 * then tries the signatures in turn on the same descriptor. For two of the signature groups a
 * match is not enough: the external converter, asked through the probe, must also accept the file,
 * or it counts as text.
 */
#include "DetectDocType.h"

#include "formats/ConverterProbe.h"
#include "formats/DocTypes.h"
#include "platform/AnsiCase.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileHandle final {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would close the same descriptor a second time.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A file shorter than the signature compares as if padded with zeros; a read error is no match.
bool StartsWith(int fd, std::string_view signature) {
    // Each test starts again from the beginning, because the one before has moved the file
    // position.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    // The signature must fit these 16 bytes; the longest one used here has 8. The zeros are the
    // padding for a short file.
    std::array<char, 16> buffer{};
    size_t have = 0;
    while (have < signature.size()) {
        const ssize_t n = ::read(fd, buffer.data() + have, signature.size() - have);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break;
        }
        have += static_cast<size_t>(n);
    }
    return std::memcmp(buffer.data(), signature.data(), signature.size()) == 0;
}

int TypeFromName(const std::string& path) {
    // Takes the last four characters: notes.doc gives .doc, while a shorter path is taken whole.
    const std::string_view tail =
        std::string_view(path).substr(path.size() >= 4 ? path.size() - 4 : 0);
    if (tail.empty() || tail.front() != '.') {
        return kDocTypeText;
    }
    if (AnsiCompareNoCase(tail, ".doc") == 0) {
        return kDocTypeWord6;
    }
    if (AnsiCompareNoCase(tail, ".rtf") == 0) {
        return kDocTypeRichText;
    }
    return kDocTypeText;
}

constexpr std::string_view kRtf = "{\\rtf";
// The length is given because the signature ends in a zero byte, where the plain constructor would
// stop after 3.
constexpr std::string_view kWinWord2 = std::string_view("\xDB\xA5\x2D\x00", 4);
constexpr std::string_view kExe = "MZ";
constexpr std::string_view kWrite1 = "\x31\xBE";
constexpr std::string_view kWrite2 = "\x32\xBE";
constexpr std::string_view kCompound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

} // namespace

int DetectDocType(const std::string& path, FileError& error, const ConverterProbe* probe) {
    // Cleared first, so an error left from an earlier call is not taken for this one's.
    error = FileError();
    // Not blocking: a pipe's open would wait for a writer. Only regular files go on.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        error = FileErrorFromErrno(errno, path);
        return kDocTypeNone;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        error = FileErrorFromErrno(errno, path);
        return kDocTypeNone;
    }
    if (S_ISDIR(st.st_mode)) {
        error = FileErrorFromErrno(EISDIR, path);
        return kDocTypeNone;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotRegularFileError(path);
        return kDocTypeNone;
    }
    if (st.st_size == 0) {
        return TypeFromName(path);
    }
    if (StartsWith(file.Get(), kRtf)) {
        return kDocTypeRichText;
    }
    if (StartsWith(file.Get(), kWinWord2)) {
        return kDocTypeWinWord2;
    }
    if (StartsWith(file.Get(), kExe)) {
        return kDocTypeExecutable;
    }
    if (StartsWith(file.Get(), kWrite1) || StartsWith(file.Get(), kWrite2)) {
        const bool accepted = probe != nullptr &&
                              probe->Accepts(FindDocTypeEntry(kDocTypeWrite)->m_pszConverter, path);
        return accepted ? kDocTypeWrite : kDocTypeText;
    }
    if (StartsWith(file.Get(), kCompound)) {
        // A null probe gives text, since no converter can confirm the format.
        if (probe == nullptr ||
            !probe->Accepts(FindDocTypeEntry(kDocTypeWord6)->m_pszConverter, path)) {
            return kDocTypeText;
        }
        return probe->HasSummaryInformation(path) ? kDocTypeWinWord6 : kDocTypeWord6;
    }
    return kDocTypeText;
}
