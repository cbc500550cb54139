#pragma once

#include <QDialog>

#include <cstdio>
#include <memory>
#include <string>

#include "database/DatabaseFolder.h"

class DialogRunner;
class QCheckBox;
class QLabel;
class QPushButton;
class SettingsStore;
class UserMessages;

// "Orvane32 - Tip of the Day": one line of "tips.txt" at a time. Each showing goes on where
// the last one stopped; a tips file with a new time-stamp starts again from its top.
class CTipOfDayDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kSection = "Tip";
    static constexpr const char* kStartUpKey = "StartUp";
    static constexpr const char* kFilePosKey = "FilePos";
    static constexpr const char* kTimeStampKey = "TimeStamp";
    static constexpr const char* kFileName = DatabaseFolder::kTips;
    static constexpr const char* kCaption = "Orvane32 - Tip of the Day";
    static constexpr const char* kTipsMissingText =
        "Tips file does not exist in the prescribed directory";
    static constexpr const char* kTroubleText = "Trouble reading the tips file";
    static constexpr const char* kNoTipsText = "The tips file holds no tips.";
    static constexpr int kMaxLine = 999;

    // Reads the settings and the file and prepares the first tip; nothing is shown yet.
    CTipOfDayDialog(SettingsStore& store, UserMessages& messages, QWidget* pParent = nullptr);
    // Stores where the next showing starts reading.
    ~CTipOfDayDialog() override;

    // The next line that is a tip, after the last tip the first one again.
    void ReadNextTip(std::string& strNext);

    bool m_bShowAtStart = true;
    std::string m_strTipText; // as the file holds it, without its line end

    // Close: stores whether tips show at start-up. Esc and the close box store nothing.
    void accept() override;

    // The time-stamp text of a file: its birth time where the file system keeps one, else
    // its last-write time, as "Fri Dec 18 15:04:05 2026". Empty when the file is missing.
    static std::string FileTimeStamp(const char* szPath);

private:
    void ShowTip();
    void OnNextTip();

    SettingsStore& m_store;
    UserMessages& m_messages;
    std::unique_ptr<FILE, int (*)(FILE*)> m_fpTips;
    QCheckBox* m_pShowAtStart = nullptr;
    QLabel* m_pTipText = nullptr;
    QPushButton* m_pNextTip = nullptr;
};

// At the end of start-up: the dialog is made (so the reading position moves on) and shown
// when tips are wanted at start-up. True when it was shown.
bool ShowTipAtStartup(SettingsStore& store, UserMessages& messages, DialogRunner& runner);

// The Tip of the Day command: the dialog, shown whatever the start-up choice.
void ShowTipOfTheDay(SettingsStore& store, UserMessages& messages, DialogRunner& runner);

// The same with message boxes and a modal run, as the program uses them.
bool ShowTipAtStartup(SettingsStore& store);
void ShowTipOfTheDay(SettingsStore& store);
