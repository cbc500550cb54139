#include "sheet/COrvane32Sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "sheet/CReportPage.h"

COrvane32Sheet::COrvane32Sheet(const std::vector<CReportPage*>& lstPages, int nStartPage,
                               QWidget* pParent)
    : QDialog(pParent), m_lstPages(lstPages) {
    setWindowTitle(QString::fromLatin1(kCaption));
    setModal(true);

    auto* pLayout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    for (CReportPage* pPage : m_lstPages) {
        m_pTabs->addTab(new QWidget(m_pTabs), pPage->Title());
    }
    // On a small or scaled screen the pages scroll, so that the sheet and its buttons fit.
    auto* pScroll = new QScrollArea(this);
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    pScroll->setWidget(m_pTabs);
    pLayout->addWidget(pScroll, 1);

    m_pButtons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    // The pages apply nothing on their own; Apply is there but never enabled.
    m_pButtons->button(QDialogButtonBox::Apply)->setEnabled(false);
    m_pButtons->button(QDialogButtonBox::Ok)->setDefault(true);
    pLayout->addWidget(m_pButtons);

    connect(m_pButtons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &COrvane32Sheet::OnOk);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (nStartPage < 0 || nStartPage >= m_pTabs->count()) {
        nStartPage = 0;
    }
    m_pTabs->setCurrentIndex(nStartPage);
    // About the 395 by 211 dialog units of the page templates, plus tabs and buttons.
    resize(660, 460);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &COrvane32Sheet::OnTabChanged);

    // The page keys work from every control; a focused combo box would otherwise take
    // Ctrl+Tab for its type-ahead search.
    const std::pair<QKeyCombination, int> aPageKeys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, nStep] : aPageKeys) {
        auto* pShortcut = new QShortcut(QKeySequence(key), this);
        pShortcut->setContext(Qt::WindowShortcut);
        connect(pShortcut, &QShortcut::activated, this, [this, nStep = nStep] { StepPage(nStep); });
    }
}

void COrvane32Sheet::StepPage(int nStep) {
    const int nCount = m_pTabs->count();
    const int nOld = m_pTabs->currentIndex();
    m_pTabs->setCurrentIndex((nOld + nStep + nCount) % nCount);
    if (m_pTabs->currentIndex() == nOld) {
        return; // a failed validation has put the focus where it belongs
    }
    QMetaObject::invokeMethod(this, &COrvane32Sheet::FocusFirstControl, Qt::QueuedConnection);
}

void COrvane32Sheet::FocusFirstControl() {
    // As a property sheet does, the page's first control takes the focus.
    for (QWidget* pControl : m_pTabs->currentWidget()->findChildren<QWidget*>()) {
        // Controls just made are shown by their layout a moment later; only those hidden
        // on purpose are passed over.
        const bool bHidden =
            pControl->isHidden() && pControl->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (!bHidden && pControl->isEnabled() && (pControl->focusPolicy() & Qt::TabFocus) != 0) {
            pControl->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    m_pTabs->tabBar()->setFocus(Qt::TabFocusReason);
}

void COrvane32Sheet::PutInTabOrder(int nIndex) {
    // A page's controls are made after the buttons; Tab should reach them straight
    // from the tabs, before OK, Cancel and Apply.
    QWidget* pHost = m_pTabs->widget(nIndex);
    std::vector<QWidget*> lstControls;
    for (QWidget* pWidget = pHost->nextInFocusChain(); pWidget != pHost;
         pWidget = pWidget->nextInFocusChain()) {
        if (pHost->isAncestorOf(pWidget) && (pWidget->focusPolicy() & Qt::TabFocus) != 0) {
            lstControls.push_back(pWidget);
        }
    }
    QWidget* pPrevious = m_pTabs->tabBar();
    for (QWidget* pControl : lstControls) {
        QWidget::setTabOrder(pPrevious, pControl);
        pPrevious = pControl;
    }
}

COrvane32Sheet::~COrvane32Sheet() {
    disconnect(m_pTabs, nullptr, this, nullptr);
    for (CReportPage* pPage : m_lstPages) {
        pPage->Destroy();
    }
}

CReportPage* COrvane32Sheet::ActivePage() const {
    return m_nCurrent >= 0 ? m_lstPages[static_cast<size_t>(m_nCurrent)] : nullptr;
}

void COrvane32Sheet::EndWithOk() {
    done(QDialog::Accepted);
}

void COrvane32Sheet::showEvent(QShowEvent* pEvent) {
    QDialog::showEvent(pEvent);
    // Never larger than the screen it opens on, and wholly on it.
    if (const QScreen* pScreen = screen()) {
        const QRect rcAvail = pScreen->availableGeometry();
        resize(size().boundedTo(rcAvail.size()));
        QRect rc = frameGeometry();
        rc.moveLeft(
            std::max(rcAvail.left(), std::min(rc.left(), rcAvail.right() - rc.width() + 1)));
        rc.moveTop(std::max(rcAvail.top(), std::min(rc.top(), rcAvail.bottom() - rc.height() + 1)));
        move(rc.topLeft());
    }
    if (m_nCurrent < 0) {
        ActivateTab(m_pTabs->currentIndex());
        // After the layout has shown the page's new controls.
        QMetaObject::invokeMethod(this, &COrvane32Sheet::FocusFirstControl, Qt::QueuedConnection);
    }
}

void COrvane32Sheet::ActivateTab(int nIndex) {
    CReportPage* pPage = m_lstPages[static_cast<size_t>(nIndex)];
    if (!pPage->IsCreated()) {
        pPage->Create(m_pTabs->widget(nIndex), this);
        PutInTabOrder(nIndex);
    }
    m_nCurrent = nIndex;
    pPage->OnSetActive();
}

void COrvane32Sheet::OnTabChanged(int nIndex) {
    if (m_bReverting || nIndex < 0) {
        return;
    }
    CReportPage* pOld = ActivePage();
    if (pOld != nullptr && !pOld->OnKillActive()) {
        // A failed validation keeps the old page showing.
        m_bReverting = true;
        m_pTabs->setCurrentIndex(m_nCurrent);
        m_bReverting = false;
        return;
    }
    ActivateTab(nIndex);
}

void COrvane32Sheet::OnOk() {
    CReportPage* pPage = ActivePage();
    if (pPage != nullptr) {
        if (!pPage->OnKillActive()) {
            return;
        }
        if (!pPage->OnOkWhileActive()) {
            reject();
            return;
        }
    }
    accept();
}
