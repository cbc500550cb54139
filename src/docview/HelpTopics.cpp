/*
 * Finds a pop-up help topic by plain text search in an HTML page held in the program's Qt
 * resources.
 */
#include "HelpTopics.h"

#include <QFile>

namespace {
constexpr const char* kTopicsPage = ":/help/topics.html";
} // namespace

QString HelpTopicFromPage(const QString& page, uint32_t context) {
    // Compared literally, so the page must keep this spacing and attribute order.
    const QString open = QStringLiteral("<div class=\"topic\" id=\"hid%1\">").arg(context);
    const qsizetype start = page.indexOf(open);
    if (start < 0) {
        return {};
    }
    const qsizetype body = start + open.size();
    // The first closing tag ends the topic, so a div nested inside would cut it short.
    const qsizetype end = page.indexOf(QStringLiteral("</div>"), body);
    return end < 0 ? QString() : page.mid(body, end - body).trimmed();
}

QString HelpTopicText(uint32_t context) {
    QFile file(QString::fromLatin1(kTopicsPage));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return HelpTopicFromPage(QString::fromUtf8(file.readAll()), context);
}
