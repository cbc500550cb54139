#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help book: HTML pages shipped in the resources, shown in a window of their own.
class CHelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* pParent = nullptr);

    // Shows a page ("keys.html", "menus.html#report") or the contents when empty.
    void ShowPage(const QString& strPage);
    QTextBrowser* Browser() const { return m_pBrowser; }

    static constexpr const char* kContents = "index.html";

private:
    QTextBrowser* m_pBrowser;
};
