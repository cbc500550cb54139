/*
 * Turns the text of an edit into a bounded integer. ExchangeInt parses through ParseDialogInt,
 * picks one of two messages on failure, and returns the user to the edit with its text selected.
 */
#include "sheet/DataExchange.h"

#include <QLineEdit>

#include <climits>

#include "sheet/UserMessages.h"

QString IntegerRangeMessage(int nMin, int nMax) {
    return QString::fromLatin1(kEnterIntegerBetweenText).arg(nMin).arg(nMax);
}

bool ParseDialogInt(const QString& strText, int& nValue) {
    qsizetype i = 0;
    const qsizetype n = strText.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (i < n && isBlank(strText[i])) {
        ++i;
    }
    bool bNegative = false;
    if (i < n && (strText[i] == u'-' || strText[i] == u'+')) {
        bNegative = strText[i] == u'-';
        ++i;
    }
    long long nAcc = 0;
    const qsizetype nFirstDigit = i;
    while (i < n && strText[i] >= u'0' && strText[i] <= u'9') {
        // Stops growing once past 2147483648, so a long run of digits cannot overflow the
        // accumulator; later digits are still consumed, and the value is clamped below.
        if (nAcc <= static_cast<long long>(INT_MAX) + 1) {
            nAcc = nAcc * 10 + (strText[i].unicode() - u'0');
        }
        ++i;
    }
    // Blank text or a lone sign has no digits and is refused.
    if (i == nFirstDigit) {
        return false;
    }
    while (i < n && isBlank(strText[i])) {
        ++i;
    }
    // Anything left over fails the whole text, so "12a" and "1 2" are both refused with nValue
    // untouched.
    if (i != n) {
        return false;
    }
    if (bNegative) {
        nAcc = -nAcc;
    }
    if (nAcc > INT_MAX) {
        nAcc = INT_MAX;
    } else if (nAcc < INT_MIN) {
        nAcc = INT_MIN;
    }
    nValue = static_cast<int>(nAcc);
    return true;
}

bool ExchangeInt(QLineEdit* pEdit, int& nValue, int nMin, int nMax, UserMessages& messages,
                 QWidget* pParent) {
    QString strFailure;
    if (!ParseDialogInt(pEdit->text(), nValue)) {
        strFailure = QString::fromLatin1(kEnterIntegerText);
    } else if (nValue < nMin || nValue > nMax) {
        strFailure = IntegerRangeMessage(nMin, nMax);
    } else {
        return true;
    }
    messages.Show(pParent, strFailure, QString::fromLatin1(kAppMessageCaption),
                  QMessageBox::Warning);
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
    return false;
}
