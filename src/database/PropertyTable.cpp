/*
 * Turns the bytes of a property table into terms and records and back, and derives the arrays a
 * search scans. Loading runs through one reader that keeps the position and the first error, so
 * the helpers just return false and the loader looks at the stored message afterwards. Terms come
 * before records, because a record's term ids are checked against the number of terms. The encoder
 * writes the fields in the order the loader reads them, so the two must change together.
 */
#include "database/PropertyTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>

#include "database/AccentFolding.h"
#include "platform/AnsiCase.h"
#include "platform/RegularFile.h"

namespace {

constexpr std::string_view kMagic("ORVPRP1\n", 8);
constexpr uint8_t kFlagHardness = 1;
constexpr uint8_t kFlagGravity = 2;
constexpr uint8_t kFlagCalculated = 4;
constexpr uint8_t kFlagFormula = 8;
constexpr size_t kMaxNameLength = 99;

// A cursor over bytes it does not own: the buffer must outlive the reader and the views it hands
// out. m_nPos never passes the end of the buffer.
class ByteReader final {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Bytes(size_t count, std::string_view& out) {
        // Subtracting from the size cannot wrap, as m_nPos is at most the size, whereas m_nPos +
        // count could for a large count.
        if (m_bytes.size() - m_nPos < count) {
            return Fail("the file ends early");
        }
        out = m_bytes.substr(m_nPos, count);
        m_nPos += count;
        return true;
    }
    template <typename T> bool Number(T& value) {
        std::string_view raw;
        if (!Bytes(sizeof(T), raw)) {
            return false;
        }
        uint64_t n = 0;
        // The low byte comes first in the input, so the loop runs from the last byte down: bytes
        // 34 12 (hex) give 0x1234, whatever the byte order of the machine.
        for (size_t i = sizeof(T); i-- > 0;) {
            n = (n << 8) | static_cast<unsigned char>(raw[i]);
        }
        value = static_cast<T>(n);
        return true;
    }
    bool Elements(ElementSet& set) {
        uint64_t low = 0;
        uint64_t high = 0;
        if (!Number(low) || !Number(high)) {
            return false;
        }
        set = ElementSet(low, high);
        // Fail returns false, so a set with stray bits both records the error and makes the result
        // false.
        return !set.HasStrayBits() || Fail("an element set names no element");
    }
    bool Fail(std::string_view why) {
        // The first failure wins. The position is the one after the last successful read, so a
        // rejected value is reported by the byte just past it.
        if (m_strError.empty()) {
            m_strError = std::string(why) + " (byte " + std::to_string(m_nPos) + ")";
        }
        return false;
    }
    bool AtEnd() const { return m_nPos == m_bytes.size(); }
    const std::string& Error() const { return m_strError; }

private:
    std::string_view m_bytes;
    size_t m_nPos = 0;
    std::string m_strError;
};

// Both figures are in the input even when the range is not known, so they are read either way and
// the next field stays in step.
bool ReadRange(ByteReader& in, bool known, PropertyRange& range) {
    if (!in.Number(range.m_nMin) || !in.Number(range.m_nMax)) {
        return false;
    }
    range.m_bKnown = known;
    // A known range may have equal ends. An unknown one must hold two zeros, which is what the
    // encoder writes.
    if (known ? range.m_nMin > range.m_nMax : (range.m_nMin | range.m_nMax) != 0) {
        return in.Fail(known ? "a range runs backwards" : "a range not given has figures");
    }
    return true;
}

// On failure the record may be partly filled; the caller drops it.
bool ReadRecord(ByteReader& in, size_t termCount, MineralProperties& record) {
    uint8_t length = 0;
    std::string_view name;
    if (!in.Number(length) || !in.Bytes(length, name)) {
        return false;
    }
    if (length == 0 || length > kMaxNameLength) {
        return in.Fail("a name must have 1 to 99 bytes");
    }
    record.m_strName = name;
    uint8_t system = 0;
    uint8_t flags = 0;
    if (!in.Number(system) || !in.Number(flags)) {
        return false;
    }
    if (system >= kCrystalSystemCount) {
        return in.Fail("an unknown crystal system");
    }
    // The calculated flag is valid only beside the gravity flag: flags of 6 pass, flags of 4 are
    // refused.
    if ((flags & ~(kFlagHardness | kFlagGravity | kFlagCalculated | kFlagFormula)) != 0 ||
        ((flags & kFlagCalculated) != 0 && (flags & kFlagGravity) == 0)) {
        return in.Fail("unknown flags");
    }
    record.m_nSystem = static_cast<CrystalSystem>(system);
    record.m_bGravityCalculated = (flags & kFlagCalculated) != 0;
    record.m_bHasFormula = (flags & kFlagFormula) != 0;
    if (!ReadRange(in, (flags & kFlagHardness) != 0, record.m_hardness) ||
        !ReadRange(in, (flags & kFlagGravity) != 0, record.m_gravity) ||
        !in.Elements(record.m_elements)) {
        return false;
    }
    uint8_t sets = 0;
    if (!in.Number(sets)) {
        return false;
    }
    record.m_lstElementSets.resize(sets);
    for (ElementSet& set : record.m_lstElementSets) {
        if (!in.Elements(set)) {
            return false;
        }
        // This needs record.m_elements, so the record's whole set has to be read before its
        // element sets.
        if (!set.IsSubsetOf(record.m_elements)) {
            return in.Fail("an element set names an element the formula does not");
        }
    }
    uint8_t terms = 0;
    if (!in.Number(terms)) {
        return false;
    }
    record.m_lstTerms.resize(terms);
    for (uint16_t& id : record.m_lstTerms) {
        if (!in.Number(id)) {
            return false;
        }
        // LoadFromBytes later indexes the term list with these ids unchecked and relies on this
        // test.
        if (id >= termCount) {
            return in.Fail("a term id past the term list");
        }
    }
    return true;
}

// Writes the low `size` bytes of the value, lowest first, to suit ByteReader::Number. Higher bits
// are dropped: 300 written in one byte comes out as 44.
void PutNumber(std::string& out, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutElements(std::string& out, const ElementSet& set) {
    PutNumber(out, set.Low(), 8);
    PutNumber(out, set.High(), 8);
}

} // namespace

// Everything is parsed into local vectors and moved into the members only after the last check, so
// an early return leaves the table as empty as the reset made it.
bool PropertyTable::LoadFromBytes(std::string_view bytes, std::string& error) {
    *this = PropertyTable();
    ByteReader in(bytes);
    std::string_view magic;
    if (!in.Bytes(kMagic.size(), magic) || magic != kMagic) {
        error = "not a property table";
        return false;
    }
    uint32_t termCount = 0;
    if (!in.Number(termCount)) {
        error = in.Error();
        return false;
    }
    std::vector<PropertyTerm> terms;
    // Terms are appended as they are read, so a count larger than the input can hold ends at the
    // first failed read instead of reserving memory for it.
    for (uint32_t i = 0; i < termCount; ++i) {
        uint8_t kind = 0;
        uint8_t length = 0;
        std::string_view text;
        if (!in.Number(kind) || !in.Number(length) || !in.Bytes(length, text)) {
            break;
        }
        // The kind becomes an index into m_aTermIds below, so it must be in range before the cast.
        if (kind >= kTermKindCount || length == 0) {
            in.Fail("a term of no known kind, or empty");
            break;
        }
        terms.push_back(PropertyTerm{static_cast<TermKind>(kind), AnsiLower(text)});
    }
    uint32_t recordCount = 0;
    std::vector<MineralProperties> records;
    // Records are skipped if a term failed. A failed read of the count stores its own error, which
    // the test below picks up.
    if (in.Error().empty() && in.Number(recordCount)) {
        for (uint32_t i = 0; i < recordCount; ++i) {
            MineralProperties record;
            if (!ReadRecord(in, terms.size(), record)) {
                break;
            }
            records.push_back(std::move(record));
        }
    }
    if (in.Error().empty() && !in.AtEnd()) {
        in.Fail("bytes after the last record");
    }
    if (!in.Error().empty()) {
        error = in.Error();
        return false;
    }
    m_lstTerms = std::move(terms);
    m_lstRecords = std::move(records);
    for (size_t id = 0; id < m_lstTerms.size(); ++id) {
        m_aTermIds[static_cast<size_t>(m_lstTerms[id].m_nKind)].push_back(
            static_cast<uint16_t>(id));
    }

    // order[rank] is the index of the record at that rank. The folded names are made once here,
    // not at each comparison.
    std::vector<uint32_t> order(m_lstRecords.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> folded;
    folded.reserve(m_lstRecords.size());
    for (const MineralProperties& record : m_lstRecords) {
        folded.push_back(FoldAccents(record.m_strName));
    }
    // A stable sort leaves records with equal folded names in file order, so such ties do not make
    // a sorted file look unsorted.
    std::stable_sort(order.begin(), order.end(), [&folded](uint32_t a, uint32_t b) {
        return AnsiLessNoCase(folded[a], folded[b]);
    });
    m_lstNameRank.resize(order.size());
    for (uint32_t rank = 0; rank < order.size(); ++rank) {
        // Turns the order round: an order of 2, 0, 1 gives records 0, 1 and 2 the ranks 1, 2 and
        // 0. The table counts as in name order only if every record is at its own rank.
        m_lstNameRank[order[rank]] = rank;
        m_bInNameOrder = m_bInNameOrder && order[rank] == rank;
    }
    m_lstSummaries.reserve(m_lstRecords.size());
    for (const MineralProperties& record : m_lstRecords) {
        PropertySummary summary;
        summary.m_elements = record.m_elements;
        summary.m_hardness = record.m_hardness;
        summary.m_gravity = record.m_gravity;
        summary.m_nSystem = record.m_nSystem;
        // A formula flag without any element counts as elements not known.
        summary.m_bKnowsElements = record.m_bHasFormula && !record.m_elements.IsEmpty();
        for (const uint16_t id : record.m_lstTerms) {
            summary.m_nTermKinds |=
                static_cast<uint8_t>(1U << static_cast<unsigned>(m_lstTerms[id].m_nKind));
            // Ids 64 apart share a bit, such as 3 and 67. A clear bit proves the record lacks the
            // term; a set bit only says it may have it.
            summary.m_nTermBits |= uint64_t{1} << (id % 64);
        }
        m_lstSummaries.push_back(summary);
        // A record whose elements are not known still gets an entry, so that the index stays the
        // same as in m_lstRecords.
        m_lstElementSets.push_back(summary.m_bKnowsElements ? record.m_elements : ElementSet());
    }
    return true;
}

bool PropertyTable::Load(const std::filesystem::path& dir, std::string& error) {
    std::ifstream in;
    // LoadFromBytes is not reached on this path, so the table is emptied here.
    if (!OpenRegularFile(in, dir / kFileName)) {
        *this = PropertyTable();
        error = std::string("cannot open the property table ") + kFileName;
        return false;
    }
    // The stream buffer iterators copy the bytes without skipping white space, which formatted
    // reading would do.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromBytes(bytes, error);
}

std::string EncodePropertyTable(const std::vector<PropertyTerm>& terms,
                                const std::vector<MineralProperties>& records) {
    std::string out(kMagic);
    PutNumber(out, terms.size(), 4);
    for (const PropertyTerm& term : terms) {
        PutNumber(out, static_cast<uint8_t>(term.m_nKind), 1);
        PutNumber(out, term.m_strText.size(), 1);
        out += term.m_strText;
    }
    PutNumber(out, records.size(), 4);
    for (const MineralProperties& record : records) {
        PutNumber(out, record.m_strName.size(), 1);
        out += record.m_strName;
        PutNumber(out, static_cast<uint8_t>(record.m_nSystem), 1);
        uint8_t flags = 0;
        flags |= record.m_hardness.m_bKnown ? kFlagHardness : 0;
        flags |= record.m_gravity.m_bKnown ? kFlagGravity : 0;
        // Left out when the gravity is not known, since ReadRecord refuses the flag on its own.
        flags |= record.m_gravity.m_bKnown && record.m_bGravityCalculated ? kFlagCalculated : 0;
        flags |= record.m_bHasFormula ? kFlagFormula : 0;
        PutNumber(out, flags, 1);
        for (const PropertyRange* range : {&record.m_hardness, &record.m_gravity}) {
            // Figures left in an unknown range are written as zeros, because ReadRange refuses
            // others.
            PutNumber(out, range->m_bKnown ? range->m_nMin : 0, 2);
            PutNumber(out, range->m_bKnown ? range->m_nMax : 0, 2);
        }
        PutElements(out, record.m_elements);
        PutNumber(out, record.m_lstElementSets.size(), 1);
        for (const ElementSet& set : record.m_lstElementSets) {
            PutElements(out, set);
        }
        PutNumber(out, record.m_lstTerms.size(), 1);
        for (const uint16_t id : record.m_lstTerms) {
            PutNumber(out, id, 2);
        }
    }
    return out;
}
