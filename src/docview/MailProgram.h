#pragma once

#include <QString>

// Why mail cannot be sent from this desktop, or empty when a program is set up for it.
// The mail helper starts in the background and reports a missing mail program only on its
// error output, so the question is asked before it is started.
QString MissingMailProgramReason();
