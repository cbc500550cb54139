#pragma once

#include <QString>

// The asking side of the single-instance question.
namespace InstanceClient {
// True when a running copy in the folder shows the named file (then that copy comes to the
// front and this start should end). False with no file name, no folder or no copy that answers
// yes within the answer time. Sockets nobody listens on any more are removed on the way.
bool HandOverToRunningInstance(const QString& strFolder, const QString& strFileName);

// True when a socket file of another copy exists in the folder.
bool AnyRunningInstance(const QString& strFolder);
} // namespace InstanceClient
