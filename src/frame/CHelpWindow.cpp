/*
 * Shows help pages from the built-in resources in a separate window with Contents, Back and Close
 * buttons. The constructor registers the resources and loads the style sheet before any page;
 * ShowPage then picks the page and brings the window to the front.
 */
#include "CHelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The help book lives in the frame library's resources; a static library needs them pulled in.
static void InitHelpResources() {
    // The macro declares an external function, so it must be used outside any namespace.
    Q_INIT_RESOURCE(orvane32);
}

CHelpWindow::CHelpWindow(QWidget* pParent) : QWidget(pParent, Qt::Window) {
    InitHelpResources();
    setWindowTitle(QStringLiteral("Orvane32 Help"));
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setSearchPaths({QStringLiteral(":/help")});
    m_pBrowser->setOpenExternalLinks(true);
    QFile css(QStringLiteral(":/help/help.css"));
    if (css.open(QIODevice::ReadOnly)) {
        // A default style sheet affects just the HTML loaded after it, so it is set before the
        // first page.
        m_pBrowser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    }

    auto* pContents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* pBack = new QPushButton(QStringLiteral("&Back"), this);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    connect(pContents, &QPushButton::clicked, this, [this] { ShowPage(QString()); });
    connect(pBack, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, pBack, &QPushButton::setEnabled);
    connect(pClose, &QPushButton::clicked, this, &QWidget::close);
    // No history exists yet; backwardAvailable switches the button from here on.
    pBack->setEnabled(false);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pContents);
    pButtons->addWidget(pBack);
    pButtons->addStretch(1);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pBrowser, 1);
    resize(640, 560);
}

void CHelpWindow::ShowPage(const QString& strPage) {
    const QString strTarget = strPage.isEmpty() ? QString::fromLatin1(kContents) : strPage;
    m_pBrowser->setSource(QUrl(QStringLiteral("qrc:/help/") + strTarget));
    show();
    // show() does nothing for a window already open behind others, so it is raised and activated
    // too.
    raise();
    activateWindow();
}
