#include "reports/LocalitySearchReport.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "database/IndexEntry.h"
#include "database/LocalityName.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"
#include "reports/LocalitySearch.h"
#include "reports/ReportMessages.h"
#include "reports/RtfFragments.h"

namespace {

// What the report writes for a mineral name.
enum class MineralKind : unsigned char { Unknown = 1, Accepted, OtherName };

// Name -> what the index says of it, looked up in the index once per name in one report.
// Open addressing over one small array: a hundred thousand look-ups of a few thousand names
// should neither walk a node list each nor leave the cache.
class MineralLookup final {
public:
    explicit MineralLookup(const MineralIndex& index) : m_index(index), m_lstSlots(1024) {}

    MineralKind Find(std::string_view name) {
        if (name.size() >= kFree || m_strNames.size() > kFree - name.size()) {
            return KindOf(m_index.Find(name)); // too long to keep: looked up each time
        }
        const Ends ends = EndsOf(name);
        const size_t mask = m_lstSlots.size() - 1;
        for (size_t i = Hash(ends, name.size()) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_lstSlots[i];
            if (slot.m_nSize == kFree) {
                const MineralKind kind = KindOf(m_index.Find(name));
                slot = Slot{ends, static_cast<uint32_t>(m_strNames.size()),
                            static_cast<uint32_t>(name.size()), kind};
                m_strNames += name;
                if (++m_nUsed * 4 > m_lstSlots.size() * 3) {
                    Grow();
                }
                return kind;
            }
            // The two ends cover a name of up to sixteen bytes, as most are.
            if (slot.m_nSize == name.size() && slot.m_ends.m_nHead == ends.m_nHead &&
                slot.m_ends.m_nTail == ends.m_nTail &&
                (name.size() <= 16 ||
                 std::memcmp(m_strNames.data() + slot.m_nName, name.data(), name.size()) == 0)) {
                return slot.m_kind;
            }
        }
    }

private:
    static constexpr uint32_t kFree = UINT32_MAX; // the size of a free slot

    static MineralKind KindOf(const IndexEntry* entry) {
        if (entry == nullptr) {
            return MineralKind::Unknown;
        }
        return entry->IsAccepted() ? MineralKind::Accepted : MineralKind::OtherName;
    }

    // The first and last eight bytes of a name (all of it, twice, when it is shorter).
    struct Ends {
        uint64_t m_nHead = 0;
        uint64_t m_nTail = 0;
    };

    static Ends EndsOf(std::string_view name) {
        Ends ends;
        const size_t n = name.size() < 8 ? name.size() : 8;
        std::memcpy(&ends.m_nHead, name.data(), n);
        std::memcpy(&ends.m_nTail, name.data() + name.size() - n, n);
        return ends;
    }

    // Names are short and differ mostly at their ends: the ends and the length, mixed, are
    // hash enough.
    static size_t Hash(const Ends& ends, size_t size) {
        uint64_t h =
            (ends.m_nHead * 0x9E3779B97F4A7C15u) ^ (ends.m_nTail * 0xC2B2AE3D27D4EB4Fu) ^ size;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9u;
        return static_cast<size_t>(h ^ (h >> 32));
    }

    struct Slot {
        Ends m_ends;
        uint32_t m_nName = 0; // where the name starts in m_strNames
        uint32_t m_nSize = kFree;
        MineralKind m_kind = MineralKind::Unknown;
    };

    void Grow() {
        std::vector<Slot> old(m_lstSlots.size() * 2);
        old.swap(m_lstSlots);
        const size_t mask = m_lstSlots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.m_nSize != kFree) {
                size_t i = Hash(slot.m_ends, slot.m_nSize) & mask;
                while (m_lstSlots[i].m_nSize != kFree) {
                    i = (i + 1) & mask;
                }
                m_lstSlots[i] = slot;
            }
        }
    }

    const MineralIndex& m_index;
    std::vector<Slot> m_lstSlots; // a power of two, at most three quarters used
    // The names, copied: they stay in the cache, where the matches' own copies are spread
    // over the whole list.
    std::string m_strNames;
    size_t m_nUsed = 0;
};

// Appends to a string through a pointer, in room made ahead: a report of a hundred thousand
// minerals is half a million small appends. The room is made a little at a time, so no
// more memory is touched than is written; the string ends where the writing ends.
class ReportWriter final {
public:
    explicit ReportWriter(std::string& out) : m_out(out), m_nUsed(out.size()) {}
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;
    ~ReportWriter() { m_out.resize(m_nUsed); }

    void MakeRoom(size_t size) {
        if (m_out.size() - m_nUsed >= size) {
            return;
        }
        constexpr size_t kStep = size_t{1} << 16;
        const size_t wanted = m_nUsed + (size > kStep ? size : kStep);
        if (wanted > m_out.capacity()) {
            m_out.reserve(wanted > 2 * m_out.capacity() ? wanted : 2 * m_out.capacity());
        }
        m_out.resize(wanted);
    }
    // After MakeRoom for at least its size.
    void PutInRoom(std::string_view text) {
        std::memcpy(m_out.data() + m_nUsed, text.data(), text.size());
        m_nUsed += text.size();
    }
    void Put(std::string_view text) {
        MakeRoom(text.size());
        PutInRoom(text);
    }

private:
    std::string& m_out;
    size_t m_nUsed;
};

} // namespace

LocalitySearchReport::LocalitySearchReport() {
    AppendReportPrologue(m_strText, RtfFragments::kLocalitySearchTitle);
}

void LocalitySearchReport::AppendMatches(const LocalityMatches& sortedMatches,
                                         const MineralIndex& index) {
    ReportWriter report(m_strText);
    // Room for all of it, reckoned high (a heading for each run of lines, each at most twice
    // its locality), so the text is not copied as it grows: only what is written is touched.
    constexpr size_t kMostAroundAMineral =
        RtfFragments::kFirstMineral.size() + RtfFragments::kUncertain.size() +
        RtfFragments::kOtherNameStart.size() + RtfFragments::kOtherNameEnd.size();
    const size_t expected =
        m_strText.size() + RtfFragments::kBodyStart.size() + sortedMatches.MineralBytes() +
        sortedMatches.size() * kMostAroundAMineral + 2 * sortedMatches.KeptLocalityBytes() +
        sortedMatches.KeptLocalities() *
            (RtfFragments::kGroupStart.size() + RtfFragments::kGroupEnd.size());
    m_strText.reserve(expected);
    report.Put(RtfFragments::kBodyStart);
    // The group heading, and the reversed locality of the latest match that had to be
    // reversed: a match whose locality is the same bytes as the one before it (most often
    // the very same copy, kept once for a run of lines) is in its group.
    std::string group;
    std::string reversed;
    std::string_view lastLocality;
    bool bGroupHasMineral = false;
    MineralLookup entries(index);
    // The sorted matches' minerals lie all over the list: ask for them a few matches ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < sortedMatches.size(); ++i) {
        if (i + kAhead < sortedMatches.size()) {
            __builtin_prefetch(sortedMatches.Mineral(i + kAhead).data());
        }
        const std::string_view locality = sortedMatches.Locality(i);
        const bool bSameRun =
            locality.data() == lastLocality.data() && locality.size() == lastLocality.size();
        if (i == 0 || (!bSameRun && locality != lastLocality)) {
            lastLocality = locality;
            reversed.clear();
            AppendReversedLocalityName(reversed, locality);
            if (!AnsiEqualNoCase(reversed, group)) {
                report.Put(RtfFragments::kGroupStart);
                report.Put(reversed);
                report.Put(RtfFragments::kGroupEnd);
                group.swap(reversed);
                bGroupHasMineral = false;
            }
        }
        const std::string_view mineral = sortedMatches.Mineral(i);
        // A mineral stands on many lines: look each name up once per report.
        const MineralKind kind = entries.Find(mineral);
        if (kind == MineralKind::Unknown) {
            continue;
        }
        report.MakeRoom(kMostAroundAMineral + mineral.size());
        report.PutInRoom(bGroupHasMineral ? RtfFragments::kNextMineral
                                          : RtfFragments::kFirstMineral);
        bGroupHasMineral = true;
        if (sortedMatches.IsUncertain(i)) {
            report.PutInRoom(RtfFragments::kUncertain);
        }
        if (kind == MineralKind::Accepted) {
            report.PutInRoom(mineral);
        } else {
            report.PutInRoom(RtfFragments::kOtherNameStart);
            report.PutInRoom(mineral);
            report.PutInRoom(RtfFragments::kOtherNameEnd);
        }
    }
}

std::string LocalitySearchReport::Finish() {
    AppendReportEpilogue(m_strText);
    return std::move(m_strText);
}

std::optional<std::string> BuildLocalitySearchReport(std::string_view text,
                                                     const MineralIndex& index,
                                                     ReportMessages& messages) {
    if (text.empty()) {
        return std::nullopt;
    }
    LocalityMatches matches = SearchLocalities(text, messages);
    if (matches.empty()) {
        ShowReportMessage(messages, kNoLocalitiesFound);
        return std::nullopt;
    }
    if (!SortLocalityMatches(matches, messages)) {
        return std::nullopt;
    }
    LocalitySearchReport report;
    report.AppendMatches(matches, index);
    return report.Finish();
}
