#pragma once

#include <QString>

#include <memory>

#include "database/DatabaseFolder.h"

#include "sheet/CReportPage.h"

// The Articles page: the rich-text articles of the "Articles" folder; the one clicked last
// is what OK opens.
class CPage4 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 3;
    static constexpr const char* kFolder = DatabaseFolder::kArticlesFolder;
    static constexpr const char* kExtension = ".rtf";

    // View modes of the list, as the style combo offers them.
    enum ViewMode { kLargeIcons = 0, kSmallIcons = 2, kList = 3 };

    explicit CPage4(int& nActiveReportPage);
    ~CPage4() override;

    bool OnOkWhileActive() override;

    // The article clicked last, without its extension; kept across showings.
    QString m_szArticle;

    void SetListViewStyle(int nMode);

protected:
    void CreateControls(QWidget* pHost) override;
    void OnInitDialog() override;
    void ReleaseControls() override;

private:
    struct Controls;

    void TakeFocusedArticle();
    void OnSelchangeListStyle(int nIndex);

    std::unique_ptr<Controls> m_pControls;
};
