#pragma once

#include <QDialog>

// About Orvane32 (dialog 172): the program's picture, its name and a short notice.
class CAboutDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    static QString NoticeText();
};
