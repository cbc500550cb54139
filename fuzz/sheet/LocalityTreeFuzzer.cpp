// The locality tree of the Localities page over an arbitrary "global.loc". libFuzzer's inputs
// stay short, so an input that starts with a NUL byte also asks for one locality of many parts
// (up to 300,000): the tree must be built, walked and freed at any depth without a recursion
// as deep.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "database/LocalityIndexReader.h"
#include "platform/AnsiCase.h"
#include "sheet/LocalityTree.h"

namespace {

constexpr size_t kMaxGeneratedParts = 300000;

// Siblings in strictly increasing order, case ignored; every node one level below its parent.
void CheckTree(const LocalityTree& tree) {
    tree.Walk([](const LocalityTree::Node& node, size_t) {
        for (size_t i = 0; i < node.m_lstChildren.size(); ++i) {
            const LocalityTree::Node& child = *node.m_lstChildren[i];
            if (child.m_pParent != &node) {
                __builtin_trap();
            }
            if (i > 0 &&
                AnsiCompareNoCase(node.m_lstChildren[i - 1]->m_strText, child.m_strText) >= 0) {
                __builtin_trap();
            }
            if (child.m_nImage < LocalityTree::kImageFirst ||
                child.m_nImage > LocalityTree::kImageLast) {
                __builtin_trap();
            }
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (rest.size() >= 5 && rest[0] == '\0') {
        // Bytes 1-3: how many parts; byte 4: how many bytes of the input repeat as each part.
        const auto byte = [&rest](size_t i) { return static_cast<unsigned char>(rest[i]); };
        const size_t parts = (static_cast<size_t>(byte(1)) | static_cast<size_t>(byte(2)) << 8 |
                              static_cast<size_t>(byte(3)) << 16) %
                             (kMaxGeneratedParts + 1);
        const size_t partBytes = byte(4) % 8;
        rest.remove_prefix(5);
        std::string part(rest.substr(0, partBytes));
        std::erase_if(part, [](char c) { return c == '\n' || c == '\\' || c == ','; });
        text += '*';
        for (size_t i = 0; i < parts; ++i) {
            text += part;
            text += ", ";
        }
        text += "Zq\\Quartz\n";
    }
    // The rest: a name part to look for (up to the first line feed), then the index itself.
    const size_t lf = rest.find('\n');
    const std::string namePart(rest.substr(0, lf));
    text += rest.substr(lf == std::string_view::npos ? rest.size() : lf + 1);

    std::istringstream in(text);
    LocalityIndexReader reader(in);
    LocalityTree tree;
    tree.EnterMatching(reader, namePart);
    CheckTree(tree);
    // Entering the same lines again adds nothing (checked on short inputs: the deep ones
    // would only take twice the time).
    if (text.size() > 65536) {
        return 0;
    }
    size_t nodes = 0;
    tree.Walk([&nodes](const LocalityTree::Node&, size_t) { ++nodes; });
    std::istringstream again(text);
    LocalityIndexReader reader2(again);
    tree.EnterMatching(reader2, namePart);
    size_t nodesAgain = 0;
    tree.Walk([&nodesAgain](const LocalityTree::Node&, size_t) { ++nodesAgain; });
    if (nodesAgain != nodes) {
        __builtin_trap();
    }
    return 0;
}
