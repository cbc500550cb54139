#pragma once

#include "formats/DocTypes.h"

// Application state the document's new and open paths consult.
struct DocumentStartOptions {
    // The command line's "t" flag: the document opened at start-up is plain text.
    bool m_bTextFlag = false;
    // The type the next new document takes.
    int m_nStartDocType = kDocTypeWord6;
    // Set while the Open command opens a file picked as MS-DOS text: plain text is read as
    // MS-DOS text.
    bool m_bOpenAsDosText = false;
};
