#pragma once

#include "formats/DocTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ConverterFolder;

// The document types as this run sees them: a type whose converter library is missing can be
// neither read nor written. The application owns one table; the document and the file
// dialogs share it.
class DocTypeTable final {
public:
    using ConverterExists = std::function<bool(std::string_view converterFileName)>;

    // `converterExists` answers whether a converter library is installed; `doubleByteSystem`
    // switches off the MS-DOS text type. The check itself runs on first need.
    explicit DocTypeTable(ConverterExists converterExists, bool doubleByteSystem = false);

    // The converters behind the converter types, for detection and for the converter files;
    // null (the default) means none.
    void SetConverters(const ConverterFolder* converters) { m_pConverters = converters; }
    const ConverterFolder* Converters() const { return m_pConverters; }

    // Runs the one-time converter check for every type.
    void CheckConverterFiles();
    bool IsChecked() const { return m_bChecked; }
    // The same check for one type alone: whether its converter loads is asked only when that
    // type is, so that opening a rich-text file loads no converter.
    void CheckConverterFile(int type);

    // Both run the converter check of that type first.
    bool CanRead(int type);
    bool CanWrite(int type);

    // Pairs of list label and pattern for a file dialog, duplicates left out: for open the
    // readable rows with field 1, for save the writable rows with field 0.
    std::vector<std::pair<std::string, std::string>> BuildFileFilter(bool forOpen);
    // The 0-based position of a type in that list, or -1.
    int FilterIndexFromDocType(int type, bool forOpen);
    // The type at a 0-based position of that list, or -1.
    int DocTypeFromFilterIndex(int index, bool forOpen);

private:
    bool InList(int type, bool forOpen) const;

    ConverterExists m_converterExists;
    const ConverterFolder* m_pConverters = nullptr;
    bool m_bDoubleByte;
    bool m_bChecked = false;
    bool m_bTypeChecked[kDocTypeCount] = {};
    bool m_bRead[kDocTypeCount];
    bool m_bWrite[kDocTypeCount];
};
