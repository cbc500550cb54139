#pragma once

#include <string>
#include <vector>

#include "database/MineralEntry.h"

// A compact picture of an entry: one string per line, "H:" / "Hi:" heading (inline),
// "D:" data, "F:" formula, "T:" free text, "L:" localities with "/name" and "  comment".
std::vector<std::string> DescribeEntry(const MineralEntry& entry);
