#include "richtext/qt/RtfDocumentBuilder.h"

#include "richtext/qt/QtFormatConversion.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxPicturePixels = 8000; // a side; larger goal sizes are scaled down
constexpr int kMaxColumns = 64;         // Word's own limit is 63 cells a row

QImage DecodeDib(const std::string& data) {
    // A device-independent bitmap lacks only the 14-byte file header of a .bmp file.
    if (data.size() < 40) {
        return {};
    }
    uint32_t headerSize = 0;
    std::memcpy(&headerSize, data.data(), 4);
    uint16_t bitCount = 0;
    std::memcpy(&bitCount, data.data() + 14, 2);
    uint32_t colorsUsed = 0;
    std::memcpy(&colorsUsed, data.data() + 32, 4);
    uint32_t palette = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    const uint32_t offset = 14 + std::min<uint32_t>(headerSize, 1024) + std::min(palette, 256u) * 4;
    QByteArray file;
    file.reserve(static_cast<qsizetype>(data.size() + 14));
    file.append("BM", 2);
    const uint32_t size = static_cast<uint32_t>(data.size() + 14);
    file.append(reinterpret_cast<const char*>(&size), 4);
    file.append(4, '\0');
    file.append(reinterpret_cast<const char*>(&offset), 4);
    file.append(data.data(), static_cast<qsizetype>(data.size()));
    return QImage::fromData(file, "BMP");
}

QImage Placeholder() {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter painter(&image);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(0, 0, 47, 47);
    painter.drawLine(0, 0, 47, 47);
    painter.drawLine(0, 47, 47, 0);
    return image;
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor, bool bWholeDocument)
    : m_cursor(cursor), m_bWholeDocument(bWholeDocument) {}

const QTextCharFormat& RtfDocumentBuilder::CharFormat(const RtfCharFormat& cf) {
    if (!m_bCacheValid || !(cf == m_cfLast)) {
        m_cfLast = cf;
        m_qcfLast = ToQtCharFormat(cf);
        m_bCacheValid = true;
    }
    return m_qcfLast;
}

void RtfDocumentBuilder::OnParagraphBegin(const RtfParaFormat& pf) {
    if (pf.m_bInTable) {
        EnterTable();
        EnterPendingCell();
    } else {
        LeaveTable();
    }
}

void RtfDocumentBuilder::EnterTable() {
    if (m_pTable == nullptr) {
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        // Qt puts a table after the cursor's block; an empty block there would be a
        // paragraph the document does not have.
        const QTextBlock block = m_cursor.block();
        const QTextBlock previous = block.previous();
        if (block.length() == 1 && previous.isValid() &&
            QTextCursor(previous).currentTable() == nullptr &&
            QTextCursor(block).currentFrame() == QTextCursor(previous).currentFrame()) {
            m_cursor.deletePreviousChar();
        }
        m_pTable = m_cursor.insertTable(1, 1, format);
        m_nRow = 0;
        m_nColumn = 0;
        m_bCellPending = false;
        m_bRowEnded = false;
        m_bBlockHasContent = false;
        return;
    }
    if (m_bRowEnded) {
        m_pTable->appendRows(1);
        ++m_nRow;
        m_nColumn = 0;
        m_bCellPending = false;
        m_bRowEnded = false;
        m_cursor = m_pTable->cellAt(m_nRow, 0).firstCursorPosition();
        m_bBlockHasContent = false;
    }
}

void RtfDocumentBuilder::EnterPendingCell() {
    if (!m_bCellPending || m_pTable == nullptr) {
        return;
    }
    m_bCellPending = false;
    if (m_nColumn >= kMaxColumns) {
        // Cells beyond what any writer makes share the last one, so a hostile row
        // cannot make every row of the table that wide.
        m_cursor = m_pTable->cellAt(m_nRow, kMaxColumns - 1).lastCursorPosition();
        m_cursor.insertBlock();
        m_bBlockHasContent = false;
        return;
    }
    if (m_nColumn >= m_pTable->columns()) {
        m_pTable->appendColumns(m_nColumn - m_pTable->columns() + 1);
    }
    m_cursor = m_pTable->cellAt(m_nRow, m_nColumn).firstCursorPosition();
    m_bBlockHasContent = false;
}

void RtfDocumentBuilder::LeaveTable() {
    if (m_pTable == nullptr) {
        return;
    }
    m_cursor = m_pTable->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_pTable = nullptr;
    m_bCellPending = false;
    m_bRowEnded = false;
    m_bBlockHasContent = false;
}

void RtfDocumentBuilder::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    if (cf.m_bHidden) {
        return;
    }
    EnterPendingCell();
    m_cursor.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                        CharFormat(cf));
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnLineBreak(const RtfCharFormat& cf) {
    if (cf.m_bHidden) {
        return;
    }
    EnterPendingCell();
    m_cursor.insertText(QString(QChar::LineSeparator), CharFormat(cf));
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnPageBreak() {
    if (m_bBlockHasContent) {
        m_bPageBreakAfter = true;
    } else {
        m_bPageBreakBefore = true;
    }
}

void RtfDocumentBuilder::FinishBlock(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    QTextBlockFormat bf = ToQtBlockFormat(pf);
    if (m_bPageBreakBefore || m_bPageBreakAfter) {
        QTextFormat::PageBreakFlags flags = bf.pageBreakPolicy();
        if (m_bPageBreakBefore) {
            flags |= QTextFormat::PageBreak_AlwaysBefore;
        }
        if (m_bPageBreakAfter) {
            flags |= QTextFormat::PageBreak_AlwaysAfter;
        }
        bf.setPageBreakPolicy(flags);
        m_bPageBreakBefore = false;
        m_bPageBreakAfter = false;
    }
    m_cursor.setBlockFormat(bf);
    m_cursor.setBlockCharFormat(CharFormat(cf));
}

void RtfDocumentBuilder::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    EnterPendingCell();
    FinishBlock(pf, cf);
    m_cursor.insertBlock(m_cursor.blockFormat(), CharFormat(cf));
    m_bBlockHasContent = false;
}

void RtfDocumentBuilder::OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    EnterTable();
    EnterPendingCell();
    FinishBlock(pf, cf);
    ++m_nColumn;
    m_bCellPending = true;
    m_bBlockHasContent = false;
}

void RtfDocumentBuilder::OnRowEnd(const RtfRowFormat& row) {
    if (m_pTable == nullptr) {
        return;
    }
    m_bCellPending = false;
    m_bRowEnded = true;
    QTextTableFormat format = m_pTable->format();
    const int cells = std::min(static_cast<int>(row.m_vecCells.size()), kMaxColumns);
    if (cells > 0 && cells >= m_pTable->columns()) {
        QList<QTextLength> widths;
        int left = row.m_nLeft;
        bool border = false;
        for (int c = 0; c < cells; ++c) {
            const RtfCellFormat& cell = row.m_vecCells[static_cast<std::size_t>(c)];
            const int width = std::max(cell.m_nRight - left, 0);
            widths.append(QTextLength(QTextLength::FixedLength, width / kTwipsPerPixel));
            left = cell.m_nRight;
            border = border || cell.m_bBorder;
        }
        if (cells > m_pTable->columns()) {
            m_pTable->appendColumns(cells - m_pTable->columns());
        }
        format.setColumnWidthConstraints(widths);
        if (border) {
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        }
    }
    format.setCellPadding(std::max(2.0, row.m_nGap / kTwipsPerPixel));
    if (row.m_eAlign == RtfAlign::Center) {
        format.setAlignment(Qt::AlignHCenter);
    } else if (row.m_eAlign == RtfAlign::Right) {
        format.setAlignment(Qt::AlignRight);
    }
    m_pTable->setFormat(format);
    for (int c = 0; c < cells && c < m_pTable->columns(); ++c) {
        const RtfCellFormat& cell = row.m_vecCells[static_cast<std::size_t>(c)];
        if (!cell.m_crBack.m_bAuto) {
            QTextTableCell tableCell = m_pTable->cellAt(m_nRow, c);
            QTextTableCellFormat cellFormat = tableCell.format().toTableCellFormat();
            cellFormat.setBackground(
                QColor(cell.m_crBack.m_nRed, cell.m_crBack.m_nGreen, cell.m_crBack.m_nBlue));
            tableCell.setFormat(cellFormat);
        }
    }
}

void RtfDocumentBuilder::OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) {
    EnterPendingCell();
    QImage image;
    const QByteArray bytes(pict.m_strData.data(), static_cast<qsizetype>(pict.m_strData.size()));
    if (pict.m_eKind == RtfPictureKind::Png) {
        image = QImage::fromData(bytes, "PNG");
    } else if (pict.m_eKind == RtfPictureKind::Jpeg) {
        image = QImage::fromData(bytes, "JPEG");
    } else if (pict.m_eKind == RtfPictureKind::Bitmap) {
        image = DecodeDib(pict.m_strData);
    }
    const bool decoded = !image.isNull();
    if (!decoded) {
        image = Placeholder();
    }
    int widthPx = static_cast<int>(pict.DisplayWidth() / kTwipsPerPixel);
    int heightPx = static_cast<int>(pict.DisplayHeight() / kTwipsPerPixel);
    if (widthPx <= 0 || heightPx <= 0) {
        widthPx = decoded ? image.width() : 48;
        heightPx = decoded ? image.height() : 48;
    }
    widthPx = std::clamp(widthPx, 1, kMaxPicturePixels);
    heightPx = std::clamp(heightPx, 1, kMaxPicturePixels);

    QTextDocument* doc = m_cursor.document();
    const int serial = doc->property("orvanePictureSerial").toInt() + 1;
    doc->setProperty("orvanePictureSerial", serial);
    const QUrl name(QStringLiteral("rtfpicture:%1").arg(serial));
    doc->addResource(QTextDocument::ImageResource, name, image);

    QTextImageFormat format;
    format.merge(CharFormat(cf));
    format.setName(name.toString());
    format.setWidth(widthPx);
    format.setHeight(heightPx);
    format.setProperty(RichTextProperty::kPictureKind, static_cast<int>(pict.m_eKind));
    format.setProperty(RichTextProperty::kPictureWidth, pict.m_nWidth);
    format.setProperty(RichTextProperty::kPictureHeight, pict.m_nHeight);
    if (!decoded || pict.m_eKind == RtfPictureKind::Png) {
        // Kept so the picture is written back as it came; decoded ones are written as PNG.
        format.setProperty(RichTextProperty::kPictureData, bytes);
    }
    m_cursor.insertImage(format);
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    if (m_pTable != nullptr && !pf.m_bInTable) {
        LeaveTable();
    }
    if (m_pTable != nullptr || !m_bWholeDocument) {
        return;
    }
    FinishBlock(pf, cf);
}
