#pragma once

#include "TempDir.h"
#include "database/MineralIndex.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "docview/DocTypeOptions.h"
#include "docview/DocumentStartOptions.h"
#include "docview/ReportContext.h"
#include "formats/DocTypeTable.h"
#include "platform/AppSettings.h"
#include "reports/ReportHistory.h"
#include "reports/ReportMessages.h"

#include <memory>

// The report view showing Quartz from the shipped database, where it has its real length
// (some 9,300 localities). Made once the application object exists.
struct ShippedQuartzView {
    class SilentMessages final : public ReportMessages {
    public:
        void Show(std::string_view, std::string_view, MessageIcon) override {}
    };

    ShippedQuartzView() {
        index.Reload(nullptr);
        doc = std::make_unique<COrvane32Doc>(
            ReportContext{index, history, settings, messages, docTypes, typeOptions, start});
        view = std::make_unique<COrvane32View>(*doc);
        view->resize(800, 600);
        view->show();
        if (const IndexEntry* entry = index.Find("Quartz")) {
            doc->ShowMineralReport(*entry);
        }
    }

    ScopedCurrentDir cwd{ORVANE_SHIPPED_DATABASE_DIR};
    MineralIndex index;
    ReportHistory history;
    AppSettings settings;
    SilentMessages messages;
    DocTypeTable docTypes{nullptr};
    DocTypeOptionsSet typeOptions;
    DocumentStartOptions start;
    std::unique_ptr<COrvane32Doc> doc;
    std::unique_ptr<COrvane32View> view;
};
