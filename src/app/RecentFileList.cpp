/*
 * Keeps the latest paths, newest first, and moves them between memory and the settings store along
 * with the preview page count. Load replaces the list, Add reorders it in memory, and nothing
 * reaches the store until Save.
 */
#include "RecentFileList.h"

#include "platform/AnsiCase.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace {
std::string EntryName(int n) {
    return "File" + std::to_string(n);
}
} // namespace

void RecentFileList::Load(const SettingsStore& store) {
    m_lstFiles.clear();
    for (int i = 1; i <= kSize; ++i) {
        const auto strFile = store.ReadString(kSection, EntryName(i));
        // Gaps close up: with only File1 and File3 set, the list holds two entries and Save
        // numbers them 1 and 2.
        if (strFile && !strFile->empty()) {
            m_lstFiles.push_back(*strFile);
        }
    }
    m_nPreviewPages = store.GetInt(kPreviewSection, kPreviewEntry, 0);
}

void RecentFileList::Save(SettingsStore& store) const {
    for (size_t i = 0; i < m_lstFiles.size(); ++i) {
        store.WriteString(kSection, EntryName(static_cast<int>(i) + 1), m_lstFiles[i]);
    }
    if (m_nPreviewPages != 0) {
        store.WriteInt(kPreviewSection, kPreviewEntry, m_nPreviewPages);
    }
}

void RecentFileList::Add(const std::string& strPath) {
    if (strPath.empty()) {
        return;
    }
    auto it = std::find_if(m_lstFiles.begin(), m_lstFiles.end(), [&](const std::string& s) {
        return AnsiCompareNoCase(s, strPath) == 0;
    });
    if (it != m_lstFiles.end()) {
        m_lstFiles.erase(it);
    }
    m_lstFiles.insert(m_lstFiles.begin(), strPath);
    // With A, B, C, D held, adding E gives E, A, B, C, while adding c gives c, A, B, D.
    if (m_lstFiles.size() > static_cast<size_t>(kSize)) {
        m_lstFiles.resize(kSize);
    }
}
