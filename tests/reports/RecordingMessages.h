/*
 * Takes the place of a ReportMessages that displays its messages: Show turns each call into a
 * Shown, whose defaulted comparison lets a test match text, caption and icon at once.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportMessages.h"

// Keeps every message shown, in order, for the tests to compare.
class RecordingMessages final : public ReportMessages {
public:
    struct Shown {
        std::string m_strText;
        std::string m_strCaption;
        MessageIcon m_nIcon;
        bool operator==(const Shown&) const = default;
    };

    void Show(std::string_view text, std::string_view caption, MessageIcon icon) override {
        // The views are copied because the caller's text need not outlive this call.
        m_lstShown.push_back(Shown{std::string(text), std::string(caption), icon});
    }

    std::vector<Shown> m_lstShown;
};
