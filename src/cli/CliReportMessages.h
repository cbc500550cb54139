#pragma once

#include <ostream>

#include "reports/ReportMessages.h"

// The report messages of the window program as lines on the error stream:
// "orvane: <caption> <text>".
class CliReportMessages final : public ReportMessages {
public:
    explicit CliReportMessages(std::ostream& err) : m_err(err) {}

    void Show(std::string_view text, std::string_view caption, MessageIcon icon) override;

private:
    std::ostream& m_err;
};
