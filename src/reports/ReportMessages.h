#pragma once

#include <string_view>

// The report operations' messages to the user. The window program shows each as a message
// box with an OK button and no owner window; the command-line tool prints it on stderr.
enum class MessageIcon {
    None,
    Information,
    Warning,
    Error,
};

class ReportMessages {
public:
    virtual ~ReportMessages() = default;
    virtual void Show(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};

// The fixed texts, captions and icons of the report messages.
struct ReportMessage {
    std::string_view m_strText;
    std::string_view m_strCaption;
    MessageIcon m_nIcon;
};

inline constexpr ReportMessage kCannotOpenLocalityIndex{
    "Cannot open global locality index (global.loc)", "Error!", MessageIcon::Warning};
inline constexpr ReportMessage kNotEnoughMemory{"Not enough memory! Sorry.", "Error!",
                                                MessageIcon::Warning};
inline constexpr ReportMessage kNoLocalitiesFound{"No localities found matching text entered",
                                                  "Sorry!", MessageIcon::None};

inline void ShowReportMessage(ReportMessages& messages, const ReportMessage& message) {
    messages.Show(message.m_strText, message.m_strCaption, message.m_nIcon);
}
