/*
 * Tests the locality tree without any GUI, by entering localities and comparing the whole tree as
 * indented lines. Lines are entered either one by one or through EnterMatching, which reads them
 * from an index stream and keeps those that match a name part. The last test runs on a thread with
 * a small stack to show that entering, walking and freeing do not recurse once per level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <pthread.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "database/LocalityIndexReader.h"
#include "sheet/LocalityTree.h"

namespace {

// "text/image" lines, indented by depth, for whole-tree comparisons.
std::vector<std::string> Dump(const LocalityTree& tree) {
    // Walk visits a parent before its children and supplies the depth, so appending in that order
    // is enough to show the structure.
    std::vector<std::string> out;
    tree.Walk([&out](const LocalityTree::Node& node, size_t nDepth) {
        out.push_back(std::string(nDepth * 2, ' ') + node.m_strText + "/" +
                      std::to_string(node.m_nImage));
    });
    return out;
}

// Runs `fn` on a thread with a small stack, so that a recursion as deep as a test's input
// overflows it at once, in every build.
void RunOnSmallStack(const std::function<void()>& fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // Captures nothing, because only such a lambda converts to the plain function pointer that
    // pthread_create takes; `fn` travels through the void pointer instead.
    auto start = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, start, const_cast<std::function<void()>*>(&fn)), 0);
    // Waiting here keeps `fn`, and all it refers to in the caller, alive while the thread uses it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// The order of the input matters: the first spelling of a part and the first image of a node are
// the ones that stay.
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
    // A new node gets image 2 if it is the last part of its line, otherwise 0 at the top level and
    // 1 below. Later lines do not change it: "Peru" alone gives Peru/2, and "Peru, Casapalca,
    // Mine" then adds children but leaves the 2. Before a comma one blank is dropped, so "Spain  "
    // keeps the other, while all blanks after a comma go, as in "USA,  Nevada ".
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
    // A line is a leading character, the locality, a backslash and the mineral. The line without a
    // backslash adds no node in any of the cases.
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
    // "tsumeb, otavi" matches because the place is compared in reverse order, as "Tsumeb, Otavi,
    // Namibia". In "sax?ny" the question mark stands for one character.
    const std::vector<Case> cases = {
        {"",
         {"?Namibia/0", "  Otavi/1", "    Kombat/2", "Germany/0", "  Saxony/1", "    Freiberg/2",
          "Namibia/0", "  Otavi/1", "    Tsumeb/2"}},
        {"tsumeb, otavi", {"Namibia/0", "  Otavi/1", "    Tsumeb/2"}},
        {"sax?ny", {"Germany/0", "  Saxony/1", "    Freiberg/2"}},
        {"Sonora", {}},
    };
    for (const Case& c : cases) {
        // A new stream for each case, since reading uses it up.
        std::istringstream in(strFile);
        LocalityIndexReader reader(in);
        LocalityTree tree;
        tree.EnterMatching(reader, c.szNamePart);
        EXPECT_EQ(Dump(tree), c.lstExpected) << "name part '" << c.szNamePart << "'";
    }
}

// A locality of 100,000 parts: entered, walked and freed without a recursion per level.
TEST(LocalityTree, DeepLocalityNeedsNoDeepRecursion) {
    constexpr size_t kParts = 100000;
    std::string strLocality;
    // Starts at 1, so 99,999 parts are added here and "Quartz" completes the 100,000.
    for (size_t i = 1; i < kParts; ++i) {
        strLocality += "Zq, ";
    }
    strLocality += "Quartz";
    // Both counters live outside the thread and are read only after it has been joined.
    size_t nNodes = 0;
    size_t nDeepest = 0;
    RunOnSmallStack([&] {
        std::istringstream in("*" + strLocality + "\\Quartz\n");
        LocalityIndexReader reader(in);
        auto pTree = std::make_unique<LocalityTree>();
        pTree->EnterMatching(reader, "zq");
        pTree->Walk([&](const LocalityTree::Node& node, size_t nDepth) {
            ++nNodes;
            nDeepest = std::max(nDeepest, nDepth);
            // The tree is one chain, so only its deepest node has no children.
            if (node.m_lstChildren.empty()) {
                EXPECT_EQ(node.m_strText, "Quartz");
                EXPECT_EQ(node.m_nImage, LocalityTree::kImageLast);
            }
        });
        // Frees the tree while still on the small stack, where a destructor that recursed per
        // level would overflow.
        pTree.reset();
    });
    EXPECT_EQ(nNodes, kParts);
    // Depth counts from 0, so the last of 100,000 levels is 99,999.
    EXPECT_EQ(nDeepest, kParts - 1);
}
