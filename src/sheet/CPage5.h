#pragma once

#include "sheet/CReportPage.h"

// The Options page: report options laid out but not offered in this edition; every control
// is disabled, no setting is read or changed.
class CPage5 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 4;

    explicit CPage5(int& nActiveReportPage);

protected:
    void CreateControls(QWidget* pHost) override;
    void ReleaseControls() override {}
};
