#include "docview/CHelpDialog.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>

namespace {
constexpr const char* kControlIdProperty = "controlId";
}

CHelpDialog::CHelpDialog(QWidget* pParent) : QDialog(pParent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

void CHelpDialog::SetControlId(QWidget* pControl, int nId) {
    pControl->setProperty(kControlIdProperty, nId);
}

int CHelpDialog::ControlId(const QWidget* pControl) {
    return pControl->property(kControlIdProperty).toInt();
}

unsigned CHelpDialog::HelpContextFor(const QWidget* pControl) const {
    for (const QWidget* p = pControl; p != nullptr && p != this; p = p->parentWidget()) {
        const int nId = ControlId(p);
        if (nId == 0) {
            continue;
        }
        for (const auto& [nControl, nContext] : GetHelpIds()) {
            if (nControl == static_cast<unsigned>(nId)) {
                return nContext;
            }
        }
        return 0;
    }
    return 0;
}

bool CHelpDialog::RequestHelpFor(const QWidget* pControl) {
    const unsigned nContext = HelpContextFor(pControl);
    if (nContext != 0 && m_helpRequest) {
        m_helpRequest(nContext);
    }
    return true;
}

void CHelpDialog::WatchControlsForHelp() {
    for (QWidget* pChild : findChildren<QWidget*>()) {
        pChild->installEventFilter(this);
    }
}

bool CHelpDialog::event(QEvent* pEvent) {
    if (pEvent->type() == QEvent::WhatsThis) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        return RequestHelpFor(childAt(pHelp->pos()));
    }
    return QDialog::event(pEvent);
}

bool CHelpDialog::eventFilter(QObject* pWatched, QEvent* pEvent) {
    auto* pControl = qobject_cast<QWidget*>(pWatched);
    if (pControl != nullptr) {
        if (pEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_F1) {
            return RequestHelpFor(pControl);
        }
        if (pEvent->type() == QEvent::ContextMenu || pEvent->type() == QEvent::WhatsThis) {
            return RequestHelpFor(pControl);
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}
