#include "CLoadingDialog.h"

#include "frame/DialogUnits.h"
#include "frame/PaintedIcon.h"
#include "resourceids/ResourceIds.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>
#include <cstring>

namespace {

// Shows each position by painting only the pixels that the move changes. A whole-bar repaint,
// which setValue makes, waits under X for the server to finish reading the bar's last picture
// out of shared memory: a round trip for every position while the load blocks. Pixels that
// were not sent since that wait can be painted without it. The bar takes the value itself once
// the load is over.
class SplashProgressBar final : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    int ShownPosition() const { return m_nShown; }

    void ShowPosition(int nPosition) {
        if (!isVisible()) {
            m_nShown = nPosition;
            setValue(nPosition);
            return;
        }
        if (nPosition == m_nShown) {
            return;
        }
        if (m_painted.isNull() || m_painted.size() != size() * devicePixelRatio()) {
            m_painted = Look(m_nShown);
        }
        QImage next = Look(nPosition);
        const QRect rcChanged = ChangedRect(m_painted, next);
        m_nShown = nPosition;
        m_painted = std::move(next);
        if (!rcChanged.isEmpty()) {
            repaint(rcChanged);
        }
    }

    // The value follows what is shown; a paint of the whole bar comes with it where it differs.
    void TakeShownPosition() { setValue(m_nShown); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_ProgressBar, Option(m_nShown));
    }

private:
    QStyleOptionProgressBar Option(int nPosition) const {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.progress = nPosition;
        return option;
    }

    // The bar at `nPosition`, drawn as its paint draws it.
    QImage Look(int nPosition) const {
        const qreal dRatio = devicePixelRatio();
        QImage image(size() * dRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const QStyleOptionProgressBar option = Option(nPosition);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        return image;
    }

    // The bounds, in the bar's coordinates, of the pixels that differ between two looks.
    static QRect ChangedRect(const QImage& before, const QImage& after) {
        const int nWidth = after.width();
        const int nHeight = after.height();
        const auto nRowBytes = static_cast<size_t>(nWidth) * sizeof(QRgb);
        int nLeft = nWidth;
        int nRight = -1;
        int nTop = nHeight;
        int nBottom = -1;
        for (int y = 0; y < nHeight; ++y) {
            const auto* pBefore = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* pAfter = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            if (std::memcmp(pBefore, pAfter, nRowBytes) == 0) {
                continue;
            }
            int x = 0;
            while (pBefore[x] == pAfter[x]) {
                ++x;
            }
            int xLast = nWidth - 1;
            while (pBefore[xLast] == pAfter[xLast]) {
                --xLast;
            }
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, xLast);
            nTop = std::min(nTop, y);
            nBottom = y;
        }
        if (nRight < 0) {
            return {};
        }
        const qreal dRatio = after.devicePixelRatio();
        return QRectF(nLeft / dRatio, nTop / dRatio, (nRight - nLeft + 1) / dRatio,
                      (nBottom - nTop + 1) / dRatio)
            .toAlignedRect();
    }

    int m_nShown = 0;
    QImage m_painted; // the look at m_nShown, once a move has needed it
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
    // The load blocks the event loop: a position not painted now would not show until it ends.
    static_cast<SplashProgressBar*>(m_pProgress)->ShowPosition(std::clamp(nPosition, 0, 100));
}

int CLoadingDialog::ShownPosition() const {
    return static_cast<const SplashProgressBar*>(m_pProgress)->ShownPosition();
}

void CLoadingDialog::Finish() {
    SetPosition(100);
    static_cast<SplashProgressBar*>(m_pProgress)->TakeShownPosition();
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
