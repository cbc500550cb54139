/*
 * Collects the locality search text for the report and offers a tree of places as a way to find
 * it. OnBuildList reads the locality index through a LocalityIndexReader, gathers what matches the
 * name part in a LocalityTree and hands that to the model behind the view. Double-clicking a place
 * turns its path in the tree into search text and ends the sheet with OK. m_strSearchText carries
 * the text between showings: OnInitDialog writes it to the edit, while OnKillActive and a
 * double-click update it.
 */
#include "sheet/CPage2.h"
#include "sheet/COrvane32Sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "database/LocalityIndexReader.h"
#include "docview/AnsiQString.h"
#include "docview/ScopedWaitCursor.h"
#include "platform/AnsiCase.h"
#include "resourceids/ResourceIds.h"
#include "sheet/BuddyLabel.h"
#include "sheet/ControlIds.h"
#include "sheet/EnterKeepingEdit.h"
#include "sheet/LocalityTree.h"
#include "sheet/LocalityTreeModel.h"
#include "sheet/UserMessages.h"

// The widgets and the model belong to their Qt parents; this struct just points to them until
// ReleaseControls.
struct CPage2::Controls {
    QLineEdit* pSearchText = nullptr;
    EnterKeepingEdit* pNamePart = nullptr;
    QComboBox* pSearchType = nullptr;
    QComboBox* pRegion = nullptr;
    QTreeView* pTree = nullptr;
    LocalityTreeModel* pModel = nullptr;
};

namespace {

constexpr std::array<const char*, 3> kSearchTypes = {"Localities only", "Minerals by Location",
                                                     "Locations by Mineral"};

// The order here is free, because SortedItems sorts a copy. "<Everywhere>" still comes first,
// since '<' sorts before the letters, and OnInitDialog counts on that when it picks index 0.
constexpr std::array<const char*, 53> kRegions = {
    "<Everywhere>", "Portugal",       "Austria",     "Belgium",  "Ecuador",      "Greece",
    "USA",          "England",        "Scotland",    "Wales",    "France",       "Germany",
    "Mexico",       "Canada",         "Brazil",      "Russia",   "South Africa", "Namibia",
    "Australia",    "Argentina",      "Colombia",    "Peru",     "Chile",        "Switzerland",
    "Italy",        "Hungary",        "Romania",     "Spain",    "China",        "Japan",
    "Poland",       "Czech Republic", "New Zealand", "Uruguay",  "Iceland",      "Morocco",
    "Sweden",       "Norway",         "Denmark",     "Finland",  "Ireland",      "India",
    "Pakistan",     "Afghanistan",    "Sri Lanka",   "Burma",    "Thailand",     "Zaire",
    "Zambia",       "Zimbabwe",       "Kazakhstan",  "Mongolia", "Meteorite"};

// A sorted combo keeps its items in case-insensitive order.
template <size_t N> QStringList SortedItems(const std::array<const char*, N>& items) {
    std::vector<const char*> sorted(items.begin(), items.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const char* a, const char* b) { return AnsiLessNoCase(a, b); });
    QStringList list;
    for (const char* szItem : sorted) {
        list.append(QString::fromLatin1(szItem));
    }
    return list;
}

} // namespace

CPage2::CPage2(int& nActiveReportPage, UserMessages& messages)
    : CReportPage(QStringLiteral("Localities"), kActivationCode, nActiveReportPage),
      m_messages(messages) {}

CPage2::~CPage2() = default;

void CPage2::CreateControls(QWidget* pHost) {
    m_pControls = std::make_unique<Controls>();
    Controls& c = *m_pControls;
    c.pSearchText = new QLineEdit(pHost);
    SetControlId(c.pSearchText, IDC_LOCALITY_SEARCH_TEXT);
    c.pSearchText->setMaxLength(kMaxSearchText);

    auto* pGroup = new QGroupBox(QStringLiteral("Locality Tree Browser:"), pHost);
    c.pNamePart = new EnterKeepingEdit(pGroup);
    SetControlId(c.pNamePart, IDC_LOCALITY_NAME_PART);
    c.pSearchType = new QComboBox(pGroup);
    SetControlId(c.pSearchType, IDC_SEARCH_TYPE);
    c.pSearchType->addItems(SortedItems(kSearchTypes));
    // Neither combo can be changed by the user, and OnBuildList takes just the name part, so their
    // contents do not affect the tree.
    c.pSearchType->setEnabled(false);
    c.pRegion = new QComboBox(pGroup);
    SetControlId(c.pRegion, IDC_REGION);
    c.pRegion->setEditable(true);
    c.pRegion->addItems(SortedItems(kRegions));
    c.pRegion->setEnabled(false);
    auto* pBuild = new QPushButton(QStringLiteral("&Build List"), pGroup);
    SetControlId(pBuild, IDC_BUILD_LIST);
    // Push buttons in a dialog are auto-default in Qt, so without this Enter elsewhere on the page
    // could press Build List.
    pBuild->setAutoDefault(false);
    c.pTree = new QTreeView(pGroup);
    SetControlId(c.pTree, IDC_LOCALITY_TREE);
    c.pModel = new LocalityTreeModel(c.pTree);
    c.pTree->setModel(c.pModel);
    c.pTree->setHeaderHidden(true);
    c.pTree->setRootIsDecorated(true);
    // Lets the view assume one height for all rows instead of measuring each, which holds only
    // while the rows look alike.
    c.pTree->setUniformRowHeights(true);
    c.pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    c.pTree->setIconSize(QSize(16, 16));

    auto* pGroupLayout = new QGridLayout(pGroup);
    pGroupLayout->addWidget(BuddyLabel("Enter part of locality name:", c.pNamePart, pGroup), 0, 0);
    pGroupLayout->addWidget(c.pNamePart, 1, 0);
    pGroupLayout->addWidget(pBuild, 1, 1);
    pGroupLayout->addWidget(BuddyLabel("Search Type:", c.pSearchType, pGroup), 2, 0);
    pGroupLayout->addWidget(c.pSearchType, 3, 0, 1, 2);
    pGroupLayout->addWidget(BuddyLabel("Optional Region to search:", c.pRegion, pGroup), 4, 0);
    pGroupLayout->addWidget(c.pRegion, 5, 0, 1, 2);
    pGroupLayout->addWidget(c.pTree, 0, 2, 7, 1);
    pGroupLayout->setRowStretch(6, 1);
    pGroupLayout->setColumnStretch(2, 2);

    auto* pLayout = new QVBoxLayout(pHost);
    pLayout->addWidget(BuddyLabel("Enter locality report search text:", c.pSearchText, pHost));
    pLayout->addWidget(c.pSearchText);
    pLayout->addWidget(pGroup, 1);

    connect(pBuild, &QPushButton::clicked, this, &CPage2::OnBuildList);
    connect(c.pTree, &QTreeView::doubleClicked, this, &CPage2::OnDblclkPlace);
    // A scroll area's mouse and tip events arrive at its viewport, so the filter has to sit there
    // and not on the tree.
    c.pTree->viewport()->installEventFilter(this);
    // Enter stays in the name part's edit and builds the list.
    connect(c.pNamePart, &EnterKeepingEdit::enterPressed, this, &CPage2::OnBuildList);
}

void CPage2::ReleaseControls() {
    m_pControls.reset();
}

void CPage2::OnInitDialog() {
    Controls& c = *m_pControls;
    c.pSearchText->setText(AnsiToQString(m_strSearchText));
    c.pRegion->setCurrentIndex(0);
    c.pSearchType->setCurrentIndex(0);
}

bool CPage2::OnKillActive() {
    // The edit holds at most the exchanged length, so there is nothing to refuse.
    m_strSearchText = QStringToAnsi(m_pControls->pSearchText->text().left(kMaxSearchText));
    return true;
}

QString CPage2::FullPlaceName(const QModelIndex& index) const {
    // The search matches names with their parts reversed, the place itself first; an
    // uncertain line's "?" is no part of the name.
    QStringList lstParts;
    // Walks from the place up to the invisible root, whose index is invalid. A place A under ?B
    // gives "A, B": the mark is removed just at the top level, which is the part with no valid
    // parent. An invalid index gives an empty string.
    for (QModelIndex at = index; at.isValid(); at = at.parent()) {
        QString strPart = at.data().toString();
        if (!at.parent().isValid() && strPart.startsWith(QLatin1Char('?'))) {
            strPart.remove(0, 1);
        }
        lstParts << strPart;
    }
    return lstParts.join(QStringLiteral(", "));
}

void CPage2::OnDblclkPlace(const QModelIndex& index) {
    if (!m_pControls || !index.isValid()) {
        return;
    }
    // Cut to the edit's limit first, so the edit and m_strSearchText hold the same text. The
    // member is set before the sheet is ended, so it is current by then.
    const QString strName = FullPlaceName(index).left(kMaxSearchText);
    m_pControls->pSearchText->setText(strName);
    m_strSearchText = QStringToAnsi(strName);
    if (Sheet() != nullptr) {
        Sheet()->EndWithOk();
    }
}

bool CPage2::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // A tip only for a name the column cuts.
    if (m_pControls && pWatched == m_pControls->pTree->viewport() &&
        pEvent->type() == QEvent::ToolTip) {
        QTreeView* pTree = m_pControls->pTree;
        const QPoint pos = static_cast<QHelpEvent*>(pEvent)->pos();
        const QModelIndex index = pTree->indexAt(pos);
        const QRect rcItem = pTree->visualRect(index);
        const QString strText = index.data().toString();
        // Where the text ends in viewport coordinates: the item's left edge, the icon width, 8
        // pixels and the text's width. With a left edge of 40 and a text of 150 this is 40 + 16 +
        // 8 + 150 = 214, so a viewport 200 wide gets the tip and one 214 wide does not.
        const int nTextRight = rcItem.left() + pTree->iconSize().width() + 8 +
                               pTree->fontMetrics().horizontalAdvance(strText);
        if (index.isValid() && nTextRight > pTree->viewport()->width()) {
            QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), strText, pTree);
        } else {
            QToolTip::hideText();
        }
        // Handled in both cases, so the tree does not look for a tip of its own; other events go
        // on to the base class.
        return true;
    }
    return CReportPage::eventFilter(pWatched, pEvent);
}

void CPage2::OnBuildList() {
    if (!m_pControls) {
        return;
    }
    Controls& c = *m_pControls;
    // Cleared before the index is opened, so a failed open leaves an empty tree and not the result
    // of an earlier search.
    c.pModel->Clear();
    const std::string strNamePart = QStringToAnsi(c.pNamePart->text().left(kMaxNamePart));

    ScopedWaitCursor wait;
    LocalityIndexReader reader;
    if (!reader.Open()) {
        // The message box waits for the user, so the normal cursor is brought back before it.
        wait.Release();
        m_messages.Show(Host(), QString::fromLatin1(LocalityIndexReader::kCannotOpenText),
                        QString::fromLatin1(LocalityIndexReader::kCannotOpenCaption),
                        QMessageBox::Warning);
        return;
    }
    // The tree is filled before the model gets it, so the view sees one finished change. Ownership
    // moves with it, and pTree is empty afterwards.
    auto pTree = std::make_unique<LocalityTree>();
    pTree->EnterMatching(reader, strNamePart);
    c.pModel->SetTree(std::move(pTree));
}
