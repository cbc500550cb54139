/*
 * Builds a list of article names and a combo for its layout, and turns the user's clicks into the
 * name held in m_szArticle. At each showing CreateControls wires the signals first, then
 * OnInitDialog sets the layout and reads the folder. A click only stores the name; a double click
 * stores it and ends the sheet with OK. SetListViewStyle is the one place that changes the layout,
 * and it relies on the mode kept in Controls.
 */
#include "sheet/CPage4.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include "docview/AnsiQString.h"
#include "platform/AnsiCase.h"
#include "resourceids/ResourceIds.h"
#include "sheet/BuddyLabel.h"
#include "sheet/COrvane32Sheet.h"
#include "sheet/ControlIds.h"
#include "sheet/SheetPictures.h"

// Exists only from CreateControls to ReleaseControls; the methods below dereference m_pControls
// without checking it, so they may run only between those two calls.
struct CPage4::Controls {
    QListWidget* pList = nullptr;
    QComboBox* pStyle = nullptr;
    QIcon icon;
    int nMode = kList;
};

namespace {

// Case ignored first, as the list view sorts; the exact text breaks ties.
bool ArticleLess(const QString& a, const QString& b) {
    // Two names that differ only in case, such as "Agate" and "agate", compare equal in the first
    // step; the exact comparison then puts "Agate" first. std::sort is not stable, so without it
    // their order would be unspecified.
    const int n = AnsiCompareNoCase(QStringToAnsi(a), QStringToAnsi(b));
    return n != 0 ? n < 0 : a < b;
}

} // namespace

CPage4::CPage4(int& nActiveReportPage)
    : CReportPage(QStringLiteral("Articles"), kActivationCode, nActiveReportPage) {}

// Defined here because unique_ptr needs the complete Controls type to delete it, and the header
// only declares it.
CPage4::~CPage4() = default;

void CPage4::CreateControls(QWidget* pHost) {
    m_pControls = std::make_unique<Controls>();
    Controls& c = *m_pControls;
    c.icon = ArticleIcon();

    c.pList = new QListWidget(pHost);
    SetControlId(c.pList, IDC_ARTICLE_LIST);
    c.pList->setSelectionMode(QAbstractItemView::SingleSelection);
    c.pList->setMovement(QListView::Static);
    c.pList->setResizeMode(QListView::Adjust);
    c.pList->setWrapping(true);

    c.pStyle = new QComboBox(pHost);
    SetControlId(c.pStyle, IDC_LIST_STYLE);
    c.pStyle->addItems(
        {QStringLiteral("Large Icons"), QStringLiteral("Small Icons"), QStringLiteral("List")});

    auto* pListLabel = BuddyLabel("&Select an article to display:", c.pList, pHost);
    auto* pStyleLabel = BuddyLabel("&List Style:", c.pStyle, pHost);

    auto* pLayout = new QGridLayout(pHost);
    pLayout->addWidget(pListLabel, 0, 0);
    // The list spans rows 1 to 3 and row 3 takes the spare height, which keeps the combo at the
    // top beside it.
    pLayout->addWidget(c.pList, 1, 0, 3, 1);
    pLayout->addWidget(pStyleLabel, 0, 1);
    pLayout->addWidget(c.pStyle, 1, 1);
    pLayout->setRowStretch(3, 1);
    pLayout->setColumnStretch(0, 1);

    connect(c.pList, &QListWidget::itemClicked, this, &CPage4::TakeFocusedArticle);
    connect(c.pList, &QListWidget::itemDoubleClicked, this, [this] {
        // The name must be stored before the sheet ends, since ending it leads to the controls
        // being released.
        TakeFocusedArticle();
        Sheet()->EndWithOk();
    });
    // activated fires only on a user's choice, so setting the index in code does not reach the
    // slot.
    connect(c.pStyle, &QComboBox::activated, this, &CPage4::OnSelchangeListStyle);
}

void CPage4::ReleaseControls() {
    m_pControls.reset();
}

void CPage4::OnInitDialog() {
    Controls& c = *m_pControls;
    c.pStyle->setCurrentIndex(2);
    // The list starts in list mode at every showing.
    c.nMode = -1;
    // The -1 just set matches no mode, so the early return in SetListViewStyle cannot skip this
    // call, even though nMode starts out as kList.
    SetListViewStyle(kList);

    // Only files whose name really ends in ".rtf": the name shown is turned back into
    // exactly that path when the article is opened.
    const QDir dir(QString::fromLatin1(kFolder));
    const QString strExtension = QString::fromLatin1(kExtension);
    QStringList lstNames;
    for (const QString& strFile :
         dir.entryList({QStringLiteral("*") + strExtension}, QDir::Files | QDir::Hidden)) {
        // The directory filter ignores case by default, so "Gold.RTF" gets this far and is dropped
        // here. A file named just ".rtf" fails the size test, as it would leave an empty name;
        // "Quartz.rtf" is listed as "Quartz".
        if (strFile.size() > strExtension.size() && strFile.endsWith(strExtension)) {
            lstNames.append(strFile.chopped(strExtension.size()));
        }
    }
    std::sort(lstNames.begin(), lstNames.end(), ArticleLess);
    for (const QString& strName : lstNames) {
        c.pList->addItem(new QListWidgetItem(c.icon, strName));
    }
}

void CPage4::TakeFocusedArticle() {
    // With no current item the earlier choice stays as it was.
    const QListWidgetItem* pItem = m_pControls->pList->currentItem();
    if (pItem == nullptr) {
        return;
    }
    m_szArticle = pItem->text();
}

void CPage4::OnSelchangeListStyle(int nIndex) {
    // Combo positions are not ViewMode values: position 1 is kSmallIcons (2) and position 2 is
    // kList (3), so the index cannot be passed straight on.
    switch (nIndex) {
    case 0:
        SetListViewStyle(kLargeIcons);
        break;
    case 1:
        SetListViewStyle(kSmallIcons);
        break;
    case 2:
        SetListViewStyle(kList);
        break;
    default:
        break;
    }
}

void CPage4::SetListViewStyle(int nMode) {
    Controls& c = *m_pControls;
    if (c.nMode == nMode) {
        return;
    }
    c.nMode = nMode;
    QListWidget* pList = c.pList;
    switch (nMode) {
    case kLargeIcons: {
        pList->setViewMode(QListView::IconMode);
        pList->setIconSize(QSize(32, 32));
        pList->setFlow(QListView::LeftToRight);
        // Icons on an even grid, long names wrapped beneath them.
        const QFontMetrics metrics(pList->font());
        pList->setWordWrap(true);
        // With an average character width of 7 and a line spacing of 16, a cell is 112 wide and 32
        // + 48 + 12 = 92 high: the icon, three lines of text and a margin.
        pList->setGridSize(QSize(std::max(64, 16 * metrics.averageCharWidth()),
                                 32 + 3 * metrics.lineSpacing() + 12));
        break;
    }
    case kSmallIcons:
        pList->setViewMode(QListView::ListMode);
        pList->setIconSize(QSize(16, 16));
        // Flow is all that separates this mode from the list mode below: rows filled left to right
        // here, columns filled top to bottom there.
        pList->setFlow(QListView::LeftToRight);
        break;
    default:
        pList->setViewMode(QListView::ListMode);
        pList->setIconSize(QSize(16, 16));
        pList->setFlow(QListView::TopToBottom);
        break;
    }
    if (nMode != kLargeIcons) {
        pList->setWordWrap(false);
        // An empty size turns the grid off; otherwise the large cells would remain after leaving
        // the large icons.
        pList->setGridSize(QSize());
    }
    // Setting the view mode resets these.
    pList->setMovement(QListView::Static);
    pList->setWrapping(true);
    pList->setResizeMode(QListView::Adjust);
}

bool CPage4::OnOkWhileActive() {
    // Asks for a selection in this showing; a name remembered in m_szArticle from an earlier one
    // is not enough, and false makes the sheet end as if cancelled.
    return !m_pControls->pList->selectedItems().isEmpty();
}
