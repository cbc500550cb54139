/*
 * Builds a tree out of comma-separated locality texts, one level per part, and visits or frees it
 * without recursion. EnterMatching passes the reader's lines that fit a pattern to Enter, which
 * goes down the tree through FindOrInsert. FindOrInsert and RowOf both rely on LowerBound, and so
 * on siblings staying sorted and distinct. Enter also remembers the path of the previous line as
 * plain node pointers; these stay good because the nodes are held by unique_ptr and none is
 * removed while the tree lives.
 */
#include "sheet/LocalityTree.h"

#include <algorithm>

#include "database/LocalityIndexReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "platform/AnsiCase.h"

namespace {

auto LowerBound(const std::vector<std::unique_ptr<LocalityTree::Node>>& children,
                std::string_view text) {
    return std::lower_bound(
        children.begin(), children.end(), text,
        [](const std::unique_ptr<LocalityTree::Node>& pChild, std::string_view t) {
            return AnsiCompareNoCase(pChild->m_strText, t) < 0;
        });
}

} // namespace

LocalityTree::Node::~Node() {
    // The whole subtree is flattened into this list: a node taken from it first hands over its own
    // children, so the nested destructor call finds nothing to do.
    std::vector<std::unique_ptr<Node>> lstPending = std::move(m_lstChildren);
    while (!lstPending.empty()) {
        std::unique_ptr<Node> pNode = std::move(lstPending.back());
        lstPending.pop_back();
        for (auto& pChild : pNode->m_lstChildren) {
            lstPending.push_back(std::move(pChild));
        }
        // Moving the pointers out leaves nulls in the vector. Uncleared, they would enter the
        // node's own destructor as pending nodes and be dereferenced.
        pNode->m_lstChildren.clear();
    } // each node goes here with no children left
}

void LocalityTree::Walk(const std::function<void(const Node&, size_t nDepth)>& visit) const {
    struct Pending {
        const Node* m_pNode;
        size_t m_nDepth;
    };
    std::vector<Pending> lstPending;
    // Pushed in reverse because the stack gives back the last one first. With A holding B and C,
    // followed by D, the visits run A, B, C, D.
    for (auto it = m_root.m_lstChildren.rbegin(); it != m_root.m_lstChildren.rend(); ++it) {
        lstPending.push_back({it->get(), 0});
    }
    while (!lstPending.empty()) {
        const Pending at = lstPending.back();
        lstPending.pop_back();
        visit(*at.m_pNode, at.m_nDepth);
        const auto& children = at.m_pNode->m_lstChildren;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            lstPending.push_back({it->get(), at.m_nDepth + 1});
        }
    }
}

int LocalityTree::RowOf(const Node& node) {
    if (node.m_pParent == nullptr) {
        return 0;
    }
    const auto& siblings = node.m_pParent->m_lstChildren;
    // No row number is stored, since an insertion would shift it; the node's own text finds it
    // again among its sorted siblings.
    return static_cast<int>(LowerBound(siblings, node.m_strText) - siblings.begin());
}

LocalityTree::Node* LocalityTree::FindOrInsert(Node& parent, std::string_view part, int nImage) {
    auto& children = parent.m_lstChildren;
    const auto pos = LowerBound(children, part);
    if (pos != children.end() && AnsiCompareNoCase((*pos)->m_strText, part) == 0) {
        // An existing node keeps the spelling and image it was created with.
        return pos->get();
    }
    auto pNode = std::make_unique<Node>();
    pNode->m_strText = part;
    pNode->m_nImage = nImage;
    pNode->m_pParent = &parent;
    // The insertion may move the unique_ptrs but not the nodes, so parent pointers and the
    // remembered path still hold.
    return children.insert(pos, std::move(pNode))->get();
}

void LocalityTree::Enter(std::string_view locality) {
    // Walking down from the root: a part equal to an existing child (case ignored) follows
    // it; the first part that is new starts a new branch for the rest of the line. New
    // nodes have no children yet, so looking the later parts up simply finds nothing.
    Node* pParent = &m_root;
    int nImage = kImageFirst;
    std::string_view rest = locality;
    bool bLast = false;
    bool bSamePath = true; // every part so far was the same text as on the last line
    size_t nDepth = 0;
    while (!bLast) {
        std::string_view part;
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            part = rest;
            bLast = true;
            nImage = kImageLast;
        } else {
            part = rest.substr(0, comma);
            rest.remove_prefix(comma + 1);
            while (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
        }
        if (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }

        // Once a part differs, the flag stays false for the rest of the line. After "Peru, Lima,
        // A", the line "Peru, Lima, B" reuses two nodes and searches only for B.
        bSamePath = bSamePath && nDepth < m_lstLastParts.size() && m_lstLastParts[nDepth] == part;
        if (bSamePath) {
            pParent = m_lstLastNodes[nDepth];
        } else {
            pParent = FindOrInsert(*pParent, part, nImage);
            if (nDepth < m_lstLastParts.size()) {
                m_lstLastParts[nDepth] = part;
                m_lstLastNodes[nDepth] = pParent;
            } else {
                m_lstLastParts.emplace_back(part);
                m_lstLastNodes.push_back(pParent);
            }
        }
        ++nDepth;
        nImage = kImageMiddle;
    }
    // Drops what a longer previous line left behind. After "A, B, C" and "A, X", a leftover C
    // would send "A, X, C" to the C under B.
    m_lstLastParts.resize(nDepth);
    m_lstLastNodes.resize(nDepth);
}

void LocalityTree::EnterMatching(LocalityIndexReader& reader, std::string_view namePart) {
    std::string pattern;
    pattern.reserve(namePart.size() + 2);
    pattern += '*';
    pattern += namePart;
    pattern += '*';
    pattern = CollapseStars(pattern);
    LocalityLineParts line;
    while (reader.Next(line)) {
        // The pattern is tested on the reversed name, but the line is entered in its stored order.
        if (MatchWildcard(ReverseLocalityName(line.m_strRaw), pattern)) {
            Enter(line.m_strRaw);
        }
    }
}
