#include "database/MineralEntryReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <utility>

#include "database/DataLineReader.h"
#include "database/DatabaseFileName.h"
#include "platform/RegularFile.h"

MineralEntryReader::MineralEntryReader(std::istream& in, size_t nMaxBytes)
    : m_in(in), m_nMaxBytes(nMaxBytes) {}

void MineralEntryReader::Start(int32_t offset) {
    m_bDone = false;
    m_bTooLarge = false;
    m_nRead = 0;
    m_in.clear();
    if (offset < 0) {
        m_bDone = true;
        return;
    }
    m_in.seekg(offset, std::ios::beg);
    // Whatever line stands at the offset is the entry line and is skipped unseen.
    std::string skipped;
    if (!m_in || !ReadDataLine(m_in, skipped)) {
        m_bDone = true;
    }
}

bool MineralEntryReader::ReadEntryLine(std::string& text) {
    // Telling the position of a file costs a system call, and the localities of a large
    // entry run to thousands of lines. Only a line whose first byte is "@" or a carriage
    // return (dropped by the reader) can begin with "@", so only those need it.
    using Traits = std::istream::traits_type;
    std::streambuf* buffer = m_in.rdbuf();
    const Traits::int_type first = buffer != nullptr ? buffer->sgetc() : Traits::eof();
    const bool bMayBeEntryLine = Traits::eq_int_type(first, Traits::to_int_type('@')) ||
                                 Traits::eq_int_type(first, Traits::to_int_type('\r'));
    const std::istream::pos_type start =
        bMayBeEntryLine ? m_in.tellg() : std::istream::pos_type(std::streamoff(-1));
    if (!ReadDataLine(m_in, text)) {
        return false;
    }
    m_nRead += text.size() + 1;
    if (m_nRead > m_nMaxBytes) {
        m_bTooLarge = true;
        return false;
    }
    if (!text.empty() && text[0] == '@') {
        // Leave the next entry line to be read again by whoever reads on.
        m_in.seekg(start);
        return false;
    }
    return true;
}

bool MineralEntryReader::Next(EntryLine& line) {
    if (m_bDone) {
        return false;
    }
    std::string text;
    if (!ReadEntryLine(text)) {
        m_bDone = true;
        return false;
    }
    line = EntryLine{};
    if (text == kLocalitiesLine) {
        line.m_nKind = EntryLineKind::Localities;
        ReadLocalities(line);
        m_bDone = true;
        return true;
    }
    const char first = text.empty() ? '\0' : text[0];
    switch (first) {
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
        line.m_strText = std::move(text);
        break;
    }
    return true;
}

void MineralEntryReader::ReadLocalities(EntryLine& line) {
    std::string text;
    while (ReadEntryLine(text)) {
        if (!text.empty() && text[0] == '/') {
            line.m_lstLocalities.push_back(EntryLocality{text.substr(1), {}});
        } else if (!text.empty() && !line.m_lstLocalities.empty()) {
            line.m_lstLocalities.back().m_lstComments.push_back(text);
        }
    }
}

MineralEntry ReadMineralEntry(std::istream& in, int32_t offset, size_t nMaxBytes) {
    MineralEntry entry;
    MineralEntryReader reader(in, nMaxBytes);
    reader.Start(offset);
    EntryLine line;
    while (reader.Next(line)) {
        entry.m_lstLines.push_back(std::move(line));
    }
    if (reader.TooLarge()) {
        entry.m_lstLines.clear();
        entry.m_nResult = EntryReadResult::TooLarge;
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
    // Never more than the bound and one byte is read, however long a line runs: the entry is
    // parsed from that much of the file, and one that goes on past it is too large.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (offset < 0 || size < 0 || offset >= size) {
        return ReadMineralEntry(in, offset, nMaxBytes);
    }
    const auto available = static_cast<size_t>(size - offset);
    std::string bytes(std::min(available, nMaxBytes + 1), '\0');
    in.seekg(offset);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    const bool bCut = bytes.size() < available;
    std::istringstream part(std::move(bytes));
    MineralEntry entry = ReadMineralEntry(part, 0, nMaxBytes);
    if (bCut && part.eof()) {
        entry.m_lstLines.clear();
        entry.m_nResult = EntryReadResult::TooLarge;
    }
    return entry;
}
