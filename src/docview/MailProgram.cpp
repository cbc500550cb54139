/*
 * Asks xdg-mime for the default handler of mailto links and turns the answer into a reason,
 * blocking the caller while it waits.
 */
#include "MailProgram.h"

#include <QProcess>

namespace {
constexpr int kQueryTimeoutMs = 3000;
}

QString MissingMailProgramReason() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/mailto")});
    // A helper that cannot be started fails here too, just like one that runs out of time.
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        // Ends a helper that is still running before the QProcess is destroyed; the second wait
        // can add another 3 seconds.
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return QStringLiteral("The desktop's mail helper (xdg-mime) could not be asked which "
                              "program sends mail.");
    }
    if (query.readAllStandardOutput().trimmed().isEmpty()) {
        return QStringLiteral("No mail program is set up on this desktop (none is chosen for "
                              "mailto: links).");
    }
    return QString();
}
