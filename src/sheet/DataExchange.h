#pragma once

#include <QString>

class QLineEdit;
class QWidget;
class UserMessages;

// Moving values from controls into a page's members with the standard validation messages.
// On a failure the message is shown, the control gets the focus back, and false is returned.

inline constexpr const char* kEnterIntegerText = "Please enter an integer.";
inline constexpr const char* kEnterIntegerBetweenText =
    "Please enter an integer between %1 and %2.";

// "Please enter an integer between 20 and 10000." for 20, 10000.
QString IntegerRangeMessage(int nMin, int nMax);

// A whole decimal integer with an optional sign, blanks around it allowed. Values beyond
// the int range saturate, so they fail any range check that follows.
bool ParseDialogInt(const QString& strText, int& nValue);

// Parses the edit into `nValue` (left unchanged when the text is no integer), then checks
// the range; a value out of range is stored before the message, as the framework does.
bool ExchangeInt(QLineEdit* pEdit, int& nValue, int nMin, int nMax, UserMessages& messages,
                 QWidget* pParent);
