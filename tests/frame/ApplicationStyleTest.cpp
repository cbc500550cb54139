// The application's style is the one Qt would use, with the overflow buttons' arrows painted:
// the buttons still show arrows, and styles copied from it copy the style beneath.
#include "frame/ApplicationStyle.h"

#include "frame/BandedPaintStyle.h"

#include "GuiTestApplication.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Whether the icon, drawn at the size the buttons show it, has anything to see.
bool ShowsSomething(const QIcon& icon) {
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(ApplicationStyleTest, IsTheStyleQtWouldUseAndCopiesOfItCopyThat) {
    EnsureApplication();
    const QString strBefore = ApplicationStyle::BaseKey();
    ASSERT_FALSE(strBefore.isEmpty());
    ApplicationStyle::Install();
    const QStyle* pInstalled = QApplication::style();
    ASSERT_NE(qobject_cast<const ApplicationStyle*>(pInstalled), nullptr);
    EXPECT_EQ(ApplicationStyle::BaseKey(), strBefore);
    // A second install keeps the first.
    ApplicationStyle::Install();
    EXPECT_EQ(QApplication::style(), pInstalled);
    // The banded style paints over a copy of the same style, not Qt's fallback.
    BandedPaintStyle banded;
    ASSERT_NE(banded.baseStyle(), nullptr);
    EXPECT_EQ(banded.baseStyle()->name(), strBefore);
}

TEST(ApplicationStyleTest, OverflowButtonsShowArrowsEitherWay) {
    EnsureApplication();
    ApplicationStyle::Install();
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QMainWindow window;
        window.setLayoutDirection(direction);
        window.menuBar()->addMenu(QStringLiteral("&File"));
        auto* pBar = window.addToolBar(QStringLiteral("Bar"));
        pBar->addAction(QStringLiteral("Open"));
        for (const char* pszName : {"qt_menubar_ext_button", "qt_toolbar_ext_button"}) {
            SCOPED_TRACE(pszName);
            const auto* pButton = window.findChild<QToolButton*>(QString::fromLatin1(pszName));
            ASSERT_NE(pButton, nullptr);
            EXPECT_TRUE(ShowsSomething(pButton->icon()));
        }
        for (QStyle::StandardPixmap pixmap : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                              QStyle::SP_ToolBarVerticalExtensionButton}) {
            EXPECT_TRUE(
                ShowsSomething(QApplication::style()->standardIcon(pixmap, nullptr, &window)));
        }
    }
}
