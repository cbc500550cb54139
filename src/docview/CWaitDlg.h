#pragma once

#include <QDialog>

// "Preparing report": a captionless popup shown while a report is built on the user-interface
// thread, so it is painted explicitly before the work starts. No buttons, no input.
class CWaitDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 181;
    static constexpr const char* kText =
        "Preparing report from Database information.\nPlease wait.....";
    static constexpr const char* kFurtherText = "Sorting subjects, formulae and localities.";
    // How long Create waits at most for the window system to put the window on the screen.
    static constexpr int kMapWaitMs = 250;

    CWaitDlg();

    // Shows the dialog centred over `centreOver` (the main window; the screen when there is
    // none shown) and paints it at once.
    void Create(const QWidget* centreOver = nullptr);
    // Hides the window; the object lives on until the report operation ends.
    void CloseWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize DialogUnitsToPixels(int cx, int cy) const;
};
