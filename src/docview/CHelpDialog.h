#pragma once

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

// A dialog whose controls lead to topics of the help book: F1 on a control, the "?" caption
// button, or a right click on it. Each derived dialog gives its table of control id to help
// context; a control not in the table has no topic.
class CHelpDialog : public QDialog {
    Q_OBJECT
public:
    using HelpIds = std::vector<std::pair<unsigned, unsigned>>;
    using HelpRequest = std::function<void(unsigned nContext)>;

    explicit CHelpDialog(QWidget* pParent = nullptr);

    virtual const HelpIds& GetHelpIds() const = 0;
    // Where topics are shown; without one the requests are ignored.
    void SetHelpRequest(HelpRequest request) { m_helpRequest = std::move(request); }

    // The control's id, as the help table names it.
    static void SetControlId(QWidget* pControl, int nId);
    static int ControlId(const QWidget* pControl);
    // The context for a control (or the nearest enclosing one with an id); 0 for none.
    unsigned HelpContextFor(const QWidget* pControl) const;

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Watches the dialog's controls for help requests; call once they are made.
    void WatchControlsForHelp();

private:
    bool RequestHelpFor(const QWidget* pControl);

    HelpRequest m_helpRequest;
};
