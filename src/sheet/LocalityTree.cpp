#include "sheet/LocalityTree.h"

#include <algorithm>

#include "database/LocalityIndexReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "platform/AnsiCase.h"

namespace {

LocalityTree::Node* InsertSorted(LocalityTree::Node& parent, std::string_view text, int nImage,
                                 std::string key) {
    auto pNode = std::make_unique<LocalityTree::Node>();
    pNode->m_strText = text;
    pNode->m_nImage = nImage;
    LocalityTree::Node* pRaw = pNode.get();
    auto& children = parent.m_lstChildren;
    const auto pos =
        std::lower_bound(children.begin(), children.end(), text,
                         [](const std::unique_ptr<LocalityTree::Node>& pChild, std::string_view t) {
                             return AnsiCompareNoCase(pChild->m_strText, t) < 0;
                         });
    children.insert(pos, std::move(pNode));
    parent.m_mapChildren.emplace(std::move(key), pRaw);
    return pRaw;
}

} // namespace

void LocalityTree::Enter(std::string_view locality) {
    // Walking down from the root: a part equal to an existing child (case ignored) follows
    // it; the first part that is new starts a new branch for the rest of the line. New
    // nodes have no children yet, so looking the later parts up simply finds nothing.
    Node* pParent = &m_root;
    int nImage = kImageFirst;
    std::string_view rest = locality;
    bool bLast = false;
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

        std::string key = AnsiLower(part);
        const auto found = pParent->m_mapChildren.find(key);
        if (found != pParent->m_mapChildren.end()) {
            pParent = found->second;
        } else {
            pParent = InsertSorted(*pParent, part, nImage, std::move(key));
        }
        nImage = kImageMiddle;
    }
}

void LocalityTree::EnterMatching(LocalityIndexReader& reader, std::string_view namePart) {
    std::string pattern;
    pattern.reserve(namePart.size() + 2);
    pattern += '*';
    pattern += namePart;
    pattern += '*';
    LocalityLine line;
    while (reader.Next(line)) {
        if (MatchWildcard(ReverseLocalityName(line.m_strRaw), pattern)) {
            Enter(line.m_strRaw);
        }
    }
}
