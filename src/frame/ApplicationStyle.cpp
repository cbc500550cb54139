/*
 * Puts a proxy over a fresh copy of the style in force and answers two icon requests itself,
 * passing the others on to that copy. Install replaces the application's style, so the
 * QApplication must exist before it is called.
 */
#include "ApplicationStyle.h"

#include "PaintedIcon.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

ApplicationStyle::ApplicationStyle(QStyle* pBase) : QProxyStyle(pBase) {}

void ApplicationStyle::Install() {
    if (qobject_cast<ApplicationStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    // Over a copy of the style in force, which follows the desktop, -style and
    // QT_STYLE_OVERRIDE.
    if (QStyle* pBase = QStyleFactory::create(BaseKey())) {
        // QApplication takes ownership of the new style, and the proxy owns its base. When the
        // factory does not know the key, the current style stays.
        QApplication::setStyle(new ApplicationStyle(pBase));
    }
}

QString ApplicationStyle::BaseKey() {
    const QStyle* pStyle = QApplication::style();
    // Proxies are peeled off down to the plain style beneath, so after Install the key is still
    // that of the base and not of this wrapper.
    while (const auto* pProxy = qobject_cast<const QProxyStyle*>(pStyle)) {
        pStyle = pProxy->baseStyle();
    }
    return pStyle != nullptr ? pStyle->name() : QString();
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption,
                                     const QWidget* pWidget) const {
    // The painted arrows point right or down; a right-to-left bar keeps the style's.
    const Qt::LayoutDirection direction = pOption != nullptr   ? pOption->direction
                                          : pWidget != nullptr ? pWidget->layoutDirection()
                                                               : QApplication::layoutDirection();
    // The down arrow suits both layout directions, so only the horizontal button depends on the
    // direction.
    if (standardIcon == SP_ToolBarVerticalExtensionButton ||
        (standardIcon == SP_ToolBarHorizontalExtensionButton && direction == Qt::LeftToRight)) {
        return OverflowIcon(standardIcon == SP_ToolBarVerticalExtensionButton);
    }
    return QProxyStyle::standardIcon(standardIcon, pOption, pWidget);
}
