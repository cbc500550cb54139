#pragma once

#include "richtext/RtfEventRecorder.h"
#include "richtext/RtfSink.h"
#include "richtext/qt/ShownFormat.h"

#include <vector>

class QTextCursor;

// A table as the RTF reader reports it, row by row, kept until it is whole: Qt rebuilds a
// table's grid on every row added, so the table is made once, at its full size.
class PendingTable final {
public:
    bool Empty() const { return m_vecRows.empty(); }

    // What belongs in the open cell goes here; a row and a cell are opened when none is.
    RtfSink& OpenCell();
    void EndCell(const RtfParaFormat& pf, const RtfCharFormat& cf);
    void EndRow(const RtfRowFormat& row);

    // Inserts the table at the cursor, which ends up in the paragraph after it; the pending
    // table is empty again. The cells' text is shown as `shown` says.
    void Insert(QTextCursor& cursor, const ShownFormat& shown);

private:
    struct Cell {
        RtfEventRecorder m_events;
        RtfParaFormat m_pf; // the format of its last paragraph, from the cell mark
        RtfCharFormat m_cf;
        bool m_bClosed = false;
    };
    struct Row {
        std::vector<Cell> m_vecCells;
        RtfRowFormat m_format;
        bool m_bEnded = false;
    };

    std::vector<Row> m_vecRows;
};
