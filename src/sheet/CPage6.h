#pragma once

#include <QStringList>

#include "sheet/CReportPage.h"

class MineralIndex;
struct AppSettings;

// The Information page: the product block and the database statistics.
class CPage6 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 5;

    CPage6(int& nActiveReportPage, const MineralIndex& index, const AppSettings& settings);

    // The lines of the statistics list as they stand now.
    QStringList StatisticsLines() const;

protected:
    void CreateControls(QWidget* pHost) override;
    void ReleaseControls() override {}

private:
    const MineralIndex& m_index;
    const AppSettings& m_settings;
};
