#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "database/LocalityIndexReader.h"
#include "sheet/LocalityTree.h"

namespace {

// "text/image" lines, indented by depth, for whole-tree comparisons.
void Dump(const LocalityTree::Node& node, int nDepth, std::vector<std::string>& out) {
    out.push_back(std::string(static_cast<size_t>(nDepth) * 2, ' ') + node.m_strText + "/" +
                  std::to_string(node.m_nImage));
    for (const auto& pChild : node.m_lstChildren) {
        Dump(*pChild, nDepth + 1, out);
    }
}

std::vector<std::string> Dump(const LocalityTree& tree) {
    std::vector<std::string> out;
    for (const auto& pNode : tree.TopLevel()) {
        Dump(*pNode, 0, out);
    }
    return out;
}

std::vector<std::string> Build(const std::vector<std::string>& lstLocalities) {
    LocalityTree tree;
    for (const std::string& strLocality : lstLocalities) {
        tree.Enter(strLocality);
    }
    return Dump(tree);
}

using Lines = std::vector<std::string>;

} // namespace

TEST(LocalityTree, PlacesUnderOnePlaceAreSortedWithTheirLevelImages) {
    EXPECT_EQ(Build({"Namibia, Otavi, Tsumeb", "Namibia, Otavi, Kombat"}),
              (Lines{"Namibia/0", "  Otavi/1", "    Kombat/2", "    Tsumeb/2"}));
}

TEST(LocalityTree, EnteringProcedureCases) {
    struct Case {
        const char* szName;
        std::vector<std::string> lstInput;
        Lines lstExpected;
    };
    const std::vector<Case> cases = {
        {"one part gets the last-level image", {"Meteorite"}, {"Meteorite/2"}},
        {"a first part differing in case joins the node that was there first",
         {"Namibia, Tsumeb", "NAMIBIA, Kombat"},
         {"Namibia/0", "  Kombat/2", "  Tsumeb/2"}},
        {"blanks around commas give the same nodes",
         {"USA,Arizona", "USA , Utah", "USA,  Nevada ", "USA ,Idaho"},
         {"USA/0", "  Arizona/2", "  Idaho/2", "  Nevada/2", "  Utah/2"}},
        {"only one trailing blank goes", {"Spain  , Rio Tinto"}, {"Spain /0", "  Rio Tinto/2"}},
        {"two commas in a row give an empty node",
         {"Chile,, Chuquicamata"},
         {"Chile/0", "  /1", "    Chuquicamata/2"}},
        {"a found node without children takes the rest of the line",
         {"Peru", "Peru, Casapalca, Mine"},
         {"Peru/2", "  Casapalca/1", "    Mine/2"}},
        {"existing nodes keep the image they were made with",
         {"Italy, Elba", "Italy, Elba, Rio Marina"},
         {"Italy/0", "  Elba/2", "    Rio Marina/2"}},
        {"siblings sort ignoring case", {"b", "C", "a", "B, x"}, {"a/2", "b/2", "  x/2", "C/2"}},
        {"lines repeating the parts of the line before follow the same nodes",
         {"A, B, C", "A, B, C", "A, D, C", "a, b, E", "A, B"},
         {"A/0", "  B/1", "    C/2", "    E/2", "  D/1", "    C/2"}},
        {"a leading question mark stays in the first part",
         {"?Namibia, Tsumeb"},
         {"?Namibia/0", "  Tsumeb/2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.lstInput), c.lstExpected) << c.szName;
    }
}

TEST(LocalityTree, EntersLinesWhoseReversedTextContainsTheNamePart) {
    const std::string strFile = " Namibia, Otavi, Tsumeb\\Dioptase\n"
                                " Namibia, Otavi, Tsumeb\\Mimetite\n"
                                " Germany, Saxony, Freiberg\\Argentite\n"
                                " ?Namibia, Otavi, Kombat\\Cuprite\n"
                                "no backslash here\n"
                                " Mexico, Sonora\\Wulfenite"; // lost: no final line feed
    struct Case {
        const char* szNamePart;
        Lines lstExpected;
    };
    const std::vector<Case> cases = {
        {"",
         {"?Namibia/0", "  Otavi/1", "    Kombat/2", "Germany/0", "  Saxony/1", "    Freiberg/2",
          "Namibia/0", "  Otavi/1", "    Tsumeb/2"}},
        {"tsumeb, otavi", {"Namibia/0", "  Otavi/1", "    Tsumeb/2"}},
        {"sax?ny", {"Germany/0", "  Saxony/1", "    Freiberg/2"}},
        {"Sonora", {}},
    };
    for (const Case& c : cases) {
        std::istringstream in(strFile);
        LocalityIndexReader reader(in);
        LocalityTree tree;
        tree.EnterMatching(reader, c.szNamePart);
        EXPECT_EQ(Dump(tree), c.lstExpected) << "name part '" << c.szNamePart << "'";
    }
}
