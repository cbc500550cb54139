/*
 * Checks how RTF is split into tokens by flattening the token stream into one printable line and
 * comparing it with an expected string. Tokens pulls from the tokenizer until the End token
 * arrives; a table of input and expected pairs runs through one parameterized test, and a separate
 * test covers a word too long to write in the table.
 */
#include "richtext/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tokens as one line: {  }  \word  \word-12  \sym(*)  "text"  'xx  bin[...]
std::string Tokens(std::string_view rtf) {
    RtfTokenizer tokenizer(rtf);
    std::string out;
    // The bound turns a tokenizer that stops advancing into a failed comparison instead of a hang:
    // after 1000 tokens without End the result carries " (no end)".
    for (int guard = 0; guard < 1000; ++guard) {
        const RtfToken token = tokenizer.Next();
        if (token.m_eKind == RtfTokenKind::End) {
            return out;
        }
        if (!out.empty()) {
            out += ' ';
        }
        switch (token.m_eKind) {
        case RtfTokenKind::GroupStart:
            out += '{';
            break;
        case RtfTokenKind::GroupEnd:
            out += '}';
            break;
        case RtfTokenKind::ControlWord:
            out += "\\" + std::string(token.m_strText);
            // A number is printed when the source held digits, so \b0 shows its zero while \fi-
            // gives a bare \fi and leaves the "-" as text.
            if (token.m_bHasParam) {
                out += std::to_string(token.m_nParam);
            }
            break;
        case RtfTokenKind::ControlSymbol:
            out += "\\sym(" + std::string(token.m_strText) + ")";
            break;
        case RtfTokenKind::Text:
            out += "\"" + std::string(token.m_strText) + "\"";
            break;
        case RtfTokenKind::HexByte: {
            char buf[8];
            // Two lowercase digits make \'e9 and \'E9 print alike.
            std::snprintf(buf, sizeof(buf), "'%02x", token.m_nParam);
            out += buf;
            break;
        }
        case RtfTokenKind::Binary:
            out += "bin[" + std::string(token.m_strText) + "]";
            break;
        case RtfTokenKind::End:
            break;
        }
    }
    return out + " (no end)";
}

struct TokenCase {
    const char* m_pszRtf;
    const char* m_pszTokens;
};

// Test listings show the input instead of the case's bytes.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.m_pszRtf));
}

class TokenizerCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerCases, SplitsAsRtfSays) {
    EXPECT_EQ(Tokens(GetParam().m_pszRtf), GetParam().m_pszTokens) << GetParam().m_pszRtf;
}

// \bin3 takes the three bytes after its delimiting blank as raw data, so "{}\" opens no group and
// starts no control word, and x is text again. With two bytes left, \bin5 yields those two.
const TokenCase kTokenCases[] = {
    {R"({\rtf1 a})", R"({ \rtf1 "a" })"},
    {R"(\b  two spaces)", R"(\b " two spaces")"},
    {R"(\b0x)", R"(\b0 "x")"},
    {R"(\li-720 \fi-)", R"(\li-720 \fi "-")"},
    {R"(\u-3913?)", R"(\u-3913 "?")"},
    {R"(\fs99999999999999 x)", R"(\fs2147483647 "x")"},
    {R"(\'e9\'E9\'zz)", R"('e9 'e9 \sym(') "zz")"},
    {R"(\'e)", R"(\sym(') "e")"},
    {R"(\{\}\\)", R"("{" "}" "\")"},
    {R"(\*\~\-\_\:)", R"(\sym(*) \sym(~) \sym(-) \sym(_) \sym(:))"},
    {"a\r\nb\nc\rd", R"("a" "b" "c" "d")"},
    {"a\\\nb\\\r\nc", R"("a" \par "b" \par "c")"},
    {"\\bin3 {}\\x", R"(\bin3 bin[{}\] "x")"},
    {"\\bin5 ab", R"(\bin5 bin[ab])"},
    {"\\bin-4 ab", R"(\bin-4 bin[] "ab")"},
    {"\\bin ab", R"(\bin bin[] "ab")"},
    {"trailing\\", R"("trailing")"},
    {"\\ABCdef12ghi", R"(\ABCdef12 "ghi")"},
};

INSTANTIATE_TEST_SUITE_P(Rtf, TokenizerCases, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<TokenCase>& info) {
                             // Cases are named by index because the inputs hold characters that
                             // GoogleTest does not accept in a test name.
                             return "Case" + std::to_string(info.index);
                         });

TEST(RtfTokenizer, OverlongWordsStayOneToken) {
    // The word is cut to 33 letters but consumed to its end, so the 1 is still read as its
    // parameter and the blank as its delimiter.
    const std::string word(5000, 'a');
    EXPECT_EQ(Tokens("\\" + word + "1 x"), "\\" + std::string(33, 'a') + "1 \"x\"");
}

} // namespace
