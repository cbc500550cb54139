#pragma once

#include "docview/RangeRendering.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>

class COrvane32Doc;
class QMimeData;
class QPainter;

// A range of the document's characters as an object of the program's class that other
// programs can take in: it draws the range, reports its size and supplies its native data
// (the range's rich text).
class CEmbeddedItem final {
public:
    // The program's own object type, and the text-and-objects type other copies of the
    // rich-text control offer instead.
    static constexpr const char* kEmbeddedObjectMime = "application/x-orvane32-embedded-object";
    static constexpr const char* kTextAndObjectsMime =
        "application/x-orvane32-richedit-text-and-objects";

    // end -1: to the end of the text.
    explicit CEmbeddedItem(COrvane32Doc& doc, int rangeStart = 0, int rangeEnd = -1);

    // The native data: the copied selection's rich text when there is a snapshot, the whole
    // document's own form otherwise; empty when the snapshot has no rich text.
    QByteArray Serialize() const;
    // The object as another program stores it: the document's class id on the first line,
    // then the native data.
    QByteArray EmbedSourceData() const;
    // The rich text inside such data when it carries this program's class id.
    static bool ReadEmbedSourceData(const QByteArray& data, std::string& rtf);

    // Both fail without a view to lay the range out as it is shown.
    bool OnDraw(QPainter& painter) const;
    bool OnGetExtent(QSize& himetric) const;
    // The picture format: the range drawn at the screen's resolution times the ratio.
    QImage Picture(qreal devicePixelRatio) const;
    QByteArray PicturePng(qreal devicePixelRatio) const;

    // Adds the object's formats to a data source: the embeddable object and its picture.
    void AddObjectFormats(QMimeData& data, qreal devicePixelRatio) const;

    int m_nRangeStart;
    int m_nRangeEnd;
    // The rich text of a copied selection, taken when it was copied; none for the item of the
    // whole document.
    std::shared_ptr<const std::string> m_pRichData;

private:
    std::unique_ptr<RangeRenderer> MakeRenderer() const;

    COrvane32Doc& m_doc;
};
