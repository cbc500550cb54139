/*
 * Collects a table's cells while they are being read and builds the QTextTable once its size is
 * known. OpenCell hands out the event record of the current cell, EndCell and EndRow close cells
 * and rows with their formats, and Insert works out the grid, creates it at the cursor and replays
 * each cell's events into it. Until Insert runs the document is not touched; afterwards the object
 * is empty and can gather the next table.
 */
#include "richtext/qt/PendingTable.h"

#include "richtext/qt/QtFormatConversion.h"
#include "richtext/qt/RtfDocumentBuilder.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLength>
#include <QTextTable>

#include <algorithm>

namespace {

constexpr std::size_t kMaxColumns = 64; // Word's own limit is 63 cells a row

} // namespace

// Starts a row or cell only when the last one is closed, so repeated calls reach the same cell.
// Ask again after each cell mark: adding a cell may move the others in the vector and leave an old
// reference dangling.
RtfSink& PendingTable::OpenCell() {
    if (m_vecRows.empty() || m_vecRows.back().m_bEnded) {
        m_vecRows.emplace_back();
    }
    std::vector<Cell>& cells = m_vecRows.back().m_vecCells;
    if (cells.empty()) {
        cells.emplace_back();
    } else if (cells.back().m_bClosed) {
        if (cells.size() < kMaxColumns) {
            cells.emplace_back();
        } else {
            // Cells beyond what any writer makes share the last one, so a hostile row
            // cannot make every row of the table that wide.
            Cell& last = cells.back();
            // A 65th cell reopens the 64th. The formats kept from its mark end the paragraph so
            // far, before the next EndCell overwrites them.
            last.m_bClosed = false;
            RtfParaFormat pf = last.m_pf;
            last.m_events.OnParagraphBegin(pf);
            last.m_events.OnParagraphEnd(pf, last.m_cf);
        }
    }
    return cells.back().m_events;
}

void PendingTable::EndCell(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    // Makes sure there is a cell to close, so two marks in a row leave an empty cell between them.
    OpenCell();
    Cell& cell = m_vecRows.back().m_vecCells.back();
    cell.m_pf = pf;
    cell.m_pf.m_bInTable = false;
    cell.m_cf = cf;
    cell.m_bClosed = true;
}

void PendingTable::EndRow(const RtfRowFormat& row) {
    if (m_vecRows.empty() || m_vecRows.back().m_bEnded) {
        return; // a row mark with no cells before it
    }
    m_vecRows.back().m_format = row;
    m_vecRows.back().m_bEnded = true;
}

void PendingTable::Insert(QTextCursor& cursor, const ShownFormat& shown) {
    if (m_vecRows.empty()) {
        return;
    }
    int columns = 1;
    const RtfRowFormat* widest = &m_vecRows.front().m_format;
    for (const Row& row : m_vecRows) {
        columns = std::max(columns, static_cast<int>(row.m_vecCells.size()));
        // On a tie the first row stays, and its gap, alignment and widths serve the whole table.
        if (row.m_format.m_vecCells.size() > widest->m_vecCells.size()) {
            widest = &row.m_format;
        }
    }
    const int rows = static_cast<int>(m_vecRows.size());

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setCellPadding(std::max(2.0, widest->m_nGap / kTwipsPerPixel));
    if (widest->m_eAlign == RtfAlign::Center) {
        format.setAlignment(Qt::AlignHCenter);
    } else if (widest->m_eAlign == RtfAlign::Right) {
        format.setAlignment(Qt::AlignRight);
    }
    const int described = std::min(static_cast<int>(widest->m_vecCells.size()), columns);
    // Widths and border are set only if the row describes every column. Right edges at 1440 and
    // 4320 with the left at 0 give 1440 and 2880 twips; an edge left of the one before gives width
    // 0.
    if (described == columns) {
        QList<QTextLength> widths;
        int left = widest->m_nLeft;
        bool border = false;
        for (int c = 0; c < described; ++c) {
            const RtfCellFormat& cell = widest->m_vecCells[static_cast<std::size_t>(c)];
            widths.append(QTextLength(QTextLength::FixedLength,
                                      std::max(cell.m_nRight - left, 0) / kTwipsPerPixel));
            left = cell.m_nRight;
            border = border || cell.m_bBorder;
        }
        format.setColumnWidthConstraints(widths);
        if (border) {
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        }
    }

    // Qt puts a table after the cursor's block; an empty block there would be a paragraph
    // the document does not have.
    const QTextBlock block = cursor.block();
    const QTextBlock previous = block.previous();
    // Length 1 is a block with nothing but its end. It stays if the block before it is in a table
    // or another frame.
    if (block.length() == 1 && previous.isValid() &&
        QTextCursor(previous).currentTable() == nullptr &&
        QTextCursor(block).currentFrame() == QTextCursor(previous).currentFrame()) {
        cursor.deletePreviousChar();
    }
    QTextTable* table = cursor.insertTable(rows, columns, format);

    // Every cell is found while the grid is fresh; then the cells are filled from the last,
    // so what goes in never moves a cell still to be filled.
    struct Target {
        QTextTableCell m_cell;
        const Cell* m_pSource;
    };
    std::vector<Target> targets;
    for (int r = 0; r < rows; ++r) {
        const Row& row = m_vecRows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.m_vecCells.size()); ++c) {
            targets.push_back({table->cellAt(r, c), &row.m_vecCells[static_cast<std::size_t>(c)]});
        }
    }
    // Runs over the cells in the order they were pushed above, so both loops must keep the same
    // order.
    std::size_t index = 0;
    for (int r = 0; r < rows; ++r) {
        const Row& row = m_vecRows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.m_vecCells.size(); ++c, ++index) {
            // A row may hold more cells than its format describes; those get no background.
            if (c < row.m_format.m_vecCells.size() &&
                !row.m_format.m_vecCells[c].m_crBack.m_bAuto) {
                const RtfColor& back = row.m_format.m_vecCells[c].m_crBack;
                QTextTableCellFormat cellFormat =
                    targets[index].m_cell.format().toTableCellFormat();
                cellFormat.setBackground(QColor(back.m_nRed, back.m_nGreen, back.m_nBlue));
                targets[index].m_cell.setFormat(cellFormat);
            }
        }
    }
    QTextDocument* doc = cursor.document();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        QTextCursor at(doc);
        at.setPosition(it->m_cell.firstPosition());
        RtfDocumentBuilder builder(at, true, shown);
        it->m_pSource->m_events.Replay(builder);
        // The last paragraph gets the formats kept from the cell mark.
        builder.OnDocumentEnd(it->m_pSource->m_pf, it->m_pSource->m_cf);
    }
    cursor = table->lastCursorPosition();
    // Steps out of the last cell, so text that follows goes below the table.
    cursor.movePosition(QTextCursor::NextBlock);
    // Must come last, as `widest` and the targets point into the rows.
    m_vecRows.clear();
}
