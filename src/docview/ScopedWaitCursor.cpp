/*
 * Pushes one Qt override cursor on construction and pops it once, by Release or the destructor,
 * whichever runs first.
 */
#include "ScopedWaitCursor.h"

#include <QApplication>
#include <QCursor>

ScopedWaitCursor::ScopedWaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

ScopedWaitCursor::~ScopedWaitCursor() {
    Release();
}

void ScopedWaitCursor::Release() {
    if (m_bActive) {
        m_bActive = false;
        QApplication::restoreOverrideCursor();
    }
}
