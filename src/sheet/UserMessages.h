#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Messages to the user from dialogs and pages. The program shows message boxes; tests
// record what would have been shown.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void Show(QWidget* pParent, const QString& strText, const QString& strCaption,
                      QMessageBox::Icon nIcon) = 0;
};

class MessageBoxMessages final : public UserMessages {
public:
    void Show(QWidget* pParent, const QString& strText, const QString& strCaption,
              QMessageBox::Icon nIcon) override;
};

// The caption of the program's own messages (validation, tips file).
inline constexpr const char* kAppMessageCaption = "Orvane32";
