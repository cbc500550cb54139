#pragma once

#include <QString>

#include <sys/un.h>

// The address of a local (Unix domain) socket file; false when the path does not fit.
bool MakeLocalSocketAddress(const QString& strPath, sockaddr_un& addr);
