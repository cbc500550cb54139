#pragma once

#include <cstdint>

// One row of a dialog's help table: a control and the help context shown for it. A table is
// an array of rows ended by a (0, 0) row.
struct HelpPair {
    uint32_t m_nControlId;
    uint32_t m_nContext;
};
