#pragma once

#include <string_view>

// True when a file name from the index stays inside the database folder: relative, not
// empty, and with no ".." part. A database from elsewhere must not make the program read
// arbitrary files.
bool IsNameInsideDatabaseFolder(std::string_view name);
