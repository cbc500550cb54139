/*
 * Builds compound files in memory, a 512-byte header followed by numbered 512-byte sectors, so
 * sector n starts at byte (n + 1) * 512. The sector chains are worked out first: small streams are
 * packed into the mini stream, then the larger ones get the sectors after it. Only then are the
 * header, tables and directory written, since they hold start sectors and sizes found on the way.
 */
#include "CompoundFileWriter.h"

#include <cstdint>
#include <stdexcept>

namespace {
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatMark = 0xFFFFFFFD;
constexpr size_t kSector = 512;
constexpr size_t kMini = 64;

void Put16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, v & 0xFFFF);
    Put16(s, at + 2, v >> 16);
}
// Rounds up to a whole number of units: 100 bytes become 128 with a unit of 64, and an empty
// string stays empty.
std::string Padded(std::string bytes, size_t unit) {
    bytes.resize((bytes.size() + unit - 1) / unit * unit, '\0');
    return bytes;
}
} // namespace

std::string BuildCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    if (streams.size() > 3) {
        throw std::invalid_argument("at most three streams");
    }
    // Sectors: 0 allocation table, 1 directory, 2 mini allocation table, then the mini
    // stream, then each large stream.
    std::vector<uint32_t> fat{kFatMark, kEnd, kEnd};
    std::string miniStream;
    std::vector<uint32_t> miniFat;
    std::vector<uint32_t> starts;
    std::string body;
    for (const auto& [name, bytes] : streams) {
        if (bytes.size() < 4096) {
            const uint32_t first = static_cast<uint32_t>(miniStream.size() / kMini);
            const std::string padded = Padded(bytes, kMini);
            for (size_t i = 0; i < padded.size() / kMini; ++i) {
                // Each entry names the next mini sector: a 130-byte stream at the very start pads
                // to 192 and gives 1, 2, kEnd.
                miniFat.push_back(i + 1 < padded.size() / kMini ? first + i + 1 : kEnd);
            }
            starts.push_back(padded.empty() ? kEnd : first);
            miniStream += padded;
        } else {
            starts.push_back(0); // filled in below
        }
    }
    const uint32_t miniStart = miniStream.empty() ? kEnd : static_cast<uint32_t>(fat.size());
    const std::string paddedMini = Padded(miniStream, kSector);
    for (size_t i = 0; i < paddedMini.size() / kSector; ++i) {
        // The new entry's index is the current size, so size + 1 is the next sector. A mini stream
        // of 640 bytes takes sectors 3 and 4: fat[3] = 4, fat[4] = kEnd.
        fat.push_back(i + 1 < paddedMini.size() / kSector ? static_cast<uint32_t>(fat.size() + 1)
                                                          : kEnd);
    }
    body += paddedMini;
    for (size_t s = 0; s < streams.size(); ++s) {
        const std::string& bytes = streams[s].second;
        if (bytes.size() < 4096) {
            continue;
        }
        starts[s] = static_cast<uint32_t>(fat.size());
        const std::string padded = Padded(bytes, kSector);
        for (size_t i = 0; i < padded.size() / kSector; ++i) {
            fat.push_back(i + 1 < padded.size() / kSector ? static_cast<uint32_t>(fat.size() + 1)
                                                          : kEnd);
        }
        body += padded;
    }
    // The single table sector holds 512 / 4 = 128 entries.
    if (fat.size() > kSector / 4) {
        throw std::invalid_argument("fixture too large");
    }

    std::string header(kSector, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(header, 0x18, 0x3E);
    Put16(header, 0x1A, 3);
    Put16(header, 0x1C, 0xFFFE);
    // Sector sizes as powers of two: 2^9 = 512 here and 2^6 = 64 on the next line, which must
    // match kSector and kMini.
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    Put32(header, 0x2C, 1);
    Put32(header, 0x30, 1);
    Put32(header, 0x38, 4096);
    Put32(header, 0x3C, miniFat.empty() ? kEnd : 2);
    Put32(header, 0x40, miniFat.empty() ? 0 : 1);
    Put32(header, 0x44, kEnd);
    for (size_t i = 0; i < 109; ++i) {
        Put32(header, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    }

    std::string fatSector(kSector, '\xFF');
    for (size_t i = 0; i < fat.size(); ++i) {
        Put32(fatSector, 4 * i, fat[i]);
    }
    std::string miniFatSector(kSector, '\xFF');
    for (size_t i = 0; i < miniFat.size() && i < kSector / 4; ++i) {
        Put32(miniFatSector, 4 * i, miniFat[i]);
    }

    std::string dir(kSector, '\0');
    const auto entry = [&](size_t index, const std::string& name, uint8_t type, uint32_t right,
                           uint32_t child, uint32_t start, uint32_t size) {
        const size_t at = index * 128;
        for (size_t i = 0; i < name.size() && i < 31; ++i) {
            Put16(dir, at + 2 * i, static_cast<unsigned char>(name[i]));
        }
        // The length is in bytes and counts the terminator: "Root Entry" gives 2 * 11 = 22.
        Put16(dir, at + 64, static_cast<uint32_t>(2 * (name.size() + 1)));
        dir[at + 66] = static_cast<char>(type);
        dir[at + 67] = 1;
        Put32(dir, at + 68, kFree);
        Put32(dir, at + 72, right);
        Put32(dir, at + 76, child);
        Put32(dir, at + 116, start);
        Put32(dir, at + 120, size);
    };
    entry(0, "Root Entry", 5, kFree, streams.empty() ? kFree : 1, miniStart,
          static_cast<uint32_t>(miniStream.size()));
    // The streams form one chain through their right-hand links, 1 to 2 to 3, and the root points
    // at entry 1.
    for (size_t s = 0; s < streams.size(); ++s) {
        entry(s + 1, streams[s].first, 2, s + 1 < streams.size() ? s + 2 : kFree, kFree, starts[s],
              static_cast<uint32_t>(streams[s].second.size()));
    }
    // Four entries of 128 bytes fill the directory sector; the root takes one, which is why three
    // streams are the limit.
    for (size_t i = streams.size() + 1; i < 4; ++i) {
        Put32(dir, i * 128 + 68, kFree);
        Put32(dir, i * 128 + 72, kFree);
        Put32(dir, i * 128 + 76, kFree);
    }
    // This order must match the sector numbers used above.
    return header + fatSector + dir + miniFatSector + body;
}

// Needs a `size` of at least 4. The default of 4608 is over the 4096 limit, so the stream gets
// sectors of its own.
std::string WordDocumentStream(unsigned ident, unsigned nFib, size_t size) {
    std::string stream(size, '\0');
    Put16(stream, 0, ident);
    Put16(stream, 2, nFib);
    return stream;
}
