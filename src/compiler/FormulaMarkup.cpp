/*
 * Turns the source's inline markup into a data-file line or into rich text. Both entry points
 * first split the markup into runs of equally styled characters; an error found there comes back
 * as the result's message, with m_bOk left false. RenderFormulaLine then tries the caret form and
 * falls back to rich text behind a slash when that form cannot carry the runs, while
 * RenderMarkupRtf goes straight to rich text.
 */
#include "compiler/FormulaMarkup.h"

#include <vector>

namespace {

struct Run {
    std::string m_strText;
    bool m_bSub = false;
    bool m_bSuper = false;
    bool m_bItalic = false;
};

bool ParseRuns(std::string_view markup, std::vector<Run>& runs, std::string& error) {
    bool sub = false;
    bool super = false;
    bool italic = false;
    size_t spanChars = 0; // characters since the open subscript or superscript began
    Run current;
    for (const char c : markup) {
        if (c != '_' && c != '^' && c != '*') {
            current.m_strText += c;
            ++spanChars;
            continue;
        }
        if ((c == '_' && super) || (c == '^' && sub)) {
            error = "a subscript and a superscript overlap";
            return false;
        }
        // A closing mark needs at least one character since its opening one, so "__" is refused.
        // Asterisks leave the count alone, so "_*x*_" passes.
        const bool closes = (c == '_' && sub) || (c == '^' && super);
        if (closes && spanChars == 0) {
            error = "an empty subscript or superscript";
            return false;
        }
        // Adjacent marks leave nothing between them, and such empty runs are dropped. CaretForm
        // relies on this when it calls front() on a run.
        if (!current.m_strText.empty()) {
            runs.push_back(current);
        }
        sub = c == '_' ? !sub : sub;
        super = c == '^' ? !super : super;
        italic = c == '*' ? !italic : italic;
        if (c != '*') {
            spanChars = 0;
        }
        current = Run{{}, sub, super, italic};
    }
    if (sub || super || italic) {
        error = "an unclosed _, ^ or *";
        return false;
    }
    if (!current.m_strText.empty()) {
        runs.push_back(current);
    }
    return true;
}

bool IsSubscriptContinuation(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// The caret form of the runs, or false when the caret rule cannot show them exactly.
bool CaretForm(const std::vector<Run>& runs, std::string& out) {
    out = "\\";
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.m_bSuper || run.m_bItalic ||
            run.m_strText.find_first_of("\\{}^") != std::string::npos) {
            return false;
        }
        if (!run.m_bSub) {
            // From "Al_2_3" this would write "\Al^23", the same line as for "Al_23_", so the caret
            // form gives up.
            if (i > 0 && runs[i - 1].m_bSub && IsSubscriptContinuation(run.m_strText.front())) {
                return false;
            }
            out += run.m_strText;
            continue;
        }
        // A caret forces the next character into the subscript; digits and hyphens follow
        // on their own, anything else needs a caret of its own.
        out += '^';
        out += run.m_strText.front();
        // "Al_2-x_" becomes "\Al^2-^x": the hyphen follows the 2 unaided, the x needs its own
        // caret.
        for (size_t k = 1; k < run.m_strText.size(); ++k) {
            if (!IsSubscriptContinuation(run.m_strText[k])) {
                out += '^';
            }
            out += run.m_strText[k];
        }
    }
    return true;
}

std::string RtfForm(const std::vector<Run>& runs) {
    std::string out;
    for (const Run& run : runs) {
        const std::string text = EscapeRtfText(run.m_strText);
        if (!run.m_bSub && !run.m_bSuper && !run.m_bItalic) {
            out += text;
            continue;
        }
        // The braces end the style with the run, and the space ends the control word, so that a 2
        // after "\sub" is read as text and not as the word's number.
        out += '{';
        out += run.m_bSub ? "\\sub" : "";
        out += run.m_bSuper ? "\\super" : "";
        out += run.m_bItalic ? "\\i" : "";
        out += ' ';
        out += text;
        out += '}';
    }
    return out;
}

} // namespace

std::string EscapeRtfText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

FormulaLine RenderMarkupRtf(std::string_view markup) {
    FormulaLine result;
    std::vector<Run> runs;
    if (!ParseRuns(markup, runs, result.m_strError)) {
        return result;
    }
    result.m_strLine = RtfForm(runs);
    result.m_bOk = true;
    return result;
}

FormulaLine RenderFormulaLine(std::string_view markup) {
    FormulaLine result;
    std::vector<Run> runs;
    if (!ParseRuns(markup, runs, result.m_strError)) {
        return result;
    }
    // Empty markup, and marks with nothing between them such as "**", parse without error but
    // leave no runs.
    if (runs.empty()) {
        result.m_strError = "an empty formula";
        return result;
    }
    if (!CaretForm(runs, result.m_strLine)) {
        // CaretForm may have written part of a line before giving up; the assignment replaces it.
        result.m_strLine = "/" + RtfForm(runs);
    }
    result.m_bOk = true;
    return result;
}
