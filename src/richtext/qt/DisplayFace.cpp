#include "richtext/qt/DisplayFace.h"

#include "richtext/qt/QtFormatConversion.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTextCharFormat>

#include <iterator>

namespace {

// Faces made to the measure of the Windows core faces, so a text keeps its line breaks.
struct MeasureCompatibleFace {
    const char* m_pszNamed;
    const char* m_pszDrawn;
};
constexpr MeasureCompatibleFace kMeasureCompatible[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

bool IsInstalled(const QStringList& lstFamilies, const QString& strFace) {
    return lstFamilies.contains(strFace, Qt::CaseInsensitive);
}

// The face made to the measure of `strFace`, installed or not; empty when there is none.
QString MeasureCompatibleFaceOf(const QString& strFace) {
    for (const MeasureCompatibleFace& face : kMeasureCompatible) {
        if (strFace.compare(QLatin1String(face.m_pszNamed), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(face.m_pszDrawn);
        }
    }
    return {};
}

} // namespace

QString DisplayFaceFor(const QString& strFace) {
    const QString strDrawn = MeasureCompatibleFaceOf(strFace);
    if (strDrawn.isEmpty()) {
        return strFace;
    }
    // The installed faces only: asking for one by name would run the fallback search.
    const QStringList lstFamilies = QFontDatabase::families();
    return !IsInstalled(lstFamilies, strFace) && IsInstalled(lstFamilies, strDrawn) ? strDrawn
                                                                                    : strFace;
}

void SetFormatFace(QTextCharFormat& cf, const QString& strFace) {
    const QString strDrawn = DisplayFaceFor(strFace);
    cf.setFontFamilies(QStringList{strDrawn});
    if (strDrawn != strFace) {
        cf.setProperty(RichTextProperty::kNamedFace, strFace);
    } else {
        cf.clearProperty(RichTextProperty::kNamedFace);
    }
}

QString FormatFace(const QTextCharFormat& cf) {
    const QStringList lstFamilies = cf.fontFamilies().toStringList();
    const QString strDrawn = lstFamilies.isEmpty() ? QString() : lstFamilies.first();
    // A name kept for a face that no longer draws the text was overridden by a later face.
    // Read back for every run of a text saved or copied: the table alone answers.
    const QString strNamed = cf.stringProperty(RichTextProperty::kNamedFace);
    if (!strNamed.isEmpty() && MeasureCompatibleFaceOf(strNamed) == strDrawn) {
        return strNamed;
    }
    return strDrawn;
}
