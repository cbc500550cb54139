/*
 * Ties controls to help topics by a number kept on the control as a dynamic property. A derived
 * dialog's table maps that number to a help context, and HelpContextFor does the lookup for the
 * other paths: the first show sets the What's This texts, while F1 and a right click go through
 * ShowHelpFor. Numbers must be set before the first show, or the What's This text is missing.
 */
#include "CHelpDialog.h"

#include "docview/HelpTopics.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWhatsThis>

namespace {
constexpr const char* kControlIdProperty = "orvaneControlId";
} // namespace

CHelpDialog::CHelpDialog(QWidget* parent)
    : QDialog(parent), m_shower([](uint32_t context, const QPoint& globalPos) {
          const QString text = HelpTopicText(context);
          if (!text.isEmpty()) {
              QWhatsThis::showText(globalPos, text);
          }
      }) {}

void CHelpDialog::SetControlId(QWidget* control, int id) {
    control->setProperty(kControlIdProperty, id);
}

int CHelpDialog::ControlId(const QWidget* control) {
    const QVariant id = control->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

uint32_t CHelpDialog::HelpContextFor(const QWidget* control) const {
    const HelpPair* table = GetHelpIds();
    const int id = control != nullptr ? ControlId(control) : -1;
    if (table == nullptr || id < 0) {
        return 0;
    }
    // Only a row with both numbers 0 ends the table, so a row (0, 5) is still searched; with
    // duplicate ids the first row wins.
    for (const HelpPair* pair = table; pair->m_nControlId != 0 || pair->m_nContext != 0; ++pair) {
        if (pair->m_nControlId == static_cast<uint32_t>(id)) {
            return pair->m_nContext;
        }
    }
    return 0;
}

bool CHelpDialog::HasContextHelpButton() const {
    return windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
}

void CHelpDialog::OnInitDialog() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    // What's This shows a control's own text, so each control of the table carries its topic.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (const uint32_t context = HelpContextFor(control)) {
            control->setWhatsThis(HelpTopicText(context));
        }
    }
}

void CHelpDialog::RemoveContextHelpButton() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool CHelpDialog::ShowHelpFor(QWidget* widget, const QPoint& globalPos) {
    // Climbs from the widget through its parents, stopping short of the dialog, so a group's topic
    // also serves the controls inside it. A null widget gives false.
    for (QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        if (const uint32_t context = HelpContextFor(w)) {
            if (m_shower) {
                m_shower(context, globalPos);
            }
            return true;
        }
    }
    return false;
}

void CHelpDialog::setVisible(bool visible) {
    // Before the window exists: changing its flags later would hide it again.
    if (visible && !m_bInitialised) {
        // Set first, so a show nested in OnInitDialog does not run it a second time.
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CHelpDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        const QPoint pos = focus != nullptr ? focus->mapToGlobal(focus->rect().center())
                                            : mapToGlobal(rect().center());
        ShowHelpFor(focus, pos);
        // F1 ends here even without a topic, so the base class does not see it.
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ShiftModifier) {
        QWhatsThis::enterWhatsThisMode();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHelpDialog::contextMenuEvent(QContextMenuEvent* event) {
    ShowHelpFor(childAt(event->pos()), event->globalPos());
}
