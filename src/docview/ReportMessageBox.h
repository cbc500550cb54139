#pragma once

#include "reports/ReportMessages.h"

// The window program's report messages: a message box with an OK button, owned by no window.
// Texts and captions are Windows-1252 bytes.
class ReportMessageBox final : public ReportMessages {
public:
    void Show(std::string_view text, std::string_view caption, MessageIcon icon) override;
};
