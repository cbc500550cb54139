#include "database/MineralEntryReader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <string_view>
#include <utility>

#include "database/DatabaseFileName.h"
#include "platform/RegularFile.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

// Finds, while the bytes come in, the line that closes the entry: the first line after the
// entry line whose first byte other than carriage returns is "@". Reading can stop once that
// line's line feed is held: the entry cannot need more.
class ClosingLineSearch final {
public:
    bool FoundIn(std::string_view bytes) {
        if (m_nBody == kNone) {
            const size_t lf = bytes.find('\n', m_nFrom);
            if (lf == kNone) {
                m_nFrom = bytes.size();
                return false;
            }
            m_nBody = lf + 1;
            m_nFrom = m_nBody;
        }
        for (;;) {
            const size_t at = bytes.find('@', m_nFrom);
            if (at == kNone) {
                m_nFrom = bytes.size();
                return false;
            }
            size_t start = at;
            while (start > m_nBody && bytes[start - 1] == '\r') {
                --start;
            }
            if (start == m_nBody || bytes[start - 1] == '\n') {
                m_nFrom = at; // looked at again with more bytes, until its line feed is held
                return bytes.find('\n', at) != kNone;
            }
            m_nFrom = at + 1;
        }
    }

private:
    size_t m_nBody = kNone; // where the line after the entry line starts
    size_t m_nFrom = 0;     // where to look on
};

// Decodes the entry's bytes in place into its lines.
class EntryDecoder final {
public:
    EntryDecoder(MineralEntry& entry, size_t nMaxBytes)
        : m_entry(entry), m_pBytes(entry.m_bytes.Data()), m_nSize(entry.m_bytes.Size()),
          m_nMaxBytes(nMaxBytes) {}

    void Decode() {
        // Whatever line stands at the offset is the entry line and is skipped unseen.
        if (!NextRawLine()) {
            return;
        }
        std::string_view text;
        while (NextEntryLine(text)) {
            EntryLine& line = m_entry.m_lstLines.emplace_back();
            if (text == kLocalitiesLine) {
                line.m_nKind = EntryLineKind::Localities;
                ReadLocalities(line);
                return;
            }
            switch (text.empty() ? '\0' : text[0]) {
            case '#':
                line.m_nKind = EntryLineKind::Heading;
                line.m_strText = text.substr(1);
                line.m_bInline = IsInlineSubject(line.m_strText);
                break;
            case '/':
                line.m_nKind = EntryLineKind::Data;
                line.m_strText = text.substr(1);
                break;
            case '\\':
                line.m_nKind = EntryLineKind::Formula;
                line.m_strText = text.substr(1);
                break;
            default:
                line.m_nKind = EntryLineKind::FreeText;
                line.m_strText = text;
                break;
            }
        }
    }

    bool TooLarge() const { return m_bTooLarge; }
    // The decoding looked for a line past the last byte held.
    bool ReachedEnd() const { return m_bReachedEnd; }
    // Where the "@" line that ended the entry starts, or kNone.
    size_t ClosingLine() const { return m_nClosingLine; }

private:
    // The next line up to its line feed, in m_strLine; false when no line feed is left.
    bool NextRawLine() {
        const void* lf =
            m_nPos < m_nSize ? std::memchr(m_pBytes + m_nPos, '\n', m_nSize - m_nPos) : nullptr;
        if (lf == nullptr) {
            m_bReachedEnd = true;
            return false;
        }
        const auto end = static_cast<size_t>(static_cast<const char*>(lf) - m_pBytes);
        m_nLineStart = m_nPos;
        m_strLine = std::string_view(m_pBytes + m_nPos, end - m_nPos);
        m_nPos = end + 1;
        return true;
    }

    // The next line of the entry, carriage returns dropped in place; false at the end of the
    // bytes, past the bound, or at a "@" line.
    bool NextEntryLine(std::string_view& text) {
        if (!NextRawLine()) {
            return false;
        }
        std::string_view line = m_strLine;
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find('\r') != kNone) {
            char* first = m_pBytes + m_nLineStart;
            char* last = std::remove(first, first + line.size(), '\r');
            line = std::string_view(first, static_cast<size_t>(last - first));
        }
        m_nRead += line.size() + 1;
        if (m_nRead > m_nMaxBytes) {
            m_bTooLarge = true;
            return false;
        }
        if (!line.empty() && line[0] == '@') {
            m_nClosingLine = m_nLineStart;
            return false;
        }
        text = line;
        return true;
    }

    void ReadLocalities(EntryLine& line) {
        std::vector<EntryLocality>& localities = line.m_lstLocalities;
        std::vector<std::string_view>& comments = m_entry.m_lstComments;
        std::vector<size_t> firstComment; // per locality, until the comments stop moving
        std::string_view text;
        while (NextEntryLine(text)) {
            if (!text.empty() && text[0] == '/') {
                localities.push_back(EntryLocality{text.substr(1), {}});
                firstComment.push_back(comments.size());
            } else if (!text.empty() && !localities.empty()) {
                comments.push_back(text);
            }
        }
        for (size_t i = 0; i < localities.size(); ++i) {
            const size_t end = i + 1 < localities.size() ? firstComment[i + 1] : comments.size();
            localities[i].m_lstComments = std::span<const std::string_view>(
                comments.data() + firstComment[i], end - firstComment[i]);
        }
    }

    MineralEntry& m_entry;
    char* m_pBytes;
    size_t m_nSize;
    size_t m_nMaxBytes;
    size_t m_nPos = 0;
    size_t m_nLineStart = 0;
    std::string_view m_strLine;
    size_t m_nRead = 0;
    size_t m_nClosingLine = kNone;
    bool m_bTooLarge = false;
    bool m_bReachedEnd = false;
};

} // namespace

MineralEntry ReadMineralEntry(std::istream& in, int32_t offset, size_t nMaxBytes) {
    MineralEntry entry;
    in.clear();
    if (offset < 0) {
        return entry;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || offset >= size) {
        return entry;
    }
    in.seekg(offset);
    // Never more than the bound and one byte is read, however long a line runs, and no more
    // than the entry needs: the first read is small, as most entries are.
    const auto available = static_cast<size_t>(size - offset);
    const size_t limit = std::min(available, nMaxBytes + 1);
    entry.m_bytes.Reserve(limit);
    ClosingLineSearch search;
    for (size_t chunk = 64 * 1024; entry.m_bytes.Size() < limit; chunk *= 2) {
        if (entry.m_bytes.AppendFrom(in, std::min(chunk, limit - entry.m_bytes.Size())) == 0 ||
            search.FoundIn(entry.m_bytes.View())) {
            break;
        }
    }
    const bool bCut = entry.m_bytes.Size() < available;

    EntryDecoder decoder(entry, nMaxBytes);
    decoder.Decode();
    if (decoder.TooLarge() || (bCut && decoder.ReachedEnd())) {
        MineralEntry refused;
        refused.m_nResult = EntryReadResult::TooLarge;
        return refused;
    }
    in.clear();
    if (decoder.ClosingLine() != kNone) {
        // Left for whoever reads on.
        in.seekg(offset + static_cast<std::streamoff>(decoder.ClosingLine()));
    }
    return entry;
}

MineralEntry ReadMineralEntry(const std::string& fileName, int32_t offset, size_t nMaxBytes) {
    std::ifstream in;
    if (!IsNameInsideDatabaseFolder(fileName) || !OpenRegularFile(in, fileName)) {
        MineralEntry entry;
        entry.m_nResult = EntryReadResult::CannotOpen;
        return entry;
    }
    return ReadMineralEntry(in, offset, nMaxBytes);
}
