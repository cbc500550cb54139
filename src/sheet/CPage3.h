#pragma once

#include "sheet/CReportPage.h"

// The Search page: a property search laid out but not offered in this edition; every
// control is disabled and the page hands nothing back.
class CPage3 final : public CReportPage {
    Q_OBJECT

public:
    static constexpr int kActivationCode = 2;

    explicit CPage3(int& nActiveReportPage);

protected:
    void CreateControls(QWidget* pHost) override;
    void ReleaseControls() override {}
};
