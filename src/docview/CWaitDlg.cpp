#include "CWaitDlg.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The dialog's picture (bitmap 228): a quartz crystal, a hexagonal prism with its point.
QPixmap CrystalPicture() {
    QPixmap pixmap(40, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF tip(20, 2), upperLeft(6, 16), upperMid(20, 20), upperRight(34, 16);
    const QPointF lowerLeft(6, 42), lowerMid(20, 46), lowerRight(34, 42);
    QPainterPath left;
    left.moveTo(tip);
    left.lineTo(upperLeft);
    left.lineTo(lowerLeft);
    left.lineTo(lowerMid);
    left.lineTo(upperMid);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(tip);
    right.lineTo(upperMid);
    right.lineTo(lowerMid);
    right.lineTo(lowerRight);
    right.lineTo(upperRight);
    right.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 110), 1.2));
    painter.setBrush(QColor(190, 205, 240));
    painter.drawPath(left);
    painter.setBrush(QColor(150, 170, 225));
    painter.drawPath(right);
    painter.drawLine(upperLeft, upperMid);
    painter.drawLine(upperMid, upperRight);
    return pixmap;
}

} // namespace

CWaitDlg::CWaitDlg() : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("CWaitDlg");
    setFont(QFont("MS Sans Serif", 8));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* picture = new QLabel(this);
    picture->setObjectName("picture");
    picture->setPixmap(CrystalPicture());
    auto* text = new QLabel(QString::fromLatin1(kText), this);
    text->setObjectName("text");
    auto* further = new QLabel(QString::fromLatin1(kFurtherText), this);
    further->setObjectName("further");

    auto* lines = new QVBoxLayout;
    lines->addWidget(text);
    lines->addWidget(further);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(lines, 1);
    setFixedSize(DialogUnitsToPixels(212, 57).expandedTo(layout->sizeHint()));
}

QSize CWaitDlg::DialogUnitsToPixels(int cx, int cy) const {
    // Dialog units: a quarter of the average character width, an eighth of the line height.
    const QFontMetrics metrics(font());
    return QSize(cx * metrics.averageCharWidth() / 4, cy * metrics.height() / 8);
}

void CWaitDlg::Create(const QWidget* centreOver) {
    // Centred over the main window, as a dialog is over the window that owns it.
    QRect area;
    if (centreOver != nullptr && centreOver->isVisible()) {
        area = centreOver->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        QRect frame = geometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    show();
    // The build that follows keeps the event loop busy, so the window must be on the screen
    // before it starts: the window system maps it a moment after it is shown, and a window
    // painted before that shows nothing.
    QWindow* window = windowHandle();
    QDeadlineTimer deadline(kMapWaitMs);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (window != nullptr && !window->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
    // Hands the painted window to the window system.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CWaitDlg::CloseWindow() {
    hide();
}

void CWaitDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Without a caption the window still needs an edge of its own.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
