/*
 * Lets tests run the reports sheet without a user and look at what it did. SheetTest builds a
 * controller over an index filled from bytes in memory, and Show gives the runner a script before
 * the controller opens the sheet, so the script works on the dialog while ShowReportsSheet is
 * still running. What the sheet asks of the document ends up as strings in RecordingTarget, which
 * a test compares after Show returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "database/IndexEntry.h"
#include "database/IndexRecord.h"
#include "database/MineralIndex.h"
#include "platform/AppSettings.h"
#include "sheet/ControlIds.h"
#include "sheet/DialogRunner.h"
#include "sheet/ReportsSheetController.h"
#include "sheet/ReportsSheetTarget.h"
#include "sheet/UserMessages.h"

#include "GuiTestApplication.h"
#include "ScriptedDialogs.h"

// Records what the sheet asked of the document, in order.
class RecordingTarget final : public ReportsSheetTarget {
public:
    void ClearViewModified() override { m_lstCalls.push_back("clear"); }
    void ShowMineralReport(const IndexEntry& entry) override {
        m_lstCalls.push_back("mineral:" + std::string(entry.GetName()));
    }
    void ShowLocalitySearchReport(const std::string& strText) override {
        m_lstCalls.push_back("locality:" + strText);
    }
    void OpenDocument(const std::filesystem::path& path) override {
        m_lstCalls.push_back("open:" + path.string());
    }
    std::vector<std::string> m_lstCalls;
};

inline QWidget* CurrentPageHost(QDialog& sheet) {
    return sheet.findChild<QTabWidget*>()->currentWidget();
}

// The user leaving an edit for another control of the same window.
inline void LeaveControl(QWidget* pControl) {
    // Sent directly, so the handlers have run when the call returns and the window does not need
    // the real focus.
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pControl, &event);
}

struct FixtureEntry {
    std::string m_strName;
    bool m_bAccepted = true;
    bool m_bSynonym = false;
};

// The bytes are the records one after another, in the order given. A synonym refers to the mineral
// "Quartz", another entry to the data file "minerals.dat".
inline std::string MakeIndexBytes(const std::vector<FixtureEntry>& lstEntries) {
    std::string bytes;
    for (const FixtureEntry& e : lstEntries) {
        IndexRecord record;
        record.m_strName = e.m_strName;
        record.m_bAccepted = e.m_bAccepted ? 1 : 0;
        record.m_bSynonym = e.m_bSynonym ? 1 : 0;
        record.m_strRef = e.m_bSynonym ? "Quartz" : "minerals.dat";
        record.AppendTo(bytes);
    }
    return bytes;
}

// Names "<prefix>0000", "<prefix>0001", ... in index order.
inline std::vector<FixtureEntry> NumberedEntries(const std::string& strPrefix, int nCount,
                                                 bool bAccepted = true, bool bSynonym = false) {
    std::vector<FixtureEntry> lst;
    for (int i = 0; i < nCount; ++i) {
        char szNumber[16];
        // Four digits keep text order equal to number order up to 9999: "0009" sorts before
        // "0010", where "9" would sort after "10".
        std::snprintf(szNumber, sizeof szNumber, "%04d", i);
        lst.push_back({strPrefix + szNumber, bAccepted, bSynonym});
    }
    return lst;
}

// A controller over an index and settings of the test's own, with a scripted sheet.
class SheetTest : public ::testing::Test {
protected:
    // Runs before the members and body of a derived fixture are set up, so these can count on the
    // application.
    SheetTest() { EnsureApplication(); }

    void LoadIndex(const std::vector<FixtureEntry>& lstEntries) {
        m_index.LoadFromBytes(MakeIndexBytes(lstEntries), nullptr);
    }

    // Shows the sheet at `nStartPage`, runs `script` on it, and dispatches on its result.
    void Show(int nStartPage, std::function<void(QDialog&)> script) {
        m_runner.m_script = std::move(script);
        m_controller.ShowReportsSheet(nStartPage, &m_target);
    }

    // Looks only in the page now in front. A missing control fails the test and still returns
    // null, since a fatal check cannot be used in a function with a result.
    template <typename T> static T* Control(QDialog& sheet, int nId) {
        T* pControl = FindControl<T>(CurrentPageHost(sheet), nId);
        EXPECT_NE(pControl, nullptr) << "control " << nId;
        return pControl;
    }

    static QStringList Items(const QListWidget* pList) {
        QStringList lst;
        for (int i = 0; i < pList->count(); ++i) {
            lst.append(pList->item(i)->text());
        }
        return lst;
    }

    static QStringList Items(const QComboBox* pCombo) {
        QStringList lst;
        for (int i = 0; i < pCombo->count(); ++i) {
            lst.append(pCombo->itemText(i));
        }
        return lst;
    }

    MineralIndex m_index;
    AppSettings m_settings;
    RecordingMessages m_messages;
    ScriptedRunner m_runner;
    RecordingTarget m_target;
    std::function<void()> m_reload;
    // Declared last because it is built from the members above. The callback looks at `m_reload`
    // when called, so a test can set it later or leave it empty.
    ReportsSheetController m_controller{m_index, m_settings,
                                        [this] {
                                            if (m_reload) {
                                                m_reload();
                                            }
                                        },
                                        m_messages, m_runner};
};

using Calls = std::vector<std::string>;
