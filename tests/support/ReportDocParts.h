#pragma once

#include "database/MineralIndex.h"
#include "docview/DocTypeOptions.h"
#include "docview/DocumentStartOptions.h"
#include "docview/ReportContext.h"
#include "formats/DocTypeTable.h"
#include "platform/AppSettings.h"
#include "reports/ReportHistory.h"
#include "reports/ReportMessages.h"

#include <string_view>

// What a report document is made with in tests and benchmarks, as the application object
// holds it: the index (its owner loads it), the history, the settings, and message boxes that
// show nothing.
struct ReportDocParts {
    class SilentMessages final : public ReportMessages {
    public:
        void Show(std::string_view, std::string_view, MessageIcon) override {}
    };

    ReportContext Context() {
        return ReportContext{index, history, settings, messages, docTypes, typeOptions, start};
    }

    MineralIndex index;
    ReportHistory history;
    AppSettings settings;
    SilentMessages messages;
    DocTypeTable docTypes{nullptr};
    DocTypeOptionsSet typeOptions;
    DocumentStartOptions start;
};
