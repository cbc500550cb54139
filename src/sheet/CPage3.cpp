/*
 * Builds a property search from conditions the user adds one by one, runs it and lists the
 * minerals found. The conditions live in m_query; Rows derives the parameter rows from it, and
 * changes go through AddSearchItem, EditRow or RemoveRow and then FillParameters. Search runs
 * m_query against the property table, which LoadTable reads when it is first needed, and stores
 * names, scores and a summary that outlive the controls. The chosen result ends up in
 * m_strMineral, and a double-click on it also ends the sheet with OK.
 */
#include "sheet/CPage3.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <set>

#include "database/PropertySearch.h"
#include "docview/AnsiQString.h"
#include "resourceids/ResourceIds.h"
#include "sheet/BuddyLabel.h"
#include "sheet/COrvane32Sheet.h"
#include "sheet/ControlIds.h"
#include "sheet/DialogRunner.h"
#include "sheet/ElementPickerDialog.h"
#include "sheet/RangeEditorDialog.h"
#include "sheet/SheetPictures.h"
#include "sheet/TermListDialog.h"
#include "sheet/UserMessages.h"

namespace {

struct ItemLook {
    const char* m_pszLabel;
    const char* m_pszMark;
    QRgb m_nColour;
};

// The position is the item number: the list row goes straight to AddSearchItem, and EditTerms
// looks up its title by item. The order therefore has to match the CPage3 item constants.
constexpr ItemLook s_aItems[CPage3::kItemCount] = {
    {"Elements", "Fe", 0x2f6db5},         {"Crystal System", "\xE2\x97\x87", 0x6a4fb0},
    {"Hardness", "H", 0xa05a2c},          {"Specific Gravity", "SG", 0x3d8b5a},
    {"Streak", "\xE2\x80\x94", 0x777777}, {"Lustre", "\xE2\x9C\xA6", 0xc08a10},
    {"Colour", "\xE2\x97\x8F", 0xc0392b},
};

// Meaningful for Streak, Lustre and Colour alone; another item number would also give Colour, so
// AddSearchItem calls it for just those three.
TermKind TermKindOfItem(int nItem) {
    return nItem == CPage3::Streak   ? TermKind::Streak
           : nItem == CPage3::Lustre ? TermKind::Lustre
                                     : TermKind::Colour;
}

int ItemOfTermKind(TermKind kind) {
    return kind == TermKind::Streak   ? CPage3::Streak
           : kind == TermKind::Lustre ? CPage3::Lustre
                                      : CPage3::Colour;
}

// Keys a list handles itself: Enter adds or edits instead of pressing OK, Delete removes.
class ListKeys final : public QObject {
public:
    // onEnter is called without a test and has to be set; onDelete may be empty, and Delete then
    // takes its normal way.
    ListKeys(QObject* pParent, std::function<void()> onEnter, std::function<void()> onDelete)
        : QObject(pParent), m_onEnter(std::move(onEnter)), m_onDelete(std::move(onDelete)) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
            // Returning true swallows the key press, so Enter does not travel on to the dialog's
            // default button. Enter on the numeric keypad has its own key code, hence both tests.
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
            if (nKey == Qt::Key_Delete && m_onDelete) {
                m_onDelete();
                return true;
            }
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::function<void()> m_onEnter;
    std::function<void()> m_onDelete;
};

} // namespace

struct CPage3::Controls {
    QListWidget* pItems = nullptr;
    QTreeWidget* pParameters = nullptr;
    QPushButton* pSearch = nullptr;
    QCheckBox* pSimilar = nullptr;
    QListWidget* pResults = nullptr;
    QLabel* pSummary = nullptr;
};

CPage3::CPage3(int& nActiveReportPage, UserMessages& messages, DialogRunner& runner)
    : CReportPage(QStringLiteral("Search"), kActivationCode, nActiveReportPage),
      m_messages(messages), m_runner(runner) {}

CPage3::~CPage3() = default;

void CPage3::CreateControls(QWidget* pHost) {
    m_pControls = std::make_unique<Controls>();
    Controls& c = *m_pControls;

    c.pItems = new QListWidget(pHost);
    SetControlId(c.pItems, IDC_SEARCH_ITEMS);
    c.pItems->setViewMode(QListView::IconMode);
    c.pItems->setIconSize(QSize(32, 32));
    c.pItems->setMovement(QListView::Static);
    c.pItems->setResizeMode(QListView::Adjust);
    c.pItems->setGridSize(QSize(84, 70));
    c.pItems->setMinimumHeight(150);
    c.pItems->setWordWrap(true);
    for (const ItemLook& look : s_aItems) {
        new QListWidgetItem(
            SearchItemIcon(QString::fromUtf8(look.m_pszMark), QColor(look.m_nColour)),
            QString::fromLatin1(look.m_pszLabel), c.pItems);
    }
    c.pItems->setCurrentRow(0);

    c.pParameters = new QTreeWidget(pHost);
    SetControlId(c.pParameters, IDC_SEARCH_PARAMETERS);
    c.pParameters->setRootIsDecorated(false);
    c.pParameters->setHeaderLabels({QStringLiteral("Condition")});
    c.pParameters->header()->setStretchLastSection(true);

    c.pSearch = new QPushButton(QStringLiteral("&Search...."), pHost);
    SetControlId(c.pSearch, IDC_SEARCH_BUTTON);
    c.pSearch->setAutoDefault(false);

    c.pSimilar = new QCheckBox(QStringLiteral("Find si&milar species (identification)"), pHost);

    c.pResults = new QListWidget(pHost);
    SetControlId(c.pResults, IDC_SEARCH_RESULTS);
    c.pSummary = new QLabel(pHost);
    c.pSummary->setWordWrap(true);

    auto* pItemsLabel = BuddyLabel("Choose Search &Items:", c.pItems, pHost);
    auto* pParametersLabel = BuddyLabel("Current Search &Parameters:", c.pParameters, pHost);
    auto* pLayout = new QGridLayout(pHost);
    pLayout->addWidget(pItemsLabel, 0, 0);
    pLayout->addWidget(c.pItems, 1, 0);
    pLayout->addWidget(pParametersLabel, 2, 0);
    pLayout->addWidget(c.pParameters, 3, 0);
    auto* pButtons = new QHBoxLayout();
    pButtons->addWidget(c.pSearch);
    pButtons->addWidget(c.pSimilar);
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons, 4, 0);
    pLayout->addWidget(BuddyLabel("&Results:", c.pResults, pHost), 0, 1);
    pLayout->addWidget(c.pResults, 1, 1, 3, 1);
    pLayout->addWidget(c.pSummary, 4, 1);
    pLayout->setColumnStretch(0, 3);
    pLayout->setColumnStretch(1, 2);
    pLayout->setRowStretch(1, 1);
    pLayout->setRowStretch(3, 1);

    connect(c.pItems, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* pItem) { AddSearchItem(m_pControls->pItems->row(pItem)); });
    // No Delete handler here, because the items are a fixed choice. With no current row, Enter
    // passes -1, which no case of AddSearchItem takes.
    c.pItems->installEventFilter(new ListKeys(
        c.pItems, [this] { AddSearchItem(m_pControls->pItems->currentRow()); }, nullptr));
    // Turns the current row of the view into a Row of the query. It rebuilds Rows on each call, so
    // the answer fits the list only while both follow the same order; an empty list has row -1 and
    // gives nullopt.
    const auto currentRow = [this]() -> std::optional<Row> {
        const int nRow = m_pControls->pParameters->currentIndex().row();
        const std::vector<Row> rows = Rows();
        if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size()) {
            return std::nullopt;
        }
        return rows[static_cast<size_t>(nRow)];
    };
    c.pParameters->installEventFilter(new ListKeys(
        c.pParameters,
        [this, currentRow] {
            if (const std::optional<Row> row = currentRow()) {
                EditRow(*row);
            }
        },
        [this, currentRow] {
            if (const std::optional<Row> row = currentRow()) {
                RemoveRow(*row);
            }
        }));
    connect(c.pParameters, &QTreeWidget::itemDoubleClicked, this, [this, currentRow] {
        if (const std::optional<Row> row = currentRow()) {
            EditRow(*row);
        }
    });
    connect(c.pSearch, &QPushButton::clicked, this, &CPage3::Search);
    connect(c.pSimilar, &QCheckBox::toggled, this,
            [this](bool bChecked) { m_query.m_bSimilar = bChecked; });
    connect(c.pResults, &QListWidget::itemSelectionChanged, this, &CPage3::OnResultChosen);
    connect(c.pResults, &QListWidget::itemDoubleClicked, this, &CPage3::OnResultDoubleClicked);
}

void CPage3::ReleaseControls() {
    m_pControls.reset();
}

void CPage3::OnInitDialog() {
    m_pControls->pSimilar->setChecked(m_query.m_bSimilar);
    FillParameters();
    FillResults();
}

// Takes the current selection so that m_strMineral is up to date, and returns true since there is
// nothing here to refuse.
bool CPage3::OnKillActive() {
    OnResultChosen();
    return true;
}

// Succeeds at once after the first good load. A failure is reported and not remembered, so the
// next call tries again, and callers have to stop on false.
bool CPage3::LoadTable() {
    if (m_bTableLoaded) {
        return true;
    }
    std::string error;
    if (!m_table.Load(".", error)) {
        m_messages.Show(Host(),
                        QStringLiteral("The search needs the property table of the database: %1.")
                            .arg(QString::fromStdString(error)),
                        QString::fromLatin1(kAppMessageCaption), QMessageBox::Warning);
        return false;
    }
    m_bTableLoaded = true;
    return true;
}

// The one place that fixes the row order: elements, systems, hardness, gravity, then terms.
// m_nIndex points into the list the row comes from and is 0 for the three single conditions. Two
// element conditions, a hardness range and one streak condition give Elements 0, Elements 1,
// Hardness 0, Streak 0. The indexes can go stale as soon as m_query changes, so rows are fetched
// anew and not kept.
std::vector<CPage3::Row> CPage3::Rows() const {
    std::vector<Row> rows;
    for (size_t i = 0; i < m_query.m_lstElements.size(); ++i) {
        rows.push_back(Row{Elements, i});
    }
    if (!m_query.m_lstSystems.empty()) {
        rows.push_back(Row{System, 0});
    }
    if (m_query.m_hardness) {
        rows.push_back(Row{Hardness, 0});
    }
    if (m_query.m_gravity) {
        rows.push_back(Row{Gravity, 0});
    }
    for (size_t i = 0; i < m_query.m_lstTerms.size(); ++i) {
        rows.push_back(Row{ItemOfTermKind(m_query.m_lstTerms[i].m_nKind), i});
    }
    return rows;
}

void CPage3::FillParameters() {
    if (!m_pControls) {
        return;
    }
    QTreeWidget* pList = m_pControls->pParameters;
    pList->clear();
    for (const Row& row : Rows()) {
        std::string text;
        switch (row.m_nItem) {
        case Elements:
            text = DescribeCondition(m_query.m_lstElements[row.m_nIndex]);
            break;
        case System:
            text = DescribeSystems(m_query.m_lstSystems);
            break;
        case Hardness:
            text = DescribeRange("Hardness", *m_query.m_hardness);
            break;
        case Gravity:
            text = DescribeRange("Specific gravity", *m_query.m_gravity);
            break;
        default:
            text = DescribeTerms(m_query.m_lstTerms[row.m_nIndex]);
            break;
        }
        new QTreeWidgetItem(pList, {AnsiToQString(text)});
    }
    if (pList->topLevelItemCount() > 0) {
        pList->setCurrentItem(pList->topLevelItem(pList->topLevelItemCount() - 1));
    }
    m_pControls->pSearch->setEnabled(!m_query.IsEmpty());
}

void CPage3::FillResults() {
    Controls& c = *m_pControls;
    c.pResults->clear();
    for (size_t i = 0; i < m_lstResults.size(); ++i) {
        auto* pItem = new QListWidgetItem(c.pResults);
        const QString strName = AnsiToQString(m_lstResults[i]);
        // The plain name is kept beside the shown text, because the text may carry a score such as
        // 87%; selection reads the name from here.
        pItem->setData(Qt::UserRole, strName);
        // A similar search: the score beside each name, best first.
        pItem->setText(i < m_lstScores.size()
                           ? QStringLiteral("%1  (%2%)").arg(strName).arg(m_lstScores[i])
                           : strName);
    }
    c.pSummary->setText(m_strSummary);
    // Selects the first result whose name equals m_strMineral, so a choice made earlier returns
    // when the page is shown again. setCurrentRow leads to OnResultChosen, which stores the same
    // name.
    for (int i = 0; i < c.pResults->count(); ++i) {
        if (QStringToAnsi(c.pResults->item(i)->data(Qt::UserRole).toString()) == m_strMineral) {
            c.pResults->setCurrentRow(i);
            break;
        }
    }
}

// Element conditions pile up, one new entry per accepted dialog; the other items each have one
// place in the query and are opened with the present value. The rows are refilled only when an
// editor reports a change.
void CPage3::AddSearchItem(int nItem) {
    bool bChanged = false;
    switch (nItem) {
    case Elements: {
        ElementCondition condition;
        bChanged = EditElements(condition);
        if (bChanged) {
            m_query.m_lstElements.push_back(condition);
        }
        break;
    }
    case System:
        bChanged = EditSystems();
        break;
    case Hardness:
        bChanged = EditRange(QStringLiteral("Hardness (Mohs)"), m_query.m_hardness);
        break;
    case Gravity:
        bChanged = EditRange(QStringLiteral("Specific Gravity"), m_query.m_gravity);
        break;
    case Streak:
    case Lustre:
    case Colour:
        bChanged = EditTerms(TermKindOfItem(nItem));
        break;
    default:
        break;
    }
    if (bChanged) {
        FillParameters();
    }
}

void CPage3::EditRow(const Row& row) {
    // Edited in place by index; sending it through AddSearchItem would add a second element
    // condition. For the other items, adding and editing are the same step.
    if (row.m_nItem == Elements) {
        if (EditElements(m_query.m_lstElements[row.m_nIndex])) {
            FillParameters();
        }
        return;
    }
    AddSearchItem(row.m_nItem);
}

// The row has to come from the present query, since an element or term index is passed straight to
// erase. The default case covers the three term items.
void CPage3::RemoveRow(const Row& row) {
    switch (row.m_nItem) {
    case Elements:
        m_query.m_lstElements.erase(m_query.m_lstElements.begin() +
                                    static_cast<std::ptrdiff_t>(row.m_nIndex));
        break;
    case System:
        m_query.m_lstSystems.clear();
        break;
    case Hardness:
        m_query.m_hardness.reset();
        break;
    case Gravity:
        m_query.m_gravity.reset();
        break;
    default:
        m_query.m_lstTerms.erase(m_query.m_lstTerms.begin() +
                                 static_cast<std::ptrdiff_t>(row.m_nIndex));
        break;
    }
    FillParameters();
}

int CPage3::RunEditor(QDialog& dialog) {
    const int nResult = m_runner.Run(dialog);
    // Without a window manager nothing hands the activation back to the sheet, and its
    // access keys would stop working.
    if (QWidget* pSheet = Host()->window(); pSheet->isVisible()) {
        pSheet->activateWindow();
    }
    return nResult;
}

// condition changes only on an accepted dialog with at least one element, so AddSearchItem can
// pass a blank one and EditRow a stored one; false leaves it as it was.
bool CPage3::EditElements(ElementCondition& condition) {
    ElementPickerDialog dialog(condition, Host());
    if (RunEditor(dialog) != QDialog::Accepted || dialog.Condition().m_elements.IsEmpty()) {
        return false;
    }
    condition = dialog.Condition();
    return true;
}

// An unset range opens the dialog with a default PropertyRange. Accepting a range that is not
// known counts as no change, so a condition is removed through RemoveRow and not by emptying it
// here.
bool CPage3::EditRange(const QString& strTitle, std::optional<PropertyRange>& range) {
    RangeEditorDialog dialog(strTitle, range.value_or(PropertyRange()), Host());
    if (RunEditor(dialog) != QDialog::Accepted || !dialog.Range().m_bKnown) {
        return false;
    }
    range = dialog.Range();
    return true;
}

bool CPage3::EditSystems() {
    QStringList lstChoices;
    QStringList lstChecked;
    // Starts at 1, which leaves value 0 out of the choices.
    for (int i = 1; i < kCrystalSystemCount; ++i) {
        const auto system = static_cast<CrystalSystem>(i);
        const QString strName = QString::fromLatin1(
            CrystalSystemName(system).data(), static_cast<int>(CrystalSystemName(system).size()));
        lstChoices.append(strName);
        if (std::find(m_query.m_lstSystems.begin(), m_query.m_lstSystems.end(), system) !=
            m_query.m_lstSystems.end()) {
            lstChecked.append(strName);
        }
    }
    TermListDialog dialog(QStringLiteral("Crystal System"), lstChoices, lstChecked, Host());
    if (RunEditor(dialog) != QDialog::Accepted || dialog.Checked().isEmpty()) {
        return false;
    }
    // Cleared only now, after the dialog was accepted with something ticked. The names are parsed
    // back into enum values, and one that does not parse is left out.
    m_query.m_lstSystems.clear();
    for (const QString& strName : dialog.Checked()) {
        CrystalSystem system = CrystalSystem::Unknown;
        if (ParseCrystalSystem(strName.toStdString(), system)) {
            m_query.m_lstSystems.push_back(system);
        }
    }
    return true;
}

bool CPage3::EditTerms(TermKind kind) {
    if (!LoadTable()) {
        return false;
    }
    // The terms the database uses for this property, and the words inside them, so that
    // "black" can be asked for as well as "greenish black".
    std::set<std::string> terms;
    for (const PropertyTerm& term : m_table.Terms()) {
        if (term.m_nKind != kind) {
            continue;
        }
        // The set drops duplicates, as several terms can share a word, and sorts the choices by
        // byte value.
        terms.insert(term.m_strText);
        if (term.m_strText.find_first_of(" -") == std::string::npos) {
            continue;
        }
        // For "greenish black" the first separator is at 8, which adds "greenish"; start becomes
        // 9, no further separator is found, so end is the size 14 and "black" is added; start is
        // then 15 and the loop ends. Words of one or two characters and the gaps between
        // neighbouring separators are skipped.
        for (size_t start = 0; start < term.m_strText.size();) {
            const size_t end =
                std::min(term.m_strText.find_first_of(" -", start), term.m_strText.size());
            if (end - start > 2) {
                terms.insert(term.m_strText.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    // The query keeps at most one condition for each kind, so its terms are the ones to tick
    // beforehand. found stays usable across the dialog as long as m_lstTerms is not changed
    // meanwhile.
    auto found = std::find_if(m_query.m_lstTerms.begin(), m_query.m_lstTerms.end(),
                              [kind](const TermCondition& c) { return c.m_nKind == kind; });
    QStringList lstChoices;
    for (const std::string& term : terms) {
        lstChoices.append(AnsiToQString(term));
    }
    QStringList lstChecked;
    if (found != m_query.m_lstTerms.end()) {
        for (const std::string& term : found->m_lstTerms) {
            lstChecked.append(AnsiToQString(term));
        }
    }
    TermListDialog dialog(QString::fromLatin1(s_aItems[ItemOfTermKind(kind)].m_pszLabel),
                          lstChoices, lstChecked, Host());
    if (RunEditor(dialog) != QDialog::Accepted || dialog.Checked().isEmpty()) {
        return false;
    }
    // The new condition replaces the old one whole, so terms unticked in the dialog are gone.
    TermCondition condition{kind, {}};
    for (const QString& strTerm : dialog.Checked()) {
        condition.m_lstTerms.push_back(QStringToAnsi(strTerm));
    }
    if (found != m_query.m_lstTerms.end()) {
        *found = condition;
    } else {
        m_query.m_lstTerms.push_back(condition);
    }
    return true;
}

void CPage3::Search() {
    if (m_query.IsEmpty() || !LoadTable()) {
        return;
    }
    const PropertySearchResult result = SearchProperties(m_table, m_query);
    m_lstResults.clear();
    m_lstScores.clear();
    for (const SearchHit& hit : result.m_lstHits) {
        m_lstResults.push_back(m_table.Records()[hit.m_nRecord].m_strName);
        if (m_query.m_bSimilar) {
            m_lstScores.push_back(hit.m_nScore);
        }
    }
    m_strSummary = AnsiToQString(DescribeSearchResult(result));
    // The earlier choice belongs to the old results; clearing it keeps FillResults from selecting
    // that name again in the new list.
    m_strMineral.clear();
    if (m_pControls) {
        FillResults();
    }
}

void CPage3::OnResultChosen() {
    if (!m_pControls) {
        return;
    }
    const QListWidgetItem* pItem = m_pControls->pResults->currentItem();
    // With nothing selected the earlier name stays, so leaving the page without a selection does
    // not lose it.
    if (pItem != nullptr && pItem->isSelected()) {
        m_strMineral = QStringToAnsi(pItem->data(Qt::UserRole).toString());
    }
}

void CPage3::OnResultDoubleClicked() {
    OnResultChosen();
    if (!m_strMineral.empty()) {
        Sheet()->EndWithOk();
    }
}
