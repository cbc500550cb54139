#pragma once

#include "FixtureDatabase.h"
#include "GuiTestApplication.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "docview/DocTypeOptions.h"
#include "docview/DocumentStartOptions.h"
#include "docview/ReportContext.h"
#include "formats/ConverterFolder.h"
#include "formats/DocTypeTable.h"
#include "formats/ProgressDisplay.h"
#include "platform/AppSettings.h"
#include "reports/ReportHistory.h"
#include "reports/ReportMessages.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

struct ShownMessage {
    std::string m_strText;
    std::string m_strCaption;
    MessageIcon m_nIcon;
    // What the user saw around the message box.
    bool m_bWaitCursor = false;
    bool m_bWaitDialogUp = false;
};

class RecordingMessages final : public ReportMessages {
public:
    void Show(std::string_view text, std::string_view caption, MessageIcon icon) override;
    std::vector<ShownMessage> m_shown;
    const COrvane32Doc* m_pDoc = nullptr;
};

class RecordingStatus final : public ProgressDisplay {
public:
    void ShowMessageText(std::string_view text) override {
        m_texts.emplace_back(text);
        m_waitCursorShown.push_back(QApplication::overrideCursor() != nullptr);
    }
    void ShowIdleText() override { m_texts.emplace_back("For Help, press F1"); }
    std::vector<std::string> m_texts;
    // Whether a wait cursor was up as each message text was shown.
    std::vector<bool> m_waitCursorShown;
};

// A small database in a temporary folder that is the current folder, and a document with its
// view over it, the way the frame puts them together.
class DocFixture {
public:
    // Converter types are there only with a converter folder.
    explicit DocFixture(std::string converterFolder = {});
    virtual ~DocFixture();

    // Writes the standard minerals and localities and loads the index.
    void WriteStandardDatabase();
    void ReloadIndex();
    const IndexEntry& Entry(const char* name) const;
    // The view's text with paragraph ends as "\n", in UTF-8.
    std::string ViewText() const;

    TempDir m_dir;
    FixtureDatabase m_db{m_dir};
    ScopedCurrentDir m_cwd{m_dir.Path()};
    MineralIndex m_index;
    ReportHistory m_history;
    AppSettings m_settings;
    RecordingMessages m_messages;
    ConverterFolder m_converters;
    DocTypeTable m_docTypes;
    DocTypeOptionsSet m_typeOptions;
    DocumentStartOptions m_startOptions;
    RecordingStatus m_status;
    std::unique_ptr<COrvane32Doc> m_pDoc;
    COrvane32View* m_pView = nullptr; // owned by m_pWindow
    std::unique_ptr<QWidget> m_pWindow;
};
