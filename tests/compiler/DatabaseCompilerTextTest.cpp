/*
 * Checks how formula markup and UTF-8 text are turned into what the report can show. A formula
 * becomes a caret line, starting with a backslash, when the caret rule shows it exactly, and
 * otherwise a rich-text line, starting with a slash. Caret lines are compared as text and also run
 * through ShowCaretLine, to compare what a reader would see. The last test covers the spelling of
 * characters in Windows-1252.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/AnsiTransliteration.h"
#include "compiler/FormulaMarkup.h"

namespace {

// What the report's caret rule shows for a formula line: "N:" runs at normal size, "S:" runs
// lowered, in order.
std::vector<std::string> ShowCaretLine(std::string_view line) {
    std::vector<std::string> runs;
    // While normal is false, digits and minus signs go on being lowered; forced lowers the one
    // character right after a caret, whatever it is. In Na^1^.5Li the second caret lowers the
    // point, the 5 follows as a digit, and L ends the run.
    bool normal = true;
    bool forced = false;
    const auto put = [&runs](bool sub, char c) {
        const std::string tag = sub ? "S:" : "N:";
        if (runs.empty() || runs.back().rfind(tag, 0) != 0) {
            runs.push_back(tag);
        }
        runs.back() += c;
    };
    for (const char c : line.substr(1)) {
        if (c == '^') {
            normal = false;
            forced = true;
        } else if (!normal &&
                   (std::string_view("1234567890-").find(c) != std::string_view::npos || forced)) {
            put(true, c);
            forced = false;
        } else {
            put(false, c);
            // From here digits stay at normal size until the next caret, so the 3 after the raised
            // dot in the last case below is not lowered.
            normal = true;
        }
    }
    return runs;
}

TEST(FormulaMarkupTest, CaretLineWheneverTheCaretRuleShowsTheFormulaExactly) {
    struct Case {
        const char* m_pszMarkup;
        const char* m_pszLine;
        std::vector<std::string> m_lstShown;
    };
    // In 2-x the x needs a caret of its own because a letter would end the lowered run, while the
    // minus sign carries it on.
    const std::vector<Case> cases = {
        {"CaCO_3_", "\\CaCO^3", {"N:CaCO", "S:3"}},
        {"Cu_2_O", "\\Cu^2O", {"N:Cu", "S:2", "N:O"}},
        {"(Fe,Mg)_x_Al_2-x_", "\\(Fe,Mg)^xAl^2-^x", {"N:(Fe,Mg)", "S:x", "N:Al", "S:2-x"}},
        {"Na_1.5_Li", "\\Na^1^.5Li", {"N:Na", "S:1.5", "N:Li"}},
        {"Al_2_(OH)_4_\xB7"
         "3H_2_O",
         "\\Al^2(OH)^4\xB7"
         "3H^2O",
         {"N:Al", "S:2", "N:(OH)", "S:4",
          "N:\xB7"
          "3H",
          "S:2", "N:O"}},
    };
    for (const Case& c : cases) {
        const FormulaLine line = RenderFormulaLine(c.m_pszMarkup);
        ASSERT_TRUE(line.m_bOk) << c.m_pszMarkup;
        EXPECT_EQ(line.m_strLine, c.m_pszLine) << c.m_pszMarkup;
        EXPECT_EQ(ShowCaretLine(line.m_strLine), c.m_lstShown) << c.m_pszMarkup;
    }
}

TEST(FormulaMarkupTest, RichTextDataLineWhereCaretsCannotSayIt) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        // A digit after a subscript would join it.
        {"(UO_2_)_2_3H", "/(UO{\\sub 2}){\\sub 2}3H"},
        {"Fe^2+^_5_", "/Fe{\\super 2+}{\\sub 5}"},
        {"*n*H_2_O", "/{\\i n}H{\\sub 2}O"},
        {"Li{Ti_2_O}", "/Li\\{Ti{\\sub 2}O\\}"},
        {"Na_*x*_K", "/Na{\\sub\\i x}K"},
    };
    for (const auto& [markup, expected] : cases) {
        const FormulaLine line = RenderFormulaLine(markup);
        ASSERT_TRUE(line.m_bOk) << markup;
        EXPECT_EQ(line.m_strLine, expected) << markup;
    }
    EXPECT_EQ(RenderMarkupRtf("P2_1_/c").m_strLine, "P2{\\sub 1}/c");
}

TEST(FormulaMarkupTest, BrokenMarkupIsRefused) {
    // In order: a subscript left open, one with nothing in it, a subscript inside a superscript,
    // italics left open, and an empty formula.
    for (const char* markup : {"CaCO_3", "Ca__O", "Fe^2_3_^", "*n", ""}) {
        const FormulaLine line = RenderFormulaLine(markup);
        EXPECT_FALSE(line.m_bOk) << markup;
        EXPECT_FALSE(line.m_strError.empty()) << markup;
    }
}

TEST(AnsiTransliterationTest, EveryCharacterGetsAPlainSpellingOrARefusal) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"R\xC3\xB6merite", "R\xF6merite"}, // in the code page: kept
        {"Arsenotu\xC4\x8D"
         "ekite",
         "Arsenotucekite"}, // c with caron
        {"Uranophane-\xCE\xB1", "Uranophane-alpha"},
        {"15\xE2\x89\xA4n", "15<=n"},
        {"\xE2\x84\xAB", "\xC5"}, // angstrom sign
        {"a\xCC\x81"
         "b",
         "ab"},                   // combining accent goes
        {"x\xE2\x80\x8By", "xy"}, // zero-width space goes
        {"Nioboixiolite-(\xE2\x97\xBB)", "Nioboixiolite-([])"},
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva"},
        {"No\xE2\x80\x93"
         "dash",
         "No\x96"
         "dash"}, // en dash is in the code page
    };
    for (const auto& [utf8, ansi] : cases) {
        std::string out;
        std::string problem;
        EXPECT_TRUE(TransliterateToAnsi(utf8, out, problem)) << utf8 << ": " << problem;
        EXPECT_EQ(out, ansi) << utf8;
    }
    // Refused are a character without a spelling, a tab, a sequence cut short after its first
    // byte, and the control character U+0085, although its UTF-8 is valid.
    for (const char* bad : {"smile \xF0\x9F\x98\x80", "tab\there", "bad \xC3", "c1 \xC2\x85"}) {
        std::string out;
        std::string problem;
        EXPECT_FALSE(TransliterateToAnsi(bad, out, problem)) << bad;
        EXPECT_FALSE(problem.empty());
    }
    // Input here is already Windows-1252. Š, œ and ž have bytes in that code page but become S, oe
    // and z, which is how Šreinite can be found under S.
    EXPECT_EQ(PlainNameLetters("\x8Areinite \x9C\x9E"), "Sreinite oez");
}

} // namespace
