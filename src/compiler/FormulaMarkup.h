#pragma once

#include <string>
#include <string_view>

// The source's markup for chemical formulae and space groups, in Windows-1252 text:
//   _..._  subscript      ^...^  superscript (charges)      *...*  italic
// "Ca_2_Fe^2+^_5_(Si_8_O_22_)(OH)_2_", "(Fe,Mg)_x_Al_2-x_", "P2_1_/c", "*n*H_2_O".

struct FormulaLine {
    bool m_bOk = false;
    std::string m_strLine;  // the whole data-file line, first character included
    std::string m_strError; // why the markup was refused, when m_bOk is false
};

// The formula as one data-file line. A caret line ("\CaCO^3") whenever the report's caret
// rule shows the formula exactly: no superscripts, no italics, no character the caret line
// cannot carry ("\", "{", "}", "^"), and no digit or hyphen right after a subscript (it would
// join the subscript). Otherwise a data line carrying rich text: "/Ca{\super 2+}...{\sub x}".
FormulaLine RenderFormulaLine(std::string_view markup);

// The markup as rich text for a data line (without the leading "/").
FormulaLine RenderMarkupRtf(std::string_view markup);

// "\", "{" and "}" escaped so that the text shows as written inside the report's rich text.
std::string EscapeRtfText(std::string_view text);
