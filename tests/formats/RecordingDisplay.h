#pragma once

#include "formats/ProgressDisplay.h"

#include <string>
#include <string_view>
#include <vector>

// The status bar as the file classes drive it: every text in order, the idle text as "<idle>".
class RecordingDisplay final : public ProgressDisplay {
public:
    void ShowMessageText(std::string_view text) override { m_texts.emplace_back(text); }
    void ShowIdleText() override { m_texts.emplace_back("<idle>"); }
    std::vector<std::string> m_texts;
};
