#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

// Controls carry their dialog-template id as a property, so tests and the pages' own code
// can find them by the numbers the program has always used.
inline constexpr const char* kControlIdProperty = "controlId";

inline void SetControlId(QWidget* pControl, int nId) {
    pControl->setProperty(kControlIdProperty, nId);
}

template <typename T> T* FindControl(const QWidget* pRoot, int nId) {
    for (T* pChild : pRoot->findChildren<T*>()) {
        if (pChild->property(kControlIdProperty).toInt() == nId) {
            return pChild;
        }
    }
    return nullptr;
}
