#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/PropertyQuery.h"
#include "database/PropertyTable.h"
#include "sheet/CReportPage.h"

class DialogRunner;
class QDialog;
class UserMessages;

// The Search page: conditions on the species' properties, chosen from the search items and
// listed as the current parameters; the names found, one of which OK shows. The query, the
// results and the chosen name stay for the run.
class CPage3 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 2;

    // The search items in the order the page offers them.
    enum SearchItem { Elements, System, Hardness, Gravity, Streak, Lustre, Colour, kItemCount };

    CPage3(int& nActiveReportPage, UserMessages& messages, DialogRunner& runner);
    ~CPage3() override;

    bool OnKillActive() override;

    // Adds the item's condition, or edits the one there is, through the item's editor.
    void AddSearchItem(int nItem);
    // Runs the query and fills the results.
    void Search();

    // Values kept across showings (Windows-1252 names).
    PropertyQuery m_query;
    std::vector<std::string> m_lstResults;
    std::vector<int> m_lstScores; // a similar search's score of each result
    QString m_strSummary;
    std::string m_strMineral; // the result chosen; what OK shows

protected:
    void CreateControls(QWidget* pHost) override;
    void OnInitDialog() override;
    void ReleaseControls() override;

private:
    struct Controls;
    // Which condition a row of the parameter list stands for.
    struct Row {
        int m_nItem;
        size_t m_nIndex; // for elements: which of them
    };

    bool LoadTable();
    std::vector<Row> Rows() const;
    void FillParameters();
    void FillResults();
    void EditRow(const Row& row);
    void RemoveRow(const Row& row);
    int RunEditor(QDialog& dialog);
    bool EditElements(ElementCondition& condition);
    bool EditRange(const QString& strTitle, std::optional<PropertyRange>& range);
    bool EditTerms(TermKind kind);
    bool EditSystems();
    void OnResultChosen();
    void OnResultDoubleClicked();

    UserMessages& m_messages;
    DialogRunner& m_runner;
    PropertyTable m_table;
    bool m_bTableLoaded = false;
    std::unique_ptr<Controls> m_pControls;
};
