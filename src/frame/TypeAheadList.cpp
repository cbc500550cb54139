#include "TypeAheadList.h"

#include "database/IndexEntry.h"
#include "database/NameSuggestions.h"
#include "docview/AnsiQString.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {
// The name itself, apart from the shown text with its mark.
constexpr int kNameRole = Qt::UserRole + 1;

// What the list shows beside a name that is not an accepted species.
QString Mark(const IndexEntry& entry) {
    if (entry.IsSynonym()) {
        return entry.GetRef().empty()
                   ? QStringLiteral("  (synonym)")
                   : QStringLiteral("  (synonym of ") + AnsiToQString(entry.GetRef()) + ')';
    }
    return entry.IsAccepted() ? QString() : QStringLiteral("  (variety)");
}
} // namespace

TypeAheadList::TypeAheadList(QLineEdit& edit, const NameSuggestions& names)
    : QObject(&edit), m_edit(edit), m_names(names), m_pModel(new QStandardItemModel(this)),
      m_pCompleter(new QCompleter(m_pModel, this)) {
    // The rows are chosen here; the completer only shows them and puts the name in.
    m_pCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_pCompleter->setCompletionRole(kNameRole);
    m_pCompleter->setMaxVisibleItems(12);
    m_pCompleter->setWidget(&edit);
    connect(m_pCompleter, qOverload<const QString&>(&QCompleter::activated), &edit,
            &QLineEdit::setText);
    connect(&edit, &QLineEdit::textEdited, this, &TypeAheadList::Refill);
    // Installed after the completer's own filter, so it sees the keys first.
    m_pCompleter->popup()->installEventFilter(this);
}

bool TypeAheadList::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // Enter with no row chosen is the prompt's own Enter: the typed text, as without a list.
    if (pWatched == m_pCompleter->popup() && pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) &&
            !m_pCompleter->popup()->currentIndex().isValid()) {
            m_pCompleter->popup()->hide();
            QCoreApplication::sendEvent(&m_edit, pEvent);
            return true;
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

void TypeAheadList::Refill(const QString& strTyped) {
    m_pModel->clear();
    const std::vector<const IndexEntry*> found =
        m_names.Matching(QStringToAnsi(strTyped.trimmed()), kMaxRows);
    for (const IndexEntry* pEntry : found) {
        auto* pItem = new QStandardItem;
        const QString strName = AnsiToQString(pEntry->GetName());
        pItem->setData(strName, kNameRole);
        pItem->setData(strName + Mark(*pEntry), Qt::DisplayRole);
        m_pModel->appendRow(pItem);
    }
    if (found.empty()) {
        m_pCompleter->popup()->hide();
        return;
    }
    m_pCompleter->setCompletionPrefix(QString());
    m_pCompleter->complete();
    // No row is chosen until the user moves to one: Enter alone keeps what was typed.
    m_pCompleter->popup()->setCurrentIndex(QModelIndex());
}

QStringList TypeAheadList::ShownRows() const {
    QStringList rows;
    for (int i = 0; i < m_pModel->rowCount(); ++i) {
        rows << m_pModel->item(i)->data(Qt::DisplayRole).toString();
    }
    return rows;
}
