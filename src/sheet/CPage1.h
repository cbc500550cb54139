#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sheet/CReportPage.h"
#include "sheet/MineralRangeCut.h"

class MineralIndex;
class UserMessages;
struct AppSettings;
class IndexEntry;

// The Minerals page: the index names, filtered and cut into ranges of a settable size;
// the name in its edit is what OK shows.
class CPage1 final : public CReportPage {
    Q_OBJECT

public:
    // How long typing in the pattern pauses before the list follows it.
    static constexpr int kPatternPauseMs = 300;
    static constexpr int kActivationCode = 0;
    static constexpr int kMinItemsShown = 20;
    static constexpr int kMaxItemsShown = 10000;
    // Counts typed in are raised to this, not to the validation minimum.
    static constexpr int kMinItemsStored = 25;
    static constexpr int kMaxText = 256;
    static constexpr const char* kNothingMatching = "Nothing matching pattern";

    struct MineralRange {
        const IndexEntry* m_pFirst = nullptr; // null only for "Nothing matching pattern"
        const IndexEntry* m_pLast = nullptr;
    };

    CPage1(int& nActiveReportPage, MineralIndex& index, AppSettings& settings,
           std::function<void()> reloadIndex, UserMessages& messages);
    ~CPage1() override;

    bool OnKillActive() override;

    // Values kept across showings (Windows-1252).
    std::string m_strPattern = "*";
    int m_nItemsShown = 500;
    std::string m_strMineral;

    const std::vector<MineralRange>& Ranges() const { return m_lstRanges; }

    void FillMineralList();
    void FreeRanges() { m_lstRanges.clear(); }

protected:
    void CreateControls(QWidget* pHost) override;
    void OnInitDialog() override;
    void ReleaseControls() override;

private:
    struct Controls;

    // The check boxes and the pattern as they are now.
    MineralFilter FilterFromControls() const;
    std::string PatternFromEdit() const;
    bool ExchangeFromControls();

    void OnSelchangeMineralList();
    void OnDblclkMineralList();
    void OnSelchangeRange(int nIndex);
    void OnShowVarieties();
    void OnShowSynonyms();
    void OnKillfocusItemsShown();

    MineralIndex& m_index;
    AppSettings& m_settings;
    std::function<void()> m_reloadIndex;
    UserMessages& m_messages;
    std::vector<MineralRange> m_lstRanges;
    std::unique_ptr<Controls> m_pControls;
};
