/*
 * Builds the page-margin dialog and moves four twip values between its fields and its line edits.
 * The map from control id to edit is the shared link: the constructor fills it, EditExchange looks
 * edits up in it, and UpdateData runs the measurement exchange over it in either direction.
 * Construction loads the edits, OK saves them and closes the dialog only if every field passes,
 * and Cancel saves nothing.
 */
#include "docview/CMarginsDlg.h"

#include "platform/MeasurementExchange.h"
#include "reports/ReportMessages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr const char* kCaption = "Orvane32";
// The one row is for the group box; an edit has no row of its own and gets the group's topic
// through its parent: F1 in edit 1016 climbs to 1022 and finds context 1026.
constexpr HelpPair kHelpIds[] = {{CMarginsDlg::IDC_MARGINS_GROUP, CMarginsDlg::kMarginsGroupHelp},
                                 {0, 0}};

// The exchange over the dialog's edits; messages go to the report message boxes.
class EditExchange final : public MeasurementExchange {
public:
    EditExchange(const std::map<int, QLineEdit*>& edits, ReportMessages& messages, bool bSaving)
        : m_edits(edits), m_messages(messages), m_bSaving(bSaving) {}

    bool IsSaving() const override { return m_bSaving; }
    std::string GetControlText(int nId) const override {
        // at() throws for an id without an edit, so the constructor must have filled the map
        // before an exchange runs.
        return m_edits.at(nId)->text().toStdString();
    }
    void SetControlText(int nId, const std::string& strText) override {
        m_edits.at(nId)->setText(QString::fromStdString(strText));
    }
    void ShowMessage(std::string_view strText, Icon icon) override {
        m_messages.Show(strText, kCaption,
                        icon == Icon::Information ? MessageIcon::Information
                                                  : MessageIcon::Warning);
    }
    // Puts the user back on the field that failed with its text selected, ready to be typed over.
    void FailOn(int nId) override {
        QLineEdit* pEdit = m_edits.at(nId);
        pEdit->setFocus(Qt::OtherFocusReason);
        pEdit->selectAll();
    }

private:
    const std::map<int, QLineEdit*>& m_edits;
    ReportMessages& m_messages;
    bool m_bSaving;
};
} // namespace

// The units and messages are kept as references and must outlive the dialog.
CMarginsDlg::CMarginsDlg(int nTop, int nRight, int nLeft, int nBottom,
                         const MeasureUnitTable& units, ReportMessages& messages, QWidget* pParent)
    : CHelpDialog(pParent), m_nTopMargin(nTop), m_nRightMargin(nRight), m_nLeftMargin(nLeft),
      m_nBottomMargin(nBottom), m_units(units), m_messages(messages) {
    setObjectName("CMarginsDlg");
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* pGroup = new QGroupBox(QStringLiteral("Page Margins"), this);
    SetControlId(pGroup, IDC_MARGINS_GROUP);
    auto* pGrid = new QGridLayout(pGroup);
    const std::pair<int, const char*> fields[] = {{IDC_TOP_MARGIN, "&Top:"},
                                                  {IDC_BOTTOM_MARGIN, "&Bottom:"},
                                                  {IDC_LEFT_MARGIN, "&Left:"},
                                                  {IDC_RIGHT_MARGIN, "&Right:"}};
    int nRow = 0;
    for (const auto& [nId, szLabel] : fields) {
        auto* pEdit = new QLineEdit(pGroup);
        pEdit->setObjectName(QStringLiteral("edit%1").arg(nId));
        SetControlId(pEdit, nId);
        auto* pLabel = new QLabel(QString::fromLatin1(szLabel), pGroup);
        pLabel->setBuddy(pEdit);
        pGrid->addWidget(pLabel, nRow, 0);
        pGrid->addWidget(pEdit, nRow, 1);
        m_mapEdits[nId] = pEdit;
        ++nRow;
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CMarginsDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CMarginsDlg::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);
    pLayout->addWidget(pButtons);
    // Comes last, since loading writes into the edits made above.
    UpdateData(false);
}

const HelpPair* CMarginsDlg::GetHelpIds() const {
    return kHelpIds;
}

bool CMarginsDlg::UpdateData(bool bSaveAndValidate) {
    EditExchange dx(m_mapEdits, m_messages, bSaveAndValidate);
    // This order decides which bad field is reported first; it differs from the order on screen,
    // which is top, bottom, left, right.
    const std::pair<int, int*> fields[] = {{IDC_TOP_MARGIN, &m_nTopMargin},
                                           {IDC_RIGHT_MARGIN, &m_nRightMargin},
                                           {IDC_LEFT_MARGIN, &m_nLeftMargin},
                                           {IDC_BOTTOM_MARGIN, &m_nBottomMargin}};
    for (const auto& [nId, pField] : fields) {
        // The range check reads the field after the exchange and is skipped when the exchange
        // fails, so one bad entry stops the loop at once.
        if (!DDX_Measurement(dx, m_units, nId, *pField) ||
            !DDV_MeasurementRange(dx, m_units, nId, *pField, -kMaxMarginTwips, kMaxMarginTwips)) {
            return false;
        }
    }
    return true;
}

void CMarginsDlg::accept() {
    if (UpdateData(true)) {
        CHelpDialog::accept();
    }
}
