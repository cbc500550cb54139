/*
 * Builds the About box once, in the constructor, at a fixed size. Positions are given in dialog
 * units and converted to pixels through the dialog's font. The child widgets belong to the dialog,
 * which deletes them.
 */
#include "CAboutDlg.h"

#include "DialogUnits.h"
#include "PaintedIcon.h"

#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("About Orvane32"));
    // Set before the converter is built from font(), and before the children, which inherit it.
    setFont(DialogUnits::SansSerif8());
    const DialogUnits du(font());
    setFixedSize(du.Size(352, 161));

    auto* pPicture = new QLabel(this);
    const QRect rcPicture = du.Rect(10, 10, 80, 80);
    // Equal numbers of horizontal and vertical units need not give equal pixels, so the shorter
    // side is used to keep the picture square.
    const int nSide = std::min(rcPicture.width(), rcPicture.height());
    pPicture->setGeometry(QRect(rcPicture.topLeft(), QSize(nSide, nSide)));
    pPicture->setPixmap(ApplicationPicture(nSide, devicePixelRatioF()));

    auto* pName = new QLabel(QStringLiteral("Orvane32 Version 1.0"), this);
    QFont bold = font();
    bold.setBold(true);
    // Relies on a font sized in points; pointSize() is -1 for one sized in pixels.
    bold.setPointSize(bold.pointSize() + 4);
    pName->setFont(bold);
    pName->setGeometry(du.Rect(100, 12, 240, 16));

    auto* pNotice = new QLabel(NoticeText(), this);
    pNotice->setWordWrap(true);
    // A label centres its text vertically by default; this starts the notice at the top of its
    // box.
    pNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pNotice->setGeometry(du.Rect(100, 34, 240, 90));

    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    // Lets Enter press the button, which closes the dialog as accepted.
    pOk->setDefault(true);
    pOk->setGeometry(du.Rect(295, 138, 50, 14));
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
}

QString CAboutDlg::NoticeText() {
    return QStringLiteral(
        "A mineral encyclopedia for the desktop.\n\n"
        "Press F2 and type a mineral's name to read its report, F3 to find the minerals of a "
        "locality, F4 to browse the index. The database is read from the folder the program "
        "was started in and is never changed.\n\n"
        "Copyright \u00A9 Varnelhouse.");
}
