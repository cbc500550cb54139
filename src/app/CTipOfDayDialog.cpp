/*
 * Fetches tips one at a time from an open text file and shows them in a dialog, remembering
 * between runs how far it got. The constructor loads the settings, opens the file at the stored
 * position and fetches a tip; the Next Tip button fetches another through ReadNextTip; the
 * destructor stores the position reached. The settings store is held by reference and written as
 * late as the destructor, so it must outlive the dialog. The free functions at the end build the
 * dialog and run it.
 */
#include "app/CTipOfDayDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <ctime>

#include "docview/AnsiQString.h"
#include "platform/AnsiCodec.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"
#include "resourceids/ResourceIds.h"
#include "sheet/ControlIds.h"
#include "sheet/DialogRunner.h"
#include "sheet/SheetPictures.h"
#include "sheet/UserMessages.h"

namespace {

// One line as the C library's fgets reads a text file into 1000 bytes: at most 999
// characters, the line end kept, CR LF read as LF. False when nothing could be read.
bool ReadTipLine(FILE* fp, std::string& line) {
    line.clear();
    // A longer line comes back in pieces: after 999 characters the loop stops without a line end,
    // and the next call returns the rest as a line of its own.
    while (line.size() < static_cast<size_t>(CTipOfDayDialog::kMaxLine)) {
        int c = std::getc(fp);
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int next = std::getc(fp);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, fp);
            }
        }
        line += static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    return !line.empty();
}

// Needs a non-empty line, which ReadTipLine gives whenever it returns true. Blank lines, indented
// lines and those starting with ";" are passed over.
bool IsTip(const std::string& line) {
    const char c = line.front();
    return c != ' ' && c != '\t' && c != '\n' && c != ';';
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8(text, pos, cp)) {
            return false;
        }
    }
    return true;
}

// The shipped tips are UTF-8; older files are Windows-1252.
QString TipToQString(const std::string& tip) {
    // One bad sequence sends the entire line to the other decoding: "caf" followed by the single
    // byte 0xE9 is not valid UTF-8, so it is read as Windows-1252 and gives "café".
    if (IsValidUtf8(tip)) {
        return QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
    }
    return AnsiToQString(tip);
}

} // namespace

std::string CTipOfDayDialog::FileTimeStamp(const char* szPath) {
    struct statx st {};
    if (statx(AT_FDCWD, szPath, 0, STATX_BTIME | STATX_MTIME, &st) != 0) {
        return {};
    }
    // The mask tells which times were really filled in; the birth time may be missing even though
    // the call succeeded.
    const time_t nTime =
        (st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
    std::tm tmLocal{};
    char szText[64] = {};
    if (localtime_r(&nTime, &tmLocal) == nullptr || asctime_r(&tmLocal, szText) == nullptr) {
        return {};
    }
    // asctime_r ends its text with a line feed, which is cut off so that the stamp is stored and
    // compared as a single line.
    std::string strText(szText);
    while (!strText.empty() && std::isspace(static_cast<unsigned char>(strText.back()))) {
        strText.pop_back();
    }
    return strText;
}

CTipOfDayDialog::CTipOfDayDialog(SettingsStore& store, UserMessages& messages, QWidget* pParent)
    : QDialog(pParent), m_store(store), m_messages(messages), m_fpTips(nullptr, &std::fclose) {
    setWindowTitle(QString::fromLatin1(kCaption));

    // The stored value is the reverse of the field: 0, or no entry at all, means that tips are
    // shown.
    m_bShowAtStart = m_store.GetInt(kSection, kStartUpKey, 0) == 0;
    long nPos = m_store.GetInt(kSection, kFilePosKey, 0);

    m_fpTips.reset(OpenRegularFileStdio(kFileName));
    if (!m_fpTips) {
        m_strTipText = kTipsMissingText;
    } else {
        const std::string strStamp = FileTimeStamp(kFileName);
        // An old position means nothing in a changed file, so a different stamp starts at 0. The
        // new stamp is stored at once, and later runs go on from the stored position again.
        if (m_store.ReadString(kSection, kTimeStampKey).value_or(std::string()) != strStamp) {
            nPos = 0;
            m_store.WriteString(kSection, kTimeStampKey, strStamp);
        }
        // A position past the end is no failure here: fseek accepts it, the first read meets the
        // end, and ReadNextTip goes on from the top.
        if (std::fseek(m_fpTips.get(), nPos, SEEK_SET) != 0) {
            m_messages.Show(pParent, QString::fromLatin1(kTroubleText),
                            QString::fromLatin1(kAppMessageCaption), QMessageBox::Warning);
        } else {
            ReadNextTip(m_strTipText);
        }
    }

    // The white tip area: the bulb at its left, the tip beside it.
    auto* pTipArea = new QFrame(this);
    SetControlId(pTipArea, IDC_TIP_PICTURE);
    pTipArea->setFrameShape(QFrame::StyledPanel);
    pTipArea->setFrameShadow(QFrame::Sunken);
    pTipArea->setAutoFillBackground(true);
    QPalette palette = pTipArea->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    pTipArea->setPalette(palette);

    auto* pBulb = new QLabel(pTipArea);
    pBulb->setPixmap(TipBulbPixmap(48, qMax<qreal>(2.0, qApp->devicePixelRatio())));
    pBulb->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_pTipText = new QLabel(pTipArea);
    SetControlId(m_pTipText, IDC_TIP_STRING);
    m_pTipText->setWordWrap(true);
    m_pTipText->setTextFormat(Qt::PlainText);
    m_pTipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pTipText->setMinimumSize(320, 120);

    auto* pTipLayout = new QHBoxLayout(pTipArea);
    pTipLayout->addWidget(pBulb);
    pTipLayout->addWidget(m_pTipText, 1);

    m_pShowAtStart =
        new QCheckBox(QStringLiteral("&Show Tips on StartUp next time you run Orvane32"), this);
    SetControlId(m_pShowAtStart, IDC_TIP_STARTUP);
    m_pShowAtStart->setChecked(m_bShowAtStart);

    auto* pClose = new QPushButton(QStringLiteral("&Close"), this);
    pClose->setDefault(true);
    m_pNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    SetControlId(m_pNextTip, IDC_NEXT_TIP);
    // Keeps Enter on Close even while this button has the focus.
    m_pNextTip->setAutoDefault(false);
    m_pNextTip->setEnabled(m_fpTips != nullptr);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(pTipArea, 0, 0, 3, 1);
    pLayout->addWidget(pClose, 0, 1);
    pLayout->addWidget(m_pNextTip, 1, 1);
    pLayout->addWidget(m_pShowAtStart, 3, 0, 1, 2);
    pLayout->setRowStretch(2, 1);

    // Close first, as the dialog lists its controls, and it starts with the focus.
    QWidget::setTabOrder(pClose, m_pShowAtStart);
    QWidget::setTabOrder(m_pShowAtStart, m_pNextTip);
    pClose->setFocus(Qt::OtherFocusReason);

    connect(pClose, &QPushButton::clicked, this, &CTipOfDayDialog::accept);
    connect(m_pNextTip, &QPushButton::clicked, this, &CTipOfDayDialog::OnNextTip);
    ShowTip();
}

CTipOfDayDialog::~CTipOfDayDialog() {
    if (m_fpTips) {
        // The position lies just after the last line read, so the next dialog starts with the line
        // that follows. ftell gives -1 on failure, and a value above INT32_MAX does not fit the
        // setting; in both cases the old entry stays.
        const long nPos = std::ftell(m_fpTips.get());
        if (nPos >= 0 && nPos <= INT32_MAX) {
            m_store.WriteInt(kSection, kFilePosKey, static_cast<int>(nPos));
        }
    }
}

void CTipOfDayDialog::ReadNextTip(std::string& strNext) {
    if (!m_fpTips) {
        return;
    }
    // Two ends of the file without a tip between them mean the file has none; the move
    // back to its top is tried twice at most.
    int nEnds = 0;
    int nFailedMoves = 0;
    std::string line;
    for (;;) {
        if (!ReadTipLine(m_fpTips.get(), line)) {
            // Reading may have begun in the middle, so the first end proves nothing about the
            // lines before that point; the second comes after a pass from the top. A read error
            // counts as an end too.
            if (++nEnds > 1) {
                strNext = kNoTipsText;
                return;
            }
            std::clearerr(m_fpTips.get());
            while (std::fseek(m_fpTips.get(), 0, SEEK_SET) != 0) {
                m_messages.Show(this, QString::fromLatin1(kTroubleText),
                                QString::fromLatin1(kAppMessageCaption), QMessageBox::Warning);
                if (++nFailedMoves > 1) {
                    strNext.clear();
                    return;
                }
            }
            continue;
        }
        if (!IsTip(line)) {
            continue;
        }
        // The last line of the file may have no line end, and a piece cut at 999 characters has
        // none either.
        if (line.back() == '\n') {
            line.pop_back();
        }
        strNext = line;
        return;
    }
}

void CTipOfDayDialog::ShowTip() {
    m_pTipText->setText(TipToQString(m_strTipText));
}

void CTipOfDayDialog::OnNextTip() {
    ReadNextTip(m_strTipText);
    ShowTip();
}

void CTipOfDayDialog::accept() {
    m_bShowAtStart = m_pShowAtStart->isChecked();
    QDialog::accept();
    m_store.WriteInt(kSection, kStartUpKey, m_bShowAtStart ? 0 : 1);
}

bool ShowTipAtStartup(SettingsStore& store, UserMessages& messages, DialogRunner& runner) {
    CTipOfDayDialog dialog(store, messages);
    if (!dialog.m_bShowAtStart) {
        return false;
    }
    runner.Run(dialog);
    return true;
}

void ShowTipOfTheDay(SettingsStore& store, UserMessages& messages, DialogRunner& runner) {
    CTipOfDayDialog dialog(store, messages);
    runner.Run(dialog);
}

bool ShowTipAtStartup(SettingsStore& store) {
    // Both objects live until the call returns, and by then the dialog that refers to the messages
    // is gone.
    MessageBoxMessages messages;
    ExecDialogRunner runner;
    return ShowTipAtStartup(store, messages, runner);
}

void ShowTipOfTheDay(SettingsStore& store) {
    MessageBoxMessages messages;
    ExecDialogRunner runner;
    ShowTipOfTheDay(store, messages, runner);
}
