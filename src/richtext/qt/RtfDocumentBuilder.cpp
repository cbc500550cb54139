/*
 * Builds document content at a borrowed cursor as the RTF reader reports it. Text, line breaks and
 * pictures go in at once, their formats converted through small caches, while paragraph formats
 * are applied only when the paragraph ends. While m_bInTable is set, content goes to the open cell
 * of the pending table instead, and that table enters the document when a paragraph outside a
 * table begins or the text ends. OnDocumentEnd must be the last call, since it flushes that table
 * and finishes the last paragraph of a whole document.
 */
#include "richtext/qt/RtfDocumentBuilder.h"

#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/PendingTable.h"
#include "richtext/qt/QtFormatConversion.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLength>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxPicturePixels = 8000; // a side; larger goal sizes are scaled down

QImage DecodeDib(const std::string& data) {
    // A device-independent bitmap lacks only the 14-byte file header of a .bmp file.
    if (data.size() < 40) {
        return {};
    }
    // The three fields are copied out because the string's bytes need not be aligned. The 40-byte
    // minimum above keeps these reads in bounds.
    uint32_t headerSize = 0;
    std::memcpy(&headerSize, data.data(), 4);
    uint16_t bitCount = 0;
    std::memcpy(&bitCount, data.data() + 14, 2);
    uint32_t colorsUsed = 0;
    std::memcpy(&colorsUsed, data.data() + 32, 4);
    // A colour count of zero means a full palette up to 8 bits a pixel and none above: 8 bits give
    // 256 entries, 24 bits give 0.
    uint32_t palette = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    // The pixels start after file header, info header and palette: 14 + 40 + 256 * 4 = 1078 for a
    // full 8-bit palette. The two caps keep a damaged header from overflowing the sum.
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

// A grey crossed box for pictures that cannot be decoded; its side is also the fallback display
// size in OnPicture.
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

// The Qt format made for `key`, made once: the last one asked for is checked first, then
// the others. A file with very many formats makes them anew past the bound.
template <class Key, class Format, class Make>
const Format& Interned(std::vector<std::pair<Key, Format>>& cache, std::size_t& last,
                       const Key& key, Make make) {
    constexpr std::size_t kMaxFormats = 64;
    if (last < cache.size() && cache[last].first == key) {
        return cache[last].second;
    }
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].first == key) {
            last = i;
            return cache[i].second;
        }
    }
    // When full, only the newest entry gives way, so the first 63 formats stay cached and the last
    // slot is reused. A returned reference holds only until the next miss in the same cache.
    if (cache.size() == kMaxFormats) {
        cache.pop_back();
    }
    cache.emplace_back(key, make(key));
    last = cache.size() - 1;
    return cache[last].second;
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor, bool bWholeDocument, ShownFormat shown)
    : m_cursor(cursor), m_bWholeDocument(bWholeDocument), m_shown(std::move(shown)),
      m_pTable(std::make_unique<PendingTable>()) {}

// Defined here, where PendingTable is a complete type, as its unique_ptr needs for deletion.
RtfDocumentBuilder::~RtfDocumentBuilder() = default;

const QTextCharFormat& RtfDocumentBuilder::CharFormat(const RtfCharFormat& cf) {
    return Interned(m_vecCharFormats, m_nLastCharFormat, cf, ToQtCharFormat);
}

const QTextCharFormat& RtfDocumentBuilder::RunFormat(const RtfCharFormat& cf) {
    if (!m_shown) {
        return CharFormat(cf);
    }
    // Mapped formats have a cache of their own, so CharFormat stays unmapped for paragraph marks.
    return Interned(m_vecRunFormats, m_nLastRunFormat, cf,
                    [this](const RtfCharFormat& key) { return m_shown(CharFormat(key)); });
}

QTextBlockFormat RtfDocumentBuilder::BlockFormat(const RtfParaFormat& pf) {
    // A copy, so that the page break flags below do not get into the cached format. Call this once
    // per paragraph, because it uses the pending flags up.
    QTextBlockFormat bf = Interned(m_vecBlockFormats, m_nLastBlockFormat, pf, ToQtBlockFormat);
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
    return bf;
}

void RtfDocumentBuilder::InsertPendingTable() {
    if (!m_pTable->Empty()) {
        // The table must stand after the paragraph already finished, so the separator owed there
        // goes in first, with the formats saved for it.
        if (m_nOwedSeparatorAt >= 0) {
            PlaceOwedSeparator(m_bfOwed, m_cfOwed);
        }
        m_pTable->Insert(m_cursor, m_shown);
        m_bBlockHasContent = false;
    }
}

void RtfDocumentBuilder::PlaceOwedSeparator(const QTextBlockFormat& bf, const QTextCharFormat& cf) {
    // With the separator owed at 10 and the cursor at 15, the block is inserted at 10, the
    // paragraph's text moves up by one and the cursor returns to 16. For an empty paragraph the
    // cursor is already in place, and insertBlock moves it on.
    const int end = m_cursor.position();
    if (end != m_nOwedSeparatorAt) {
        m_cursor.setPosition(m_nOwedSeparatorAt);
    }
    m_cursor.insertBlock(bf, cf);
    if (end != m_nOwedSeparatorAt) {
        m_cursor.setPosition(end + 1);
    }
    m_nOwedSeparatorAt = -1;
}

void RtfDocumentBuilder::OnParagraphBegin(const RtfParaFormat& pf) {
    m_bInTable = pf.m_bInTable;
    if (m_bInTable) {
        m_pTable->OpenCell().OnParagraphBegin(pf);
    } else {
        InsertPendingTable();
    }
}

void RtfDocumentBuilder::CountParagraphBytes(std::size_t nBytes) {
    m_nParagraphBytes += nBytes;
    if (m_nParagraphBytes >= static_cast<std::size_t>(kDisplayBreakRun)) {
        // Stays set for the whole run, though the byte count starts anew at each paragraph or cell
        // end.
        m_bLongParagraph = true;
    }
}

void RtfDocumentBuilder::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    // Hidden text neither counts towards the length nor marks the block as having content.
    if (cf.m_bHidden) {
        return;
    }
    CountParagraphBytes(utf8.size());
    if (m_bInTable) {
        m_pTable->OpenCell().OnText(utf8, cf);
        return;
    }
    m_cursor.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                        RunFormat(cf));
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnLineBreak(const RtfCharFormat& cf) {
    if (cf.m_bHidden) {
        return;
    }
    CountParagraphBytes(1);
    if (m_bInTable) {
        m_pTable->OpenCell().OnLineBreak(cf);
        return;
    }
    // A line separator keeps the break inside the same block, where a newline would start another
    // paragraph.
    m_cursor.insertText(QString(QChar::LineSeparator), RunFormat(cf));
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnPageBreak() {
    if (m_bInTable) {
        return;
    }
    // Qt breaks pages only at block edges, so a break after some content waits for the end of this
    // paragraph and one before any content goes ahead of it. BlockFormat applies the flag.
    if (m_bBlockHasContent) {
        m_bPageBreakAfter = true;
    } else {
        m_bPageBreakBefore = true;
    }
}

QTextBlockFormat RtfDocumentBuilder::FinishBlock(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    const QTextBlockFormat bf = BlockFormat(pf);
    const QTextCharFormat& mark = CharFormat(cf);
    // An owed separator starts this paragraph's block and brings the formats with it. Otherwise
    // the block already exists and has its formats set directly.
    if (m_nOwedSeparatorAt >= 0) {
        PlaceOwedSeparator(bf, mark);
        return bf;
    }
    m_cursor.setBlockFormat(bf);
    m_cursor.setBlockCharFormat(mark);
    return m_cursor.blockFormat();
}

void RtfDocumentBuilder::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    m_nParagraphBytes = 0;
    if (m_bInTable || pf.m_bInTable) {
        m_pTable->OpenCell().OnParagraphEnd(pf, cf);
        return;
    }
    // This uses up the separator owed before this paragraph, so it must run before the next one's
    // place is recorded below.
    QTextBlockFormat bf = FinishBlock(pf, cf);
    if (m_bWholeDocument) {
        // The next paragraph's separator waits for its formats.
        m_nOwedSeparatorAt = m_cursor.position();
        m_bfOwed = std::move(bf);
        m_cfOwed = CharFormat(cf);
    } else {
        // Inserted text takes on the block the cursor is in as it is, list and all.
        m_cursor.insertBlock(bf, CharFormat(cf));
    }
    m_bBlockHasContent = false;
}

void RtfDocumentBuilder::OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    m_nParagraphBytes = 0;
    // Content that follows without a new paragraph begin still goes to the table.
    m_bInTable = true;
    m_pTable->EndCell(pf, cf);
}

void RtfDocumentBuilder::OnRowEnd(const RtfRowFormat& row) {
    m_pTable->EndRow(row);
}

void RtfDocumentBuilder::OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) {
    CountParagraphBytes(1);
    if (m_bInTable) {
        m_pTable->OpenCell().OnPicture(pict, cf);
        return;
    }
    QImage image;
    const QByteArray bytes(pict.m_strData.data(), static_cast<qsizetype>(pict.m_strData.size()));
    if (pict.m_eKind == RtfPictureKind::Png) {
        image = QImage::fromData(bytes, "PNG");
    } else if (pict.m_eKind == RtfPictureKind::Jpeg) {
        image = QImage::fromData(bytes, "JPEG");
    } else if (pict.m_eKind == RtfPictureKind::Bitmap) {
        image = DecodeDib(pict.m_strData);
    }
    // A kind not handled above also leaves the image null and gets the placeholder.
    const bool decoded = !image.isNull();
    if (!decoded) {
        image = Placeholder();
    }
    int widthPx = static_cast<int>(pict.DisplayWidth() / kTwipsPerPixel);
    int heightPx = static_cast<int>(pict.DisplayHeight() / kTwipsPerPixel);
    // A missing size, or one under a pixel on either side, falls back to the image's own size for
    // both.
    if (widthPx <= 0 || heightPx <= 0) {
        widthPx = decoded ? image.width() : 48;
        heightPx = decoded ? image.height() : 48;
    }
    widthPx = std::clamp(widthPx, 1, kMaxPicturePixels);
    heightPx = std::clamp(heightPx, 1, kMaxPicturePixels);

    QTextDocument* doc = m_cursor.document();
    // The serial is kept on the document, not in this builder, so a later insertion into the same
    // document cannot reuse a name and replace an earlier picture. The first is rtfpicture:1.
    const int serial = doc->property("orvanePictureSerial").toInt() + 1;
    doc->setProperty("orvanePictureSerial", serial);
    const QUrl name(QStringLiteral("rtfpicture:%1").arg(serial));
    doc->addResource(QTextDocument::ImageResource, name, image);

    QTextImageFormat format;
    // The unmapped format is used here because m_shown is applied to the finished picture format
    // below.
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
    // The mapped format replaces this one entirely, so m_shown has to keep the name, size and
    // picture properties set above.
    m_cursor.insertImage(m_shown ? m_shown(format).toImageFormat() : format);
    m_bBlockHasContent = true;
}

void RtfDocumentBuilder::OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    InsertPendingTable();
    m_bInTable = false;
    if (!m_bWholeDocument) {
        return;
    }
    // The last paragraph is finished as one outside a table even if the text ends in a cell. A
    // separator still owed goes in here, so text that stops right after a paragraph end gets an
    // empty last paragraph.
    RtfParaFormat last = pf;
    last.m_bInTable = false;
    FinishBlock(last, cf);
}
