#pragma once

#include "docview/HelpPair.h"

#include <QDialog>

#include <cstdint>
#include <functional>

// The base of dialogs whose controls carry context help: the "?" caption button and What's
// This, F1 on the focused control and a right click on a control show the topic of the help
// context the dialog's table names for that control.
class CHelpDialog : public QDialog {
    Q_OBJECT
public:
    // Shows a context's topic at a global position; tests record instead.
    using TopicShower = std::function<void(uint32_t context, const QPoint& globalPos)>;

    explicit CHelpDialog(QWidget* parent = nullptr);

    // The dialog's help table, ended by a (0, 0) row; null for none.
    virtual const HelpPair* GetHelpIds() const = 0;

    // A control's id, the number the help table names it by.
    static void SetControlId(QWidget* control, int id);
    static int ControlId(const QWidget* control);
    // The context the table gives a control, 0 when none.
    uint32_t HelpContextFor(const QWidget* control) const;
    bool HasContextHelpButton() const;

    void SetTopicShower(TopicShower shower) { m_shower = std::move(shower); }

protected:
    // Adds the "?" button and gives the controls of the table their topics' texts.
    virtual void OnInitDialog();
    void RemoveContextHelpButton();
    // Shows the topic of the control under or owning `widget`; false when it has none.
    bool ShowHelpFor(QWidget* widget, const QPoint& globalPos);

    void setVisible(bool visible) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TopicShower m_shower;
    bool m_bInitialised = false;
};
