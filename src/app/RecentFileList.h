#pragma once

#include <string>
#include <vector>

class SettingsStore;

// The framework's recently-used file list, section "Recent File List" with "File1".."File4",
// and its "Settings" section ("PreviewPages"); both are kept from run to run.
class RecentFileList final {
public:
    static constexpr int kSize = 4;
    static constexpr const char* kSection = "Recent File List";
    static constexpr const char* kPreviewSection = "Settings";
    static constexpr const char* kPreviewEntry = "PreviewPages";

    void Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;

    // Puts a path at the top; an entry equal to it (ignoring case) moves up instead.
    void Add(const std::string& strPath);
    const std::vector<std::string>& Files() const { return m_lstFiles; }

    int m_nPreviewPages = 0;

private:
    std::vector<std::string> m_lstFiles;
};
