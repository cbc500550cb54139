#pragma once

#include <string>
#include <vector>

// Word-wrap modes of the report view.
inline constexpr int kWrapNone = 0;
inline constexpr int kWrapToWindow = 1;
inline constexpr int kWrapToRuler = 2; // the printed line: paper width less the side margins

// The look of the window for one group of document types.
struct DocTypeOptions {
    // Toolbar and status-bar layout as the frame captures it; empty until captured or loaded.
    std::vector<unsigned char> m_barState;
    int m_nWrap = kWrapNone;
    int m_nDefaultWrap = kWrapNone;
};

// The blocks of every group: "Text" (types 5, 6), "RTF" (4), "Word6" (1, 2), "Write" (3),
// "IP" (9), and a default block for every other type that is never kept.
class DocTypeOptionsSet final {
public:
    DocTypeOptionsSet();
    DocTypeOptionsSet(const DocTypeOptionsSet&) = delete;
    DocTypeOptionsSet& operator=(const DocTypeOptionsSet&) = delete;

    DocTypeOptions& GetDocTypeOptions(int type);

    // The section names of the kept blocks, in the order they are read and written.
    static const std::vector<std::string>& KeptSections();
    DocTypeOptions* FindSection(const std::string& section);

private:
    DocTypeOptions m_text;
    DocTypeOptions m_rtf;
    DocTypeOptions m_word6;
    DocTypeOptions m_write;
    DocTypeOptions m_inPlace;
    DocTypeOptions m_default;
};
