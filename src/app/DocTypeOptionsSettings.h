#pragma once

#include <map>
#include <string>
#include <vector>

class DocTypeOptionsSet;
class SettingsStore;

// The per-type sections "Text", "RTF", "Word6", "Write" and "IP": the bar layout ("Layout2",
// in the frame's own stored form), a second layout kept as it was read ("LayoutAux2") and the
// word-wrap mode ("Wrap").
class DocTypeOptionsSettings final {
public:
    static constexpr const char* kLayout = "Layout2";
    static constexpr const char* kLayoutAux = "LayoutAux2";
    static constexpr const char* kWrap = "Wrap";

    void Load(const SettingsStore& store, DocTypeOptionsSet& options);
    void Save(SettingsStore& store, DocTypeOptionsSet& options) const;

private:
    // The second layout is never applied to a window; it goes back as it came.
    std::map<std::string, std::vector<unsigned char>> m_mapAuxLayouts;
};
