// The Word converter: Word 6, 95 and 97-2003 documents to RTF, and RTF to a Word 97-2003
// document, through the office suite run headless. Whether a file is a Word document is
// decided from the compound file itself, without starting the suite.
#include "OfficeConversion.h"

#include "converters/RtfHandOver.h"
#include "formats/CompoundFile.h"
#include "formats/ConverterApi.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr int kNoOffice = 1;
constexpr int kNotOurFormat = -2;
constexpr int kConversionFailed = -3;
constexpr int kStopped = -4;
constexpr int kWriteFailed = -5;
constexpr std::chrono::seconds kTimeLimit(120);

// Word 6 and later keep their text in a "WordDocument" stream that starts with the
// file-information block: its identifier, then the format version (101 and up: Word 6).
bool IsWordDocument(const char* path) {
    const auto file = CompoundFile::Open(path);
    if (!file) {
        return false;
    }
    const auto head = file->ReadStream("WordDocument", 4);
    if (!head || head->size() < 4) {
        return false;
    }
    const auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>((*head)[at]) |
                                     static_cast<unsigned char>((*head)[at + 1]) << 8);
    };
    const unsigned ident = u16(0);
    const unsigned nFib = u16(2);
    return (ident == 0xA5EC || ident == 0xA5DC) && nFib >= 101;
}

// The suite's rich-text reader keeps a run of spaces by putting a six-per-em space before each
// of them, and its Word writer keeps those; they are dropped again here, so a document saved
// and opened again shows the text it had.
void RestoreSpaceRuns(std::string& rtf) {
    static const std::string kSixPerEm = "\\u8198\\'3f";
    std::string out;
    out.reserve(rtf.size());
    for (size_t pos = 0; pos < rtf.size();) {
        if (rtf.compare(pos, kSixPerEm.size(), kSixPerEm) == 0 &&
            pos + kSixPerEm.size() < rtf.size() && rtf[pos + kSixPerEm.size()] == ' ') {
            pos += kSixPerEm.size();
        } else {
            out += rtf[pos++];
        }
    }
    rtf.swap(out);
}

bool ReadFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes into the file the program created, so it stays the same file.
bool WriteFile(const char* path, const std::string& bytes) {
    const int fd = ::open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

} // namespace

extern "C" {

// Without the office suite the Word types are left out of the program's lists.
CONVERTER_EXPORT int InitConverter32(void*, const char*) {
    return OfficeConversion::FindOffice().empty() ? kNoOffice : 0;
}

CONVERTER_EXPORT int IsFormatCorrect32(const char* path, char* className) {
    try {
        if (!IsWordDocument(path)) {
            return 0;
        }
        std::strncpy(className, "MSWord", CONVERTER_CLASS_NAME_SIZE - 1);
        return 1;
    } catch (const std::exception&) {
        // Nothing may unwind into the program through the C entry point.
        return 0;
    }
}

CONVERTER_EXPORT int ForeignToRtf32(const char* path, void*, char* transfer, const char*,
                                    const char*, ConverterWriteOut writeOut) {
    std::string rtf;
    try {
        std::string doc;
        if (!IsWordDocument(path) || !ReadFile(path, doc)) {
            return kNotOurFormat;
        }
        writeOut(0, 10);
        if (!OfficeConversion::Convert(doc, "document.doc", "rtf", "document.rtf", rtf,
                                       kTimeLimit) ||
            rtf.empty()) {
            return kConversionFailed;
        }
        RestoreSpaceRuns(rtf);
    } catch (const std::exception&) {
        return kConversionFailed;
    }
    return HandOverRtf(rtf, transfer, writeOut, 50) ? 0 : kStopped;
}

// The suite writes no Word 6 files; a Word 97-2003 document is what every Word since 97 and
// the suite itself read.
CONVERTER_EXPORT int RtfToForeign32(const char* path, void*, const char* transfer, const char*,
                                    ConverterReadIn readIn) {
    try {
        std::string rtf;
        for (;;) {
            const long n = readIn(0, 0);
            if (n < 0) {
                return kStopped;
            }
            if (n == 0) {
                break;
            }
            rtf.append(transfer, static_cast<size_t>(std::min<long>(n, CONVERTER_TRANSFER_SIZE)));
        }
        std::string doc;
        if (!OfficeConversion::Convert(rtf, "document.rtf", "doc:MS Word 97", "document.doc", doc,
                                       kTimeLimit) ||
            doc.empty()) {
            return kConversionFailed;
        }
        return WriteFile(path, doc) ? 0 : kWriteFailed;
    } catch (const std::exception&) {
        return kConversionFailed;
    }
}
}
