#pragma once

#include <QByteArray>
#include <QString>

// The question one copy asks another: "Orvane32OpenMessage", a line feed, the full path in
// UTF-8 and a line feed. The answer is "1\n" (it shows that file) or "0\n".
namespace InstanceProtocol {
inline constexpr const char* kMessage = "Orvane32OpenMessage";
inline constexpr int kAnswerTimeoutMs = 500;
// Longer questions are not answered: no path comes near this.
inline constexpr int kMaxQuestionBytes = 16384;

QByteArray MakeQuestion(const QString& strFullPath);
// True and the path when `bytes` holds a whole question; false while it is incomplete or when
// it is malformed (then `bMalformed` is set).
bool ParseQuestion(const QByteArray& bytes, QString& strPath, bool& bMalformed);

// The peer on the other end of a connected local socket runs as this user.
bool PeerIsSameUser(int fd);
} // namespace InstanceProtocol
