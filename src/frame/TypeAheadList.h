#pragma once

#include <QObject>

class NameSuggestions;
class QCompleter;
class QLineEdit;
class QStandardItemModel;

// The drop-down of index names under a name edit, refilled as the user types: names that
// start with the text, then names that contain it; varieties and synonyms are marked. Up,
// Down and Enter choose a name; without a choice the edit keeps what was typed.
class TypeAheadList final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 50;

    TypeAheadList(QLineEdit& edit, const NameSuggestions& names);

    QCompleter* Completer() const { return m_pCompleter; }
    // The rows offered now, as shown.
    QStringList ShownRows() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Refill(const QString& strTyped);

    QLineEdit& m_edit;
    const NameSuggestions& m_names;
    QStandardItemModel* m_pModel;
    QCompleter* m_pCompleter;
};
