#include "CLoadingDialog.h"

#include "frame/DialogUnits.h"
#include "frame/PaintedIcon.h"
#include "resourceids/ResourceIds.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Remembers the value it last painted, so that a position update paints the bar once: setValue
// paints it at once when the change shows, and only otherwise is a paint asked for.
class SplashProgressBar final : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    int PaintedValue() const { return m_nPainted; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QProgressBar::paintEvent(event);
        m_nPainted = value();
    }

private:
    int m_nPainted = -1;
};

} // namespace

CLoadingDialog::CLoadingDialog(QWidget* pParent)
    : QDialog(pParent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QString::number(IDD_LOADING));
    setFont(DialogUnits::SansSerif8());
    const DialogUnits du(font());
    setFixedSize(du.Size(327, 193));
    setAutoFillBackground(true);

    auto* pFrame = new QFrame(this);
    pFrame->setFrameShape(QFrame::Box);
    pFrame->setGeometry(rect());

    auto* pGroup = new QGroupBox(this);
    pGroup->setGeometry(du.Rect(7, 5, 313, 155));

    const QRect rcBig = du.Rect(14, 16, 96, 96);
    const int nBig = std::min(rcBig.width(), rcBig.height());
    auto* pPicture = new QLabel(pGroup);
    pPicture->setGeometry(QRect(rcBig.topLeft() - pGroup->pos(), QSize(nBig, nBig)));
    pPicture->setPixmap(ApplicationPicture(nBig, devicePixelRatioF()));

    auto* pTitle = new QLabel(QStringLiteral("Orvane32"), pGroup);
    QFont titleFont = font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    pTitle->setFont(titleFont);
    pTitle->setGeometry(du.Rect(118, 18, 190, 30).translated(-pGroup->pos()));

    auto* pText = new QLabel(QStringLiteral("A mineral encyclopedia: species, varieties and "
                                            "synonyms, their formulae and properties, and the "
                                            "places where they are found."),
                             pGroup);
    pText->setWordWrap(true);
    pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pText->setGeometry(du.Rect(118, 54, 186, 60).translated(-pGroup->pos()));

    const QRect rcSmall = du.Rect(280, 118, 24, 24);
    const int nSmall = std::min(rcSmall.width(), rcSmall.height());
    auto* pSmall = new QLabel(pGroup);
    pSmall->setGeometry(QRect(rcSmall.topLeft() - pGroup->pos(), QSize(nSmall, nSmall)));
    pSmall->setPixmap(ToolbarIcon(ID_QUICKSEARCH_MINERAL).pixmap(QSize(nSmall, nSmall)));

    auto* pLabel = new QLabel(QStringLiteral("Loading Data:"), this);
    pLabel->setGeometry(du.Rect(7, 170, 68, 10));

    m_pProgress = new SplashProgressBar(this);
    m_pProgress->setObjectName(QString::number(IDC_LOADPROGRESS));
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    m_pProgress->setGeometry(du.Rect(75, 170, 245, 10));

    // Drawn in plain lines and blocks: the default style's antialiased frames and striped bar
    // cost more to paint than the index load step they show, and the bar paints for every step.
    if (QStyle* pPlain = QStyleFactory::create(QStringLiteral("Windows"))) {
        pPlain->setParent(this);
        setStyle(pPlain);
        for (QWidget* pChild : findChildren<QWidget*>()) {
            pChild->setStyle(pPlain);
        }
        // That style's bar fills all of its rectangle: a new position repaints the bar alone,
        // not the dialog and its frame behind it.
        m_pProgress->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Centred on the screen when it is set up.
    if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QRect rcScreen = pScreen->geometry();
        move(rcScreen.center() - QPoint(width() / 2, height() / 2));
    }
}

void CLoadingDialog::SetPosition(int nPosition) {
    m_pProgress->setValue(std::clamp(nPosition, 0, 100));
    // The load blocks the event loop: a position not painted now would not show until it ends.
    if (m_pProgress->isVisible() &&
        static_cast<const SplashProgressBar*>(m_pProgress)->PaintedValue() !=
            m_pProgress->value()) {
        m_pProgress->repaint();
    }
}

void CLoadingDialog::Finish() {
    SetPosition(100);
}

void CLoadingDialog::ShowAndPaint() {
    show();
    raise();
    // Let the window system map the splash before the load keeps the loop busy; where that
    // did not paint it yet, it is painted now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_bPainted) {
        repaint();
    }
}

void CLoadingDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    m_bPainted = true;
}
