#pragma once

#include "docview/CHelpDialog.h"

#include <map>

class MeasureUnitTable;
class QLineEdit;
class ReportMessages;

// "Page Setup" (dialog 150): the four page margins in the user's unit, for when the system's
// page-setup dialog cannot be used. The fields are twips.
class CMarginsDlg final : public CHelpDialog {
    Q_OBJECT
public:
    static constexpr int IDC_BOTTOM_MARGIN = 1005;
    static constexpr int IDC_LEFT_MARGIN = 1006;
    static constexpr int IDC_RIGHT_MARGIN = 1007;
    static constexpr int IDC_TOP_MARGIN = 1016;
    static constexpr int IDC_MARGINS_GROUP = 1022;
    static constexpr int kMarginsGroupHelp = 1026;
    static constexpr int kMaxMarginTwips = 31680; // 22 inches either way

    CMarginsDlg(int nTop, int nRight, int nLeft, int nBottom, const MeasureUnitTable& units,
                ReportMessages& messages, QWidget* pParent = nullptr);

    const HelpPair* GetHelpIds() const override;
    QLineEdit* Edit(int nId) const { return m_mapEdits.at(nId); }

    // Top, right, left, bottom, each checked before the next; false leaves the dialog open
    // on the field that failed.
    bool UpdateData(bool bSaveAndValidate);
    void accept() override;

    int m_nTopMargin;
    int m_nRightMargin;
    int m_nLeftMargin;
    int m_nBottomMargin;

private:
    const MeasureUnitTable& m_units;
    ReportMessages& m_messages;
    std::map<int, QLineEdit*> m_mapEdits;
};
