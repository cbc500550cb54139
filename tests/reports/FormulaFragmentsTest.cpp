#include <gtest/gtest.h>

#include "reports/FormulaFragments.h"

namespace {

struct FormulaCase {
    const char* m_szFormula;
    const char* m_szExpected;
};

void PrintTo(const FormulaCase& c, std::ostream* os) {
    *os << c.m_szFormula;
}

class FormulaFragmentsTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaFragmentsTest, SubscriptsFollowTheCaretRules) {
    std::string out = "x";
    AppendFormulaFragments(out, GetParam().m_szFormula);
    EXPECT_EQ(out, std::string("x") + GetParam().m_szExpected) << GetParam().m_szFormula;
}

#define N "\\fs24\\dn0 "
#define S "\\fs16\\dn5 "

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaFragmentsTest,
    ::testing::Values(
        FormulaCase{"", ""}, FormulaCase{"CaCO^3", N "C" N "a" N "C" N "O" S "3"},
        FormulaCase{"Cu^2O", N "C" N "u" S "2" N "O"},
        // Digits and hyphens stay in the run; the first other character ends it.
        FormulaCase{"Ca^10-x", N "C" N "a" S "10-" N "x"},
        // The first character after a caret is lowered whatever it is.
        FormulaCase{"A^x2", N "A" S "x2"}, FormulaCase{"A^(OH)", N "A" S "(" N "O" N "H" N ")"},
        // A caret inside a run starts a new one; a final caret leaves only its size words.
        FormulaCase{"B^2^3C", N "B" S "2" S "3" N "C"}, FormulaCase{"B^", N "B" S},
        // Digits outside a run are normal characters, also once a run has ended.
        FormulaCase{"12", N "1" N "2"}, FormulaCase{"H^2O2", N "H" S "2" N "O" N "2"},
        FormulaCase{"^^x", S S "x"}));

#undef N
#undef S

} // namespace
