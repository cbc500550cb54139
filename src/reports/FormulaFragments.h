#pragma once

#include <string>
#include <string_view>

// Appends a formula line (the text after its backslash) as rich text: a caret starts an
// 8-point lowered subscript run that takes the next character whatever it is and then digits
// and hyphens; every other character is appended at 12 points on the baseline, each with its
// own size and offset words.
void AppendFormulaFragments(std::string& report, std::string_view formula);
