#pragma once

#include <QLabel>
#include <QString>

// A page label whose access key moves the focus to the control it names.
inline QLabel* BuddyLabel(const char* szText, QWidget* pBuddy, QWidget* pParent) {
    auto* pLabel = new QLabel(QString::fromLatin1(szText), pParent);
    pLabel->setBuddy(pBuddy);
    return pLabel;
}
