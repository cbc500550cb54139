/*
 * Lets the user pick a mineral name from an index filtered by a pattern and two check boxes and
 * cut into ranges. FillMineralList walks the index, keeps the ends of each range in m_lstRanges,
 * fills the combo with range labels and the list with the first range's names. The check boxes,
 * the pattern, its timer and the item count lead back to it, while choosing a range refills just
 * the list. A chosen name goes into m_strMineral, which outlives the controls. CreateControls must
 * run before OnInitDialog.
 */
#include "sheet/CPage1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "database/MineralIndex.h"
#include "database/Wildcard.h"
#include "docview/AnsiQString.h"
#include "docview/ScopedWaitCursor.h"
#include "platform/AppSettings.h"
#include "resourceids/ResourceIds.h"
#include "sheet/BuddyLabel.h"
#include "sheet/COrvane32Sheet.h"
#include "sheet/ControlIds.h"
#include "sheet/DataExchange.h"
#include "sheet/EnterKeepingEdit.h"

// Plain pointers to widgets that their Qt parents own and delete; the struct itself frees nothing.
// It exists from CreateControls to ReleaseControls, so a null m_pControls means the page has no
// controls.
struct CPage1::Controls {
    QComboBox* pRange = nullptr;
    QListWidget* pList = nullptr;
    QLineEdit* pName = nullptr;
    QCheckBox* pShowVars = nullptr;
    QCheckBox* pShowSyns = nullptr;
    EnterKeepingEdit* pPattern = nullptr;
    EnterKeepingEdit* pItemsShown = nullptr;
    // The pattern filters once typing pauses, besides when the edit is left.
    QTimer* pPatternPause = nullptr;
};

namespace {

template <typename T> T* Make(QWidget* pParent, int nId) {
    auto* pControl = new T(pParent);
    SetControlId(pControl, nId);
    return pControl;
}

} // namespace

CPage1::CPage1(int& nActiveReportPage, MineralIndex& index, AppSettings& settings,
               std::function<void()> reloadIndex, UserMessages& messages)
    : CReportPage(QStringLiteral("Minerals"), kActivationCode, nActiveReportPage), m_index(index),
      m_settings(settings), m_reloadIndex(std::move(reloadIndex)), m_messages(messages) {}

CPage1::~CPage1() = default;

void CPage1::CreateControls(QWidget* pHost) {
    m_pControls = std::make_unique<Controls>();
    Controls& c = *m_pControls;

    c.pRange = Make<QComboBox>(pHost, IDC_RANGE);
    c.pList = Make<QListWidget>(pHost, IDC_MINERAL_LIST);
    c.pList->setSelectionMode(QAbstractItemView::SingleSelection);
    c.pList->setUniformItemSizes(true);
    c.pName = Make<QLineEdit>(pHost, IDC_MINERAL_NAME);
    c.pName->setMaxLength(kMaxText);

    auto* pListOptions = new QGroupBox(QStringLiteral("List Options"), pHost);
    c.pShowVars = Make<QCheckBox>(pListOptions, IDC_SHOW_VARIETIES);
    c.pShowVars->setText(QStringLiteral("Show &Varieties, Mixtures, Discredited, etc."));
    c.pShowSyns = Make<QCheckBox>(pListOptions, IDC_SHOW_SYNONYMS);
    c.pShowSyns->setText(QStringLiteral("Show &Synonyms"));
    c.pPattern = Make<EnterKeepingEdit>(pListOptions, IDC_PATTERN);
    c.pPattern->setMaxLength(kMaxText);
    c.pItemsShown = Make<EnterKeepingEdit>(pListOptions, IDC_ITEMS_SHOWN);
    // The validator lets digits or an empty edit through and knows no range; the limits are
    // checked by ExchangeInt when the value is read.
    c.pItemsShown->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), c.pItemsShown));
    auto* pOptionsLayout = new QVBoxLayout(pListOptions);
    pOptionsLayout->addWidget(c.pShowVars);
    pOptionsLayout->addWidget(c.pShowSyns);
    pOptionsLayout->addWidget(
        BuddyLabel("&Only show entries matching this pattern:", c.pPattern, pListOptions));
    pOptionsLayout->addWidget(c.pPattern);
    pOptionsLayout->addWidget(
        BuddyLabel("&Number of items shown in mineral list:", c.pItemsShown, pListOptions));
    pOptionsLayout->addWidget(c.pItemsShown);
    pOptionsLayout->addStretch(1);

    // Shown as the template has them; nothing reads or changes them.
    auto* pLocalityOptions = new QGroupBox(QStringLiteral("Locality Options"), pHost);
    auto* pShowLocalities = Make<QCheckBox>(pLocalityOptions, IDC_SHOW_LOCALITIES_IN_REPORT);
    pShowLocalities->setText(QStringLiteral("Show localities in re&port."));
    pShowLocalities->setEnabled(false);
    auto* pOrder = Make<QComboBox>(pLocalityOptions, IDC_LOCALITY_ORDER);
    pOrder->setEditable(true);
    pOrder->addItems({QStringLiteral("Alphabetical Order"), QStringLiteral("UK First"),
                      QStringLiteral("USA First")});
    // Nothing selects an item, so the edit part stays empty.
    pOrder->setCurrentIndex(-1);
    pOrder->setEnabled(false);
    auto* pLocalityLayout = new QVBoxLayout(pLocalityOptions);
    pLocalityLayout->addWidget(pShowLocalities);
    pLocalityLayout->addWidget(pOrder);

    auto* pLayout = new QGridLayout(pHost);
    pLayout->addWidget(BuddyLabel("Select &which range to show in list below:", c.pRange, pHost), 0,
                       0);
    pLayout->addWidget(c.pRange, 1, 0);
    pLayout->addWidget(BuddyLabel("You can select a mineral from this &list:", c.pList, pHost), 2,
                       0);
    pLayout->addWidget(c.pList, 3, 0, 2, 1);
    pLayout->addWidget(BuddyLabel("Show &information on this mineral::", c.pName, pHost), 5, 0);
    pLayout->addWidget(c.pName, 6, 0);
    pLayout->addWidget(pListOptions, 0, 1, 4, 1);
    pLayout->addWidget(pLocalityOptions, 4, 1, 3, 1);
    pLayout->setRowStretch(3, 1);
    pLayout->setColumnStretch(0, 3);
    pLayout->setColumnStretch(1, 2);

    connect(c.pList, &QListWidget::itemSelectionChanged, this, &CPage1::OnSelchangeMineralList);
    connect(c.pList, &QListWidget::itemDoubleClicked, this, &CPage1::OnDblclkMineralList);
    connect(c.pRange, &QComboBox::activated, this, &CPage1::OnSelchangeRange);
    connect(c.pShowVars, &QCheckBox::clicked, this, &CPage1::OnShowVarieties);
    connect(c.pShowSyns, &QCheckBox::clicked, this, &CPage1::OnShowSynonyms);
    connect(c.pPattern, &EnterKeepingEdit::focusLost, this, &CPage1::FillMineralList);
    c.pPatternPause = new QTimer(pHost);
    c.pPatternPause->setSingleShot(true);
    c.pPatternPause->setInterval(kPatternPauseMs);
    // Each edit restarts the single-shot timer: keys at 0, 200 and 350 ms give one fill at 650 ms.
    // textEdited is not sent for setText, so OnInitDialog does not start the timer.
    connect(c.pPattern, &QLineEdit::textEdited, c.pPatternPause, qOverload<>(&QTimer::start));
    connect(c.pPatternPause, &QTimer::timeout, this, &CPage1::FillMineralList);
    connect(c.pItemsShown, &EnterKeepingEdit::focusLost, this, &CPage1::OnKillfocusItemsShown);
    // Enter stays in these edits and does what leaving them does.
    connect(c.pPattern, &EnterKeepingEdit::enterPressed, this, &CPage1::FillMineralList);
    connect(c.pItemsShown, &EnterKeepingEdit::enterPressed, this, &CPage1::OnKillfocusItemsShown);
}

void CPage1::ReleaseControls() {
    m_pControls.reset();
}

void CPage1::OnInitDialog() {
    Controls& c = *m_pControls;
    c.pPattern->setText(AnsiToQString(m_strPattern));
    c.pName->setText(AnsiToQString(m_strMineral));

    c.pShowSyns->setChecked(m_settings.m_bShowSyns != 0);
    c.pShowVars->setChecked(m_settings.m_bShowVars != 0);
    // A stored count outside 20 to 10000 is pulled in before use, so 5 becomes 20; the setting
    // itself stays as it was.
    m_nItemsShown = std::clamp(m_settings.m_nMinsPerList, kMinItemsShown, kMaxItemsShown);
    c.pItemsShown->setText(QString::number(m_nItemsShown));

    // Has to come last, since the filter is read from the edit and check boxes set above and the
    // cut uses m_nItemsShown.
    FillMineralList();
}

// Copies the edits into the kept members, with the count in the middle: if ExchangeInt refuses it,
// the pattern is already stored but m_strMineral keeps its earlier value.
bool CPage1::ExchangeFromControls() {
    Controls& c = *m_pControls;
    m_strPattern = QStringToAnsi(c.pPattern->text());
    if (!ExchangeInt(c.pItemsShown, m_nItemsShown, kMinItemsShown, kMaxItemsShown, m_messages,
                     Host())) {
        return false;
    }
    m_strMineral = QStringToAnsi(c.pName->text());
    return true;
}

bool CPage1::OnKillActive() {
    return ExchangeFromControls();
}

// An empty edit counts as "*"; other text is cut to 255 characters, converted to ANSI and passed
// through CollapseStars. The edit itself is not changed.
std::string CPage1::PatternFromEdit() const {
    const QString strText = m_pControls->pPattern->text().left(kMaxText - 1);
    return strText.isEmpty() ? std::string(1, '*') : CollapseStars(QStringToAnsi(strText));
}

MineralFilter CPage1::FilterFromControls() const {
    MineralFilter filter;
    filter.m_bShowVars = m_pControls->pShowVars->isChecked();
    filter.m_bShowSyns = m_pControls->pShowSyns->isChecked();
    filter.m_strPattern = PatternFromEdit();
    return filter;
}

void CPage1::FillMineralList() {
    if (!m_pControls) {
        return;
    }
    Controls& c = *m_pControls;
    // The ranges are plain pointers to index entries, so they go before a reload can touch the
    // index. The loop below also needs m_lstRanges empty to recognise its first cut.
    FreeRanges();

    const IndexEntry* pEntry = m_index.GetFirst();
    ScopedWaitCursor wait;
    // An index with no entries is loaded once through the callback; if it is still empty, the loop
    // is skipped and the placeholder row is shown.
    if (pEntry == nullptr && m_reloadIndex) {
        m_reloadIndex();
        pEntry = m_index.GetFirst();
    }

    // Keeps the widgets' own signals from reaching the handlers while their contents are replaced,
    // so the name in its edit survives a refill.
    const QSignalBlocker blockList(c.pList);
    const QSignalBlocker blockRange(c.pRange);
    c.pList->setUpdatesEnabled(false);
    c.pList->clear();
    const MineralFilter filter = FilterFromControls();

    // Every fill walks the whole index, so the combo can name every range.
    QStringList lstNames;
    QStringList lstRanges;
    while (pEntry != nullptr) {
        // Each cut starts at the m_pNext of the one before. The walk ends when that is null or
        // when a cut comes back empty, which also keeps front() and back() below from meeting an
        // empty list.
        const MineralRangeCut cut = CutMineralRange(pEntry, m_nItemsShown, filter);
        if (cut.m_lstEntries.empty()) {
            break;
        }
        // True for the first cut alone, because push_back comes after it; its names go into the
        // list, matching the combo's index 0 set at the end.
        if (m_lstRanges.empty()) {
            for (const IndexEntry* pListed : cut.m_lstEntries) {
                lstNames.append(AnsiToQString(pListed->GetName()));
            }
        }
        const MineralRange range{cut.m_lstEntries.front(), cut.m_lstEntries.back()};
        m_lstRanges.push_back(range);
        lstRanges.append(AnsiToQString(range.m_pFirst->GetName()) + QStringLiteral(" to ") +
                         AnsiToQString(range.m_pLast->GetName()));
        pEntry = cut.m_pNext;
    }

    c.pList->addItems(lstNames);
    c.pList->setUpdatesEnabled(true);
    c.pRange->clear();
    if (m_lstRanges.empty()) {
        // The empty entry keeps m_lstRanges in step with the combo's single row, and its null
        // m_pFirst tells OnSelchangeRange there is nothing to list.
        m_lstRanges.push_back(MineralRange{});
        c.pRange->addItem(QString::fromLatin1(kNothingMatching));
    } else {
        c.pRange->addItems(lstRanges);
    }
    c.pRange->setCurrentIndex(0);
}

void CPage1::OnSelchangeRange(int nIndex) {
    Controls& c = *m_pControls;
    // The placeholder and an index outside the ranges are turned away here. The combo row is used
    // directly as the index into m_lstRanges, so both must keep the same order.
    if (m_lstRanges.empty() || m_lstRanges.front().m_pFirst == nullptr || nIndex < 0 ||
        static_cast<size_t>(nIndex) >= m_lstRanges.size()) {
        return;
    }
    const MineralRange& range = m_lstRanges[static_cast<size_t>(nIndex)];

    ScopedWaitCursor wait;
    const QSignalBlocker blockList(c.pList);
    c.pList->setUpdatesEnabled(false);
    c.pList->clear();
    // The check boxes and the pattern as they are now, from the stored start of the range.
    QStringList lstNames;
    for (const IndexEntry* pListed :
         CutMineralRange(range.m_pFirst, m_nItemsShown, FilterFromControls()).m_lstEntries) {
        lstNames.append(AnsiToQString(pListed->GetName()));
    }
    c.pList->addItems(lstNames);
    c.pList->setUpdatesEnabled(true);
}

void CPage1::OnSelchangeMineralList() {
    Controls& c = *m_pControls;
    const QListWidgetItem* pItem = c.pList->currentItem();
    // An item can be current without being selected, so both are checked; a cleared selection
    // leaves the last name in place.
    if (pItem == nullptr || !pItem->isSelected()) {
        return;
    }
    const QString strName = pItem->text().left(kMaxText - 1);
    m_strMineral = QStringToAnsi(strName);
    c.pName->setText(strName);
}

// The name has to be taken before the sheet ends, since m_strMineral is what remains after the
// controls go. The ranges are dropped too; the next fill builds them again.
void CPage1::OnDblclkMineralList() {
    OnSelchangeMineralList();
    FreeRanges();
    Sheet()->EndWithOk();
}

// The click itself updates the settings, without waiting for the page to be left; OnShowSynonyms
// works the same way.
void CPage1::OnShowVarieties() {
    m_settings.m_bShowVars = m_pControls->pShowVars->isChecked() ? 1 : 0;
    FillMineralList();
}

void CPage1::OnShowSynonyms() {
    m_settings.m_bShowSyns = m_pControls->pShowSyns->isChecked() ? 1 : 0;
    FillMineralList();
}

void CPage1::OnKillfocusItemsShown() {
    if (!m_pControls) {
        return;
    }
    // A failed validation has shown its message; the count goes on as it now stands.
    ExchangeFromControls();
    // The stored minimum is higher than the validated one: 22 passes the check against 20 and is
    // then raised to 25. The same clamp covers whatever value a failed exchange left.
    m_nItemsShown = std::clamp(m_nItemsShown, kMinItemsStored, kMaxItemsShown);
    m_settings.m_nMinsPerList = m_nItemsShown;
    FillMineralList();
}
