#pragma once

#include <functional>
#include <vector>

// What the button message box measures before it lays itself out, in pixels.
struct ChoiceBoxMetrics {
    int m_nLineHeight = 0;   // the font's line height
    int m_nXxxWidth = 0;     // the width of "XXX"
    int m_nCaptionWidth = 0; // the caption, in the box's font
    int m_nTextWidth = 0;    // the message on one line per paragraph
    int m_nTextHeight = 0;
    std::vector<int> m_lstButtonWidths; // each button caption
    int m_nIconWidth = 0;               // the system icon size
    int m_nIconHeight = 0;
    int m_nScreenWidth = 0;
};

struct ChoiceBoxRect {
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

    bool operator==(const ChoiceBoxRect&) const = default;
};

struct ChoiceBoxLayout {
    int m_nWidth = 0; // the client area
    int m_nHeight = 0;
    ChoiceBoxRect m_rcIcon;
    ChoiceBoxRect m_rcText;
    std::vector<ChoiceBoxRect> m_lstButtons;
};

// Lays out icon, message and a centred row of buttons. The box is as wide as the message row
// (up to five eighths of the screen), its caption and its buttons, whichever is widest; a
// message that does not fit is wrapped, and `wrappedHeight` gives its height at a width.
ChoiceBoxLayout LayOutChoiceBox(const ChoiceBoxMetrics& metrics,
                                const std::function<int(int width)>& wrappedHeight);
