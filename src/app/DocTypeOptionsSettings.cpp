/*
 * Copies the bar layout and wrap mode of each kept section between the settings store and its
 * options block, skipping a section without a block. The second layout stays in a map inside this
 * object, so the same object must Load before it Saves: without an entry there, Save writes an
 * empty layout over the stored one.
 */
#include "DocTypeOptionsSettings.h"

#include "docview/DocTypeOptions.h"
#include "platform/SettingsStore.h"

void DocTypeOptionsSettings::Load(const SettingsStore& store, DocTypeOptionsSet& options) {
    for (const std::string& strSection : DocTypeOptionsSet::KeptSections()) {
        DocTypeOptions* pBlock = options.FindSection(strSection);
        if (pBlock == nullptr) {
            continue;
        }
        if (auto layout = store.ReadBinary(strSection, kLayout)) {
            pBlock->m_barState = std::move(*layout);
        }
        if (auto aux = store.ReadBinary(strSection, kLayoutAux)) {
            m_mapAuxLayouts[strSection] = std::move(*aux);
        }
        // A missing wrap entry gives the block's own default, whereas a missing layout leaves the
        // block's layout as it was.
        pBlock->m_nWrap = store.GetInt(strSection, kWrap, pBlock->m_nDefaultWrap);
    }
}

void DocTypeOptionsSettings::Save(SettingsStore& store, DocTypeOptionsSet& options) const {
    for (const std::string& strSection : DocTypeOptionsSet::KeptSections()) {
        DocTypeOptions* pBlock = options.FindSection(strSection);
        if (pBlock == nullptr) {
            continue;
        }
        store.WriteBinary(strSection, kLayout, pBlock->m_barState);
        const auto it = m_mapAuxLayouts.find(strSection);
        store.WriteBinary(strSection, kLayoutAux,
                          it != m_mapAuxLayouts.end() ? it->second : std::vector<unsigned char>{});
        store.WriteInt(strSection, kWrap, pBlock->m_nWrap);
    }
}
