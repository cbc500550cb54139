#include "database/LocalityName.h"

std::string ReverseLocalityName(std::string_view name) {
    std::string_view work = name;
    if (!work.empty() && work.back() == ' ') {
        work.remove_suffix(1);
    }
    std::string out;
    out.reserve(work.size() + 2);
    // From the last character back to the second: a comma in first place is no separator.
    for (size_t i = work.size(); i-- > 1;) {
        if (work[i] == ',') {
            // The character after the comma is skipped whatever it is.
            if (i + 2 < work.size()) {
                out.append(work.substr(i + 2));
            }
            out.append(", ");
            work = work.substr(0, i);
        }
    }
    out.append(work);
    return out;
}
