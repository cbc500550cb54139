#pragma once

#include "ReportDocParts.h"
#include "TempDir.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

#include <memory>

// The report view showing Quartz from the shipped database, where it has its real length
// (some 9,300 localities). Made once the application object exists.
struct ShippedQuartzView {
    ShippedQuartzView() {
        parts.index.Reload(nullptr);
        doc = std::make_unique<COrvane32Doc>(parts.Context());
        view = std::make_unique<COrvane32View>(*doc);
        view->resize(800, 600);
        view->show();
        if (const IndexEntry* entry = parts.index.Find("Quartz")) {
            doc->ShowMineralReport(*entry);
        }
    }

    ScopedCurrentDir cwd{ORVANE_SHIPPED_DATABASE_DIR};
    ReportDocParts parts;
    std::unique_ptr<COrvane32Doc> doc;
    std::unique_ptr<COrvane32View> view;
};
