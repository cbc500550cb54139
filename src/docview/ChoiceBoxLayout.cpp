/*
 * Places an icon, a text beside it and a centred row of buttons below, from sizes measured
 * beforehand. The width is settled first, since it decides whether the text must wrap; the text
 * height then fixes the button row and total height.
 */
#include "ChoiceBoxLayout.h"

#include <algorithm>

ChoiceBoxLayout LayOutChoiceBox(const ChoiceBoxMetrics& metrics,
                                const std::function<int(int width)>& wrappedHeight) {
    const int ix = metrics.m_nIconWidth;
    const int iy = metrics.m_nIconHeight;
    const int m = ix / 2;
    const int x3 = metrics.m_nXxxWidth;
    const int n = static_cast<int>(metrics.m_lstButtonWidths.size());
    const int bh = metrics.m_nLineHeight * 14 / 8;

    const int textRowWidth = metrics.m_nTextWidth + ix + 3 * m;
    const int screenLimit = metrics.m_nScreenWidth * 5 / 8;
    int buttonsWidth = (n + 1) * m;
    for (int wb : metrics.m_lstButtonWidths) {
        buttonsWidth += wb + 2 * x3;
    }

    ChoiceBoxLayout layout;
    // The screen limit caps only the text row; a long caption or many buttons can still make the
    // box wider.
    const int width =
        std::max({std::min(textRowWidth, screenLimit), metrics.m_nCaptionWidth, buttonsWidth});
    layout.m_nWidth = width;
    layout.m_rcIcon = {m, m, ix, iy};

    int textWidth = metrics.m_nTextWidth;
    int textHeight = metrics.m_nTextHeight;
    const int available = width - 3 * m - ix;
    if (textWidth > available) {
        textWidth = available;
        textHeight = wrappedHeight ? wrappedHeight(available) : textHeight;
    }
    layout.m_rcText = {ix + 2 * m, m, textWidth, textHeight};

    const int row = std::max(textHeight, iy);
    layout.m_nHeight = 3 * m + row + bh;

    // buttonsWidth includes both outer margins, so 2 * m is added back: width 300, buttonsWidth
    // 160 and m 16 give x = 86.
    int x = (width - buttonsWidth + 2 * m) / 2;
    const int top = row + 2 * m;
    for (int wb : metrics.m_lstButtonWidths) {
        const int w = 2 * x3 + wb;
        layout.m_lstButtons.push_back({x, top, w, bh});
        x += w + m;
    }
    return layout;
}
