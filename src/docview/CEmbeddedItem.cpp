/*
 * Offers a range of a document to other programs as embeddable data and as a picture. The data is
 * a class id line followed by the document's bytes, and the pictures come from a RangeRenderer
 * built afresh for each request from the document's view. Without a view there is no picture, but
 * the data can still be made.
 */
#include "CEmbeddedItem.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>

namespace {
// Qt's PNG quality 80 is zlib's fastest compression.
constexpr int kPngQuality = 80;
} // namespace

CEmbeddedItem::CEmbeddedItem(COrvane32Doc& doc, int rangeStart, int rangeEnd)
    : m_nRangeStart(rangeStart), m_nRangeEnd(rangeEnd), m_doc(doc) {}

QByteArray CEmbeddedItem::Serialize() const {
    // Stored rich data takes precedence; otherwise the document is saved anew at each call. Either
    // way the result is a copy.
    if (m_pRichData) {
        return QByteArray(m_pRichData->data(), static_cast<qsizetype>(m_pRichData->size()));
    }
    const std::string bytes = m_doc.SaveToBytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray CEmbeddedItem::EmbedSourceData() const {
    const QByteArray native = Serialize();
    if (native.isEmpty()) {
        return {};
    }
    return QByteArray(COrvane32Doc::kClassId) + '\n' + native;
}

bool CEmbeddedItem::ReadEmbedSourceData(const QByteArray& data, std::string& rtf) {
    // Only the first newline separates the id from the data, so later newlines stay in the data.
    // `rtf` is left unchanged on failure.
    const qsizetype nl = data.indexOf('\n');
    if (nl < 0 || data.left(nl).trimmed() != COrvane32Doc::kClassId) {
        return false;
    }
    rtf.assign(data.constData() + nl + 1, static_cast<size_t>(data.size() - nl - 1));
    return true;
}

// Returns null when the document has no view, so each caller has to test the result before drawing
// or measuring.
std::unique_ptr<RangeRenderer> CEmbeddedItem::MakeRenderer() const {
    const COrvane32View* view = m_doc.GetView();
    if (view == nullptr) {
        return nullptr;
    }
    return std::make_unique<RangeRenderer>(*view->document(), m_nRangeStart, m_nRangeEnd,
                                           view->RangeLayout());
}

bool CEmbeddedItem::OnDraw(QPainter& painter) const {
    const auto renderer = MakeRenderer();
    if (!renderer) {
        return false;
    }
    renderer->Draw(painter);
    return true;
}

bool CEmbeddedItem::OnGetExtent(QSize& himetric) const {
    const auto renderer = MakeRenderer();
    if (!renderer) {
        return false;
    }
    himetric = renderer->Extent().m_sizeHimetric;
    return true;
}

QImage CEmbeddedItem::Picture(qreal devicePixelRatio) const {
    const auto renderer = MakeRenderer();
    return renderer ? renderer->Picture(devicePixelRatio) : QImage();
}

QByteArray CEmbeddedItem::PicturePng(qreal devicePixelRatio) const {
    const auto renderer = MakeRenderer();
    if (!renderer) {
        return {};
    }
    QImage picture = renderer->Picture(devicePixelRatio);
    // Text alone has few colours: a palette and light compression keep its picture small and
    // quick to make. Pictures in the range keep every colour.
    if (!renderer->HoldsObjects()) {
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // An image that cannot be encoded gives an empty array, which AddObjectFormats takes as no
    // picture.
    if (!picture.save(&buffer, "PNG", kPngQuality)) {
        return {};
    }
    return png;
}

void CEmbeddedItem::AddObjectFormats(QMimeData& data, qreal devicePixelRatio) const {
    // Each format is added only if it has bytes, so a failure of one does not keep back the other.
    if (const QByteArray object = EmbedSourceData(); !object.isEmpty()) {
        data.setData(kEmbeddedObjectMime, object);
    }
    if (const QByteArray png = PicturePng(devicePixelRatio); !png.isEmpty()) {
        data.setData("image/png", png);
    }
}
