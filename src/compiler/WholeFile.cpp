/*
 * Copies a file's stream buffer into a string, leaving the string untouched when the file cannot
 * be opened.
 */
#include "compiler/WholeFile.h"

#include "platform/RegularFile.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in;
    if (!OpenRegularFile(in, path)) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}
