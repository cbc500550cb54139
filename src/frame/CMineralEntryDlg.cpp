/*
 * Shows one mineral entry's own lines in a read-only box of fixed-pitch, unwrapped text. The
 * constructor has ReadEntryText cut the entry out of its data file and passes the bytes through
 * AnsiToQString before they reach the widget. A read that fails gives an empty box, not an error
 * message.
 */
#include "CMineralEntryDlg.h"

#include "DialogUnits.h"
#include "docview/AnsiQString.h"
#include "resourceids/ResourceIds.h"

#include "database/DataLineReader.h"
#include "database/DatabaseFileName.h"
#include "database/IndexEntry.h"
#include "platform/RegularFile.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <fstream>

std::string CMineralEntryDlg::ReadEntryText(const IndexEntry& entry) {
    std::ifstream in;
    // The tests run left to right, so a file is opened only for an offset of zero or more and a
    // name that passes the folder check.
    if (entry.GetOffset() < 0 || !IsNameInsideDatabaseFolder(entry.GetRef()) ||
        !OpenRegularFile(in, entry.GetRef())) {
        return {};
    }
    in.seekg(entry.GetOffset());
    if (!in) {
        return {};
    }
    std::string strText;
    std::string strLine;
    bool bFirst = true;
    for (;;) {
        const bool bMore = ReadDataLine(in, strLine);
        // A last line may come with a false return and still hold text; it is then kept and the
        // loop ends below. False with an empty line means nothing is left.
        if (!bMore && strLine.empty()) {
            break;
        }
        // bFirst keeps the entry's own "@" line from ending the loop at once. Lines "@A", "x",
        // "@B" give "@A\nx\n".
        if (!bFirst && !strLine.empty() && strLine.front() == '@') {
            break;
        }
        strText += strLine;
        strText += '\n';
        bFirst = false;
        if (!bMore) {
            break;
        }
    }
    return strText;
}

CMineralEntryDlg::CMineralEntryDlg(const IndexEntry& entry, QWidget* pParent) : QDialog(pParent) {
    setObjectName(QString::number(IDD_MINERAL_ENTRY_EDITOR));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Mineral Entry Editor"));
    setFont(DialogUnits::SansSerif8());
    const DialogUnits du(font());

    auto* pText = new QPlainTextEdit(this);
    pText->setReadOnly(true);
    pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    pText->setFont(fixed);
    pText->setPlainText(AnsiToQString(ReadEntryText(entry)));

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pText, 1);
    pLayout->addWidget(pButtons);
    resize(du.Size(300, 200));
}
