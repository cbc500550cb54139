#pragma once

#include <map>
#include <string>

class DatabaseDiagnostics;
struct DatabaseSource;

// The figures of one compiled database.
struct DatabaseCounts {
    int m_nSpecies = 0;       // accepted species (the "NumberOfIMAEntries" setting)
    int m_nVarieties = 0;     // other entries with text: varieties, discredited, group names...
    int m_nSynonyms = 0;      // synonym records (the "NumberOfSynonyms" setting)
    int m_nEntries = 0;       // index records, all kinds
    int m_nLocalities = 0;    // distinct localities (the "NumberOfLocalities" setting)
    int m_nLocalityLines = 0; // lines of global.loc: one per locality and mineral
    int m_nTips = 0;
    int m_nArticles = 0;
};

struct CompiledDatabase {
    // Every runtime file by its path relative to the database folder ("winorv32.idx",
    // "a.dat", "global.loc", "tips.txt", "Articles/Introduction.rtf"), as its bytes.
    std::map<std::string, std::string> m_mapFiles;
    DatabaseCounts m_counts;
};

// Turns the source into the runtime files, in Windows-1252:
// - winorv32.idx: one record per entry, ordered by initial letter (non-letters first or
//   last, so that no letter loses its start slot), then by folded name without case;
// - one data file per initial letter ("a.dat" ... "z.dat", "other.dat");
// - global.loc: "*", "?" when uncertain, the locality's parts general to particular, "\",
//   the mineral; sorted by locality;
// - tips.txt and Articles/*.rtf.
// Refuses the source (false, errors in `diag`) when a reference names no entry, two entries
// share a name, or a text cannot be written in the code page.
bool CompileDatabase(const DatabaseSource& source, CompiledDatabase& out,
                     DatabaseDiagnostics& diag);
