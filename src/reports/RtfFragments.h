#pragma once

#include <string>
#include <string_view>

// The fixed pieces every report is built from. The bytes matter: reports are compared byte for
// byte, and "\n" is one line feed inside the RTF text.
namespace RtfFragments {

inline constexpr std::string_view kFontTable =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil Times New Roman;}"
    "{\\f4\\froman\\fprq2 Times New Roman;}}";
inline constexpr std::string_view kColourTable = "\n{\\colortbl\\red0\\green0\\blue0;}";
inline constexpr std::string_view kTitleStart = "\n\\deflang2057\\pard\\plain\\f3\\fs48\\qc\\b ";
inline constexpr std::string_view kTitleEnd = "\n\\par\n";
inline constexpr std::string_view kEpilogue = "\n\n\n}";

// Opens the body of a mineral report (not for a failed file) and of a locality search report.
inline constexpr std::string_view kBodyStart = "\\par \\pard\\b0\\plain\\f3\n";

// Mineral report body.
inline constexpr std::string_view kHeadingAfterText = "\n\\par\\fs24 ";
inline constexpr std::string_view kHeadingStart = "\\par \\pard\\plain\\f3\\b\\fs22 ";
inline constexpr std::string_view kHeadingEnd = "\\b0   ";
inline constexpr std::string_view kHeadingOwnLine = "\n\\par ";
inline constexpr std::string_view kDataAfterText = "\\par\n\\par\\fs24 ";
inline constexpr std::string_view kDataEnd = "\n\\par ";
inline constexpr std::string_view kFormulaAfterText = "\n\\par\n\\par\\fs24 ";
inline constexpr std::string_view kFormulaEnd = "\n\\par\\fs24\\dn0 ";
inline constexpr std::string_view kFormulaSubscript = "\\fs16\\dn5 ";
inline constexpr std::string_view kFormulaNormal = "\\fs24\\dn0 ";
inline constexpr std::string_view kFreeTextStart = "\\fs20 ";
inline constexpr std::string_view kFreeTextEnd = " ";
inline constexpr std::string_view kLocalitiesAfterText = "\n\\par";
inline constexpr std::string_view kLocalitiesHeading =
    "\\par \\pard\\plain\\f3\\b\\fs22 Localities:\\b0   \n";
inline constexpr std::string_view kLocalityStart = "\\par\\fs24 ";
inline constexpr std::string_view kCommentsStart = "\\par\n";
inline constexpr std::string_view kCommentStart = "\\fs20 ";
inline constexpr std::string_view kCommentEnd = " ";
inline constexpr std::string_view kCommentsEnd = "\\par\n";
inline constexpr std::string_view kSynonymOf = "A synonym of ";
inline constexpr std::string_view kCannotReadFile = "Internal Error Unable to read file ";

// Locality search report body.
inline constexpr std::string_view kLocalitySearchTitle = "Orvane Locality Search";
inline constexpr std::string_view kGroupStart = "\n\n\\par\\par\\b\\fs26 ";
inline constexpr std::string_view kGroupEnd = "\n";
inline constexpr std::string_view kFirstMineral = "\n\\par\\b0\\fs20";
inline constexpr std::string_view kNextMineral = ", ";
inline constexpr std::string_view kUncertain = "?";
inline constexpr std::string_view kOtherNameStart = "\\i'";
inline constexpr std::string_view kOtherNameEnd = " '\\i0";

} // namespace RtfFragments

// Starts a report: font and colour tables, then `title` (appended as it is) in the title style.
void AppendReportPrologue(std::string& report, std::string_view title);
// Ends a report; the text is then a whole RTF document.
void AppendReportEpilogue(std::string& report);
