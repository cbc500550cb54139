/*
 * Splits a stream into lines inside one reusable block and hands on those that SplitLocalityLine
 * accepts. Next pulls lines from NextLine, which refills the block when no line feed is left in
 * it. Views given out point into the block or into m_strLine, so the next call can overwrite them.
 */
#include "database/LocalityIndexReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "database/DataLineReader.h"
#include "platform/RegularFile.h"

LocalityIndexReader::LocalityIndexReader() = default;

namespace {

constexpr size_t kBlockSize = size_t{1} << 16;

} // namespace

LocalityIndexReader::LocalityIndexReader(std::istream& in) : m_pIn(&in) {}

bool LocalityIndexReader::Open() {
    m_file.close();
    // Closing a file stream does not reset its eof and fail flags, so they are cleared separately.
    m_file.clear();
    m_pIn = nullptr;
    m_nPos = m_nEnd = 0;
    m_bAtEnd = false;
    if (!OpenRegularFile(m_file, kFileName)) {
        return false;
    }
    m_pIn = &m_file;
    return true;
}

bool LocalityIndexReader::NextLine(std::string_view& line) {
    for (;;) {
        const char* const data = m_strBlock.data();
        const void* feed = std::memchr(data + m_nPos, '\n', m_nEnd - m_nPos);
        if (feed != nullptr) {
            const size_t end = static_cast<size_t>(static_cast<const char*>(feed) - data);
            line = NormalizeDataLine(std::string_view(data + m_nPos, end - m_nPos), m_strLine);
            m_nPos = end + 1;
            return true;
        }
        // The line that comes with the end of the file, unterminated, is not used.
        if (m_bAtEnd) {
            return false;
        }
        // The start of an unfinished line moves to the front, so that the next read continues
        // right behind it.
        const size_t held = m_nEnd - m_nPos;
        if (m_nPos > 0) {
            std::memmove(m_strBlock.data(), m_strBlock.data() + m_nPos, held);
        }
        m_nPos = 0;
        m_nEnd = held;
        // True on the first call, when the block is still empty, and when one unfinished line
        // fills it: 64 KiB then grows to 128 KiB. Without the growth the read would ask for 0
        // bytes and look like the end.
        if (m_strBlock.size() < kBlockSize || held == m_strBlock.size()) {
            m_strBlock.resize(std::max(kBlockSize, 2 * m_strBlock.size())); // a longer line
        }
        m_pIn->read(m_strBlock.data() + held,
                    static_cast<std::streamsize>(m_strBlock.size() - held));
        const auto got = static_cast<size_t>(m_pIn->gcount());
        m_nEnd += got;
        // A short read is not yet the end: its lines are used first, and the following read gets 0
        // bytes.
        m_bAtEnd = got == 0;
    }
}

bool LocalityIndexReader::Next(LocalityLine& line) {
    LocalityLineParts parts;
    if (!Next(parts)) {
        return false;
    }
    AssignLocalityLine(parts, line);
    return true;
}

bool LocalityIndexReader::Next(LocalityLineParts& parts) {
    if (m_pIn == nullptr) {
        return false;
    }
    std::string_view text;
    while (NextLine(text)) {
        if (SplitLocalityLine(text, parts)) {
            return true;
        }
    }
    // Later calls return false at once until Open is called again. A stream owned by the caller is
    // let go but not closed.
    m_pIn = nullptr;
    if (m_file.is_open()) {
        m_file.close();
    }
    return false;
}
