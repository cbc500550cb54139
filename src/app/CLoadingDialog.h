#pragma once

#include "database/IndexLoadProgress.h"

#include <QDialog>

class QProgressBar;

// The splash shown while the index loads (dialog 157): borderless, centred on the screen,
// "Loading Data:" beside the progress bar that the index load moves.
class CLoadingDialog final : public QDialog, public IndexLoadProgress {
    Q_OBJECT
public:
    explicit CLoadingDialog(QWidget* pParent = nullptr);

    void SetPosition(int nPosition) override;
    // The position the bar shows; its value follows only when the load is over.
    int ShownPosition() const;
    // The load is over: the bar shows full whatever the letters of the index were.
    void Finish();
    QProgressBar* ProgressBar() const { return m_pProgress; }

    // Shows the splash and paints it at once: the load that follows blocks the event loop.
    void ShowAndPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* m_pProgress;
    bool m_bPainted = false;
};
