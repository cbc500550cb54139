/*
 * Runs two command-line tools as child processes and turns their output into Qt values.
 * ReadPdfPages parses the bounding-box markup into one PdfPage per page header, and PdfWordTexts
 * flattens that result for checks that ignore position. RenderPdfPage works apart from both and
 * passes its image through a PNG in a temporary folder. A tool that cannot be started gives an
 * empty list or a null image.
 */
#pragma once

// What a PDF holds, read back with poppler's pdftotext and pdftoppm: the words of each page
// with their boxes in points, and a page as an image. Header-only, for the window tests.
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct PdfWord {
    QString m_strText;
    QRectF m_rcBox; // points from the page's top left
};

struct PdfPage {
    double m_dWidth = 0; // points
    double m_dHeight = 0;
    std::vector<PdfWord> m_lstWords;
};

inline std::vector<PdfPage> ReadPdfPages(const QString& strPath) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), strPath, QStringLiteral("-")});
    // Blocks for up to 60000 ms; QProcess buffers the output meanwhile, so it can be read in one
    // piece afterwards.
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    // Cutting at the closing tag leaves one page header per chunk, so the words matched in a chunk
    // belong to that page. The tail after the last tag has no header and is skipped.
    for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch header = page.match(chunk);
        if (!header.hasMatch()) {
            continue;
        }
        PdfPage& current = pages.emplace_back();
        current.m_dWidth = header.captured(1).toDouble();
        current.m_dHeight = header.captured(2).toDouble();
        auto it = word.globalMatch(chunk);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
            // The markup gives corners, not sizes: a word from (72, 100) to (110, 112) becomes a
            // box 38 wide and 12 high.
            const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
            QString strText = m.captured(5);
            strText.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            current.m_lstWords.push_back({strText, QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

inline QStringList PdfWordTexts(const std::vector<PdfPage>& pages) {
    QStringList words;
    for (const PdfPage& p : pages) {
        for (const PdfWord& w : p.m_lstWords) {
            words << w.m_strText;
        }
    }
    return words;
}

// Page `nPage` (from 1) in grey at `nDpi` dots per inch.
inline QImage RenderPdfPage(const QString& strPath, int nPage, int nDpi) {
    // Removed with the PNG when the function returns, by which time QImage has loaded the pixels.
    QTemporaryDir dir;
    const QString strPrefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the prefix, so the result is exactly
    // "page.png".
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                       QString::number(nDpi), QStringLiteral("-f"), QString::number(nPage),
                       QStringLiteral("-l"), QString::number(nPage), QStringLiteral("-singlefile"),
                       strPath, strPrefix});
    return QImage(strPrefix + QStringLiteral(".png"));
}
