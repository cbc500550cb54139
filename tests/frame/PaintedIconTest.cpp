#include "frame/PaintedIcon.h"
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "frame/FrameResources.h"
#include "frame/IconColours.h"
#include "resourceids/ResourceIds.h"

#include "platform/AppSettings.h"

#include "GuiTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
const QPalette& Light() {
    static const QPalette s_palette(QColor(0xEF, 0xEF, 0xEF));
    return s_palette;
}
const QPalette& Dark() {
    static const QPalette s_palette(QColor(0x31, 0x36, 0x3B));
    return s_palette;
}

// How an icon reads on a button: of the pixels it covers, the share that stands out from the
// button colour by 3:1, and how many pixels of the whole square differ from it visibly
// (1.5:1) and strongly (3:1).
struct Reading {
    double dInkShare = 0;
    int nVisible = 0;
    int nStrong = 0;
};

Reading Read(const QPixmap& pixmap, const QColor& button) {
    QImage icon = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    icon.setDevicePixelRatio(1);
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(button);
    {
        QPainter p(&shown);
        p.drawImage(0, 0, icon);
    }
    Reading r;
    int nCovered = 0;
    int nCoveredStrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const double dContrast = ContrastRatio(QColor(shown.pixel(x, y)), button);
            r.nVisible += dContrast >= 1.5 ? 1 : 0;
            r.nStrong += dContrast >= 3.0 ? 1 : 0;
            if (qAlpha(icon.pixel(x, y)) >= 128) {
                ++nCovered;
                nCoveredStrong += dContrast >= 3.0 ? 1 : 0;
            }
        }
    }
    r.dInkShare = nCovered > 0 ? double(nCoveredStrong) / nCovered : 0;
    return r;
}

QIcon OnPalette(int nId, const QPalette& palette) {
    return ToolbarIcon(nId, [palette] { return palette; });
}
} // namespace

TEST(IconColoursTest, ContrastRatioRunsFromOneToTwentyOne) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST(IconColoursTest, AccentsStandOutOnLightAndDarkButtons) {
    for (const QPalette* pPalette : {&Light(), &Dark()}) {
        const IconColours colours = IconColours::FromPalette(*pPalette);
        EXPECT_EQ(colours.IsDark(), pPalette == &Dark());
        for (const QColor& accent : {QColor(0xE0, 0x8A, 0x1E), QColor(0x3C, 0x7C, 0xD0),
                                     QColor(0x2E, 0x8B, 0x57), QColor(0xD0, 0x3A, 0x2F)}) {
            const QColor shown = colours.Accent(accent);
            EXPECT_GE(ContrastRatio(shown, colours.m_crBack), 3.0)
                << accent.name().toStdString() << " on " << colours.m_crBack.name().toStdString();
            // The hue is kept: an amber stays amber, a blue stays blue.
            EXPECT_NEAR(shown.hslHue(), accent.hslHue(), 8) << accent.name().toStdString();
        }
    }
}

// Every toolbar picture on a light and a dark palette, at ratios 1 and 2: sharp at the ratio,
// drawn in ink that stands out from the button, and dimmed but still there when disabled.
TEST(PaintedIconTest, ToolbarPicturesReadOnLightAndDarkPalettes) {
    EnsureApplication();
    for (int nId : ToolbarButtons()) {
        if (nId == 0) {
            continue;
        }
        for (const QPalette* pPalette : {&Light(), &Dark()}) {
            const QColor button = pPalette->color(QPalette::Button);
            for (qreal dRatio : {1.0, 2.0}) {
                const QIcon icon = OnPalette(nId, *pPalette);
                const QPixmap enabled = icon.pixmap(QSize(19, 18), dRatio, QIcon::Normal);
                const QPixmap disabled = icon.pixmap(QSize(19, 18), dRatio, QIcon::Disabled);
                const std::string where = std::to_string(nId) + " on " +
                                          button.name().toStdString() + " at " +
                                          std::to_string(dRatio);
                EXPECT_EQ(enabled.size(), QSize(19, 18) * dRatio) << where;
                EXPECT_EQ(enabled.devicePixelRatio(), dRatio) << where;

                const Reading on = Read(enabled, button);
                const Reading off = Read(disabled, button);
                // A fifth at least: the rest may be pale fills an outline holds together.
                EXPECT_GE(on.dInkShare, 0.2) << where;
                EXPECT_LT(off.nStrong, on.nStrong / 4 + 1) << where;
                EXPECT_GT(off.nVisible, on.nStrong / 4) << where;
            }
        }
    }
}

// The toolbar's pictures follow the palette in force, also when it changes after start-up:
// the window's own or the whole application's, as a desktop's colour scheme change does.
TEST(PaintedIconTest, ToolbarPicturesFollowAPaletteChange) {
    EnsureApplication();
    const QPalette before = QApplication::palette();
    for (bool bApplication : {false, true}) {
        SCOPED_TRACE(bApplication ? "application" : "window");
        AppSettings settings;
        CMainFrame frame(settings);
        frame.SetClientView(new QTextEdit);
        QAction* pAction = frame.Commands().Action(ID_TOOL_NOT_ACTIVE);
        QWidget* pButton = frame.ToolBar()->widgetForAction(pAction);
        ASSERT_NE(pButton, nullptr);
        pAction->setEnabled(true);

        for (const QPalette* pPalette : {&Dark(), &Light(), &Dark()}) {
            if (bApplication) {
                QApplication::setPalette(*pPalette);
            } else {
                frame.setPalette(*pPalette);
            }
            // The application's palette reaches the widgets by posted events.
            QCoreApplication::processEvents();
            const QColor button = pPalette->color(QPalette::Button);
            const Reading icon = Read(pAction->icon().pixmap(QSize(19, 18), 1.0), button);
            EXPECT_GE(icon.dInkShare, 0.9) << button.name().toStdString();
            // What the button shows, not only what the icon would draw.
            const QImage shown = pButton->grab().toImage();
            int nInk = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    nInk += ContrastRatio(QColor(shown.pixel(x, y)), button) >= 3.0 ? 1 : 0;
                }
            }
            EXPECT_GE(nInk, icon.nStrong) << button.name().toStdString();
        }
    }
    QApplication::setPalette(before);
}

// The bar's overflow arrows are ours, not the style's dark ones, also after the bar turns.
TEST(PaintedIconTest, OverflowArrowsReadOnADarkBarEitherWay) {
    EnsureApplication();
    AppSettings settings;
    CMainFrame frame(settings);
    frame.SetClientView(new QTextEdit);
    frame.setPalette(Dark());
    frame.resize(300, 200);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* pOverflow =
        frame.ToolBar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(pOverflow, nullptr);
    EXPECT_TRUE(pOverflow->isVisible());

    const QColor button = Dark().color(QPalette::Button);
    for (Qt::ToolBarArea area : {Qt::LeftToolBarArea, Qt::TopToolBarArea}) {
        frame.addToolBar(area, frame.ToolBar());
        QCoreApplication::processEvents();
        for (qreal dRatio : {1.0, 2.0}) {
            const Reading arrows = Read(pOverflow->icon().pixmap(QSize(12, 12), dRatio), button);
            EXPECT_GE(arrows.dInkShare, 0.9) << area << " " << dRatio;
        }
    }
}
