/*
 * Stands in for message boxes: a Show call returns at once and adds its text, caption and icon to
 * a list in call order, which a test reads whole or as texts alone.
 */
#pragma once

#include "ScriptedRunner.h"
#include "sheet/UserMessages.h"

#include <QMessageBox>
#include <QString>

#include <vector>

struct ShownMessage {
    QString m_strText;
    QString m_strCaption;
    QMessageBox::Icon m_nIcon;
};

class RecordingMessages final : public UserMessages {
public:
    void Show(QWidget*, const QString& strText, const QString& strCaption,
              QMessageBox::Icon nIcon) override {
        m_lstShown.push_back({strText, strCaption, nIcon});
    }
    std::vector<QString> Texts() const {
        std::vector<QString> lst;
        for (const ShownMessage& shown : m_lstShown) {
            lst.push_back(shown.m_strText);
        }
        return lst;
    }
    std::vector<ShownMessage> m_lstShown;
};
