#pragma once

#include <memory>
#include <string>

#include "sheet/CReportPage.h"

class QModelIndex;
class UserMessages;

// The Localities page: the locality search text handed to OK, and a tree browser over the
// locality index.
class CPage2 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 1;
    static constexpr int kMaxSearchText = 255;
    static constexpr int kMaxNamePart = 249;

    CPage2(int& nActiveReportPage, UserMessages& messages);
    ~CPage2() override;

    bool OnKillActive() override;

    // Kept across showings (Windows-1252).
    std::string m_strSearchText;

    // Rebuilds the tree from "global.loc" in the current folder.
    void OnBuildList();
    // A double-click on a place: its locality report, as F3 would show it for its full name.
    void OnDblclkPlace(const QModelIndex& index);
    // The place's parts from itself up to the top level, as the search matches them.
    QString FullPlaceName(const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void CreateControls(QWidget* pHost) override;
    void OnInitDialog() override;
    void ReleaseControls() override;

private:
    struct Controls;

    UserMessages& m_messages;
    std::unique_ptr<Controls> m_pControls;
};
