/*
 * Builds and runs a message box with buttons named by the caller. The constructor makes the icon,
 * text and buttons, then measures them and has LayOutChoiceBox compute the rectangles. Pressing
 * button i ends the dialog with kFirstButtonId + i, and IndexFromResult turns that back into i.
 * The default and cancel indexes are set after construction and before the box is run.
 */
#include "CChoiceBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Wide and high enough that measuring in such a rectangle does not limit the text.
constexpr int kUnbounded = 1 << 20;

QStyle::StandardPixmap IconPixmap(int kind) {
    switch (kind) {
    case 1:
        return QStyle::SP_MessageBoxCritical;
    case 2:
        return QStyle::SP_MessageBoxQuestion;
    case 3:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// Splitting an empty string would give one empty entry, and so a button without a caption.
QStringList SplitButtons(const QString& buttons) {
    return buttons.isEmpty() ? QStringList() : buttons.split(QLatin1Char('\n'));
}

} // namespace

CChoiceBox::CChoiceBox(const QString& text, const QString& caption, const QString& buttons,
                       unsigned styleWord, HelpPair* helpTable, QWidget* parent)
    : CHelpDialog(parent), m_strText(text), m_lstButtons(SplitButtons(buttons)),
      m_pHelpTable(helpTable) {
    // The icon is in bits 4 to 7 of the style word: 0x30 gives 3. Values above 4 become 0, which
    // means no icon.
    const int field = static_cast<int>((styleWord >> 4) & 15);
    m_nIconKind = field >= 1 && field <= 4 ? field : 0;
    // Writes into the caller's array, which needs a row for each button. The box keeps the pointer
    // for GetHelpIds, so the array must outlive it.
    if (m_pHelpTable != nullptr) {
        for (int i = 0; i < m_lstButtons.size(); ++i) {
            m_pHelpTable[i].m_nControlId = static_cast<uint32_t>(kFirstButtonId + i);
        }
    }
    setWindowTitle(caption);
    QFont font = QApplication::font();
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    setFont(font);

    m_pIcon = new QLabel(this);
    SetControlId(m_pIcon, kStaticId);
    if (m_nIconKind != 0) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_pIcon->setPixmap(
            style()->standardIcon(IconPixmap(m_nIconKind), nullptr, this).pixmap(size, size));
    }
    m_pText = new QLabel(this);
    SetControlId(m_pText, kStaticId);
    // Plain text keeps Qt from reading markup in the message.
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setText(m_strText);
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < m_lstButtons.size(); ++i) {
        auto* button = new QPushButton(m_lstButtons[i], this);
        SetControlId(button, kFirstButtonId + i);
        // An auto-default button would become the default on getting the focus, overriding
        // SetDefaultIndex.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { done(kFirstButtonId + i); });
        m_lstButtonControls.push_back(button);
    }
    // Both calls work on the finished buttons, and LayOut also needs the font and window title set
    // above.
    SetDefaultIndex(0);
    LayOut();
}

// An index that fits no button leaves the box without a default button.
void CChoiceBox::SetDefaultIndex(int index) {
    m_nDefault = index;
    for (int i = 0; i < static_cast<int>(m_lstButtonControls.size()); ++i) {
        m_lstButtonControls[static_cast<size_t>(i)]->setDefault(i == index);
    }
}

QPushButton* CChoiceBox::Button(int index) const {
    return index >= 0 && index < static_cast<int>(m_lstButtonControls.size())
               ? m_lstButtonControls[static_cast<size_t>(index)]
               : nullptr;
}

void CChoiceBox::LayOut() {
    const QFontMetrics fm(font());
    const int textFlags = Qt::TextExpandTabs;
    ChoiceBoxMetrics metrics;
    metrics.m_nLineHeight = fm.height();
    metrics.m_nXxxWidth = fm.horizontalAdvance(QStringLiteral("XXX"));
    metrics.m_nCaptionWidth = fm.horizontalAdvance(windowTitle());
    const QRect textRect =
        fm.boundingRect(QRect(0, 0, kUnbounded, kUnbounded), textFlags, m_strText);
    metrics.m_nTextWidth = textRect.width();
    metrics.m_nTextHeight = textRect.height();
    for (const QString& caption : m_lstButtons) {
        // With this flag the "&" that marks a shortcut letter does not add to the width.
        metrics.m_lstButtonWidths.push_back(fm.size(Qt::TextShowMnemonic, caption).width());
    }
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    metrics.m_nIconWidth = iconSize;
    metrics.m_nIconHeight = iconSize;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    metrics.m_nScreenWidth = screenSize.width();

    // The layout chooses the text width and calls back for the height the message takes when
    // wrapped to it.
    m_layout = LayOutChoiceBox(metrics, [&](int width) {
        return fm
            .boundingRect(QRect(0, 0, width, kUnbounded), textFlags | Qt::TextWordWrap, m_strText)
            .height();
    });
    auto place = [](QWidget* w, const ChoiceBoxRect& rc) {
        w->setGeometry(rc.m_nLeft, rc.m_nTop, rc.m_nWidth, rc.m_nHeight);
    };
    place(m_pIcon, m_layout.m_rcIcon);
    place(m_pText, m_layout.m_rcText);
    for (size_t i = 0; i < m_lstButtonControls.size(); ++i) {
        place(m_lstButtonControls[i], m_layout.m_lstButtons[i]);
    }
    setFixedSize(m_layout.m_nWidth, m_layout.m_nHeight);
    // Centres the box by halving the space left over: a box 400 wide on a screen of 1024 starts at
    // 312.
    move((screenSize.width() - m_layout.m_nWidth) / 2,
         (screenSize.height() - m_layout.m_nHeight) / 2);
}

void CChoiceBox::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    if (m_pHelpTable == nullptr) {
        RemoveContextHelpButton();
    }
    if (QPushButton* button = Button(m_nDefault)) {
        button->setFocus();
    }
}

// Escape and the close button end up here. Without a cancel index nothing happens and the box
// stays open until a button is pressed; with cancel index 1 it ends with 11, as if button 1 were
// pressed.
void CChoiceBox::reject() {
    if (m_nCancel >= 0) {
        done(kFirstButtonId + m_nCancel);
    }
}

// A result of 12 gives index 2. Results that belong to no button give the cancel index, which is
// -1 if none was set.
int CChoiceBox::IndexFromResult(int result) const {
    const int index = result - kFirstButtonId;
    return index >= 0 && index < static_cast<int>(m_lstButtons.size()) ? index : m_nCancel;
}

int ChoiceBox(const QString& text, const QString& caption, const QString& buttons, unsigned style,
              int defaultIndex, int cancelIndex, HelpPair* helpTable, QWidget* parent,
              const DialogRun& run) {
    if (buttons.isEmpty()) {
        return cancelIndex == -1 ? 0 : cancelIndex;
    }
    CChoiceBox box(text, caption, buttons, style, helpTable, parent);
    box.SetDefaultIndex(defaultIndex);
    box.SetCancelIndex(cancelIndex);
    // An empty `run` means the ordinary blocking exec.
    const int result = run ? run(box) : box.exec();
    return box.IndexFromResult(result);
}
