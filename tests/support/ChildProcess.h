#pragma once

#include <string>
#include <vector>

// What a program (looked up on the search path) prints on its standard output; empty when it
// cannot be run. No shell is involved.
std::string RunAndCapture(const std::vector<std::string>& args);
