#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LocalityIndexReader;

// The locality tree of the Localities page before it reaches the widget: one level per
// comma-separated part of a stored locality name, siblings kept in sorted order.
class LocalityTree final {
public:
    // Image indices: 0 globe (first part), 1 diamond (middle parts), 2 hammers (last part).
    static constexpr int kImageFirst = 0;
    static constexpr int kImageMiddle = 1;
    static constexpr int kImageLast = 2;

    struct Node {
        std::string m_strText; // Windows-1252, as the first line that named it wrote it
        int m_nImage = 0;
        Node* m_pParent = nullptr; // null for the root
        // Sorted by AnsiCompareNoCase, which is zero exactly for texts equal but for case,
        // so one binary search finds a sibling equal to a part or the place for a new one.
        std::vector<std::unique_ptr<Node>> m_lstChildren;

        Node() = default;
        // A locality name may have any number of parts, so the tree may be as deep: nodes
        // are freed one at a time, never by a recursion as deep as the tree.
        ~Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
    };

    LocalityTree() = default;
    LocalityTree(const LocalityTree&) = delete;
    LocalityTree& operator=(const LocalityTree&) = delete;

    // Enters one stored locality text ("Country, Region, Mine") into the tree.
    void Enter(std::string_view locality);

    // Enters every line of the reader whose reversed locality text contains `namePart`
    // (the wildcard pattern "*namePart*", case ignored).
    void EnterMatching(LocalityIndexReader& reader, std::string_view namePart);

    const Node& Root() const { return m_root; }
    const std::vector<std::unique_ptr<Node>>& TopLevel() const { return m_root.m_lstChildren; }
    // Where a node stands among its parent's children.
    static int RowOf(const Node& node);
    bool IsEmpty() const { return m_root.m_lstChildren.empty(); }
    // Every node below the root in display order (a node, then its children), with its depth
    // (0 for the top level); iterative, whatever the depth.
    void Walk(const std::function<void(const Node&, size_t nDepth)>& visit) const;

private:
    Node* FindOrInsert(Node& parent, std::string_view part, int nImage);

    Node m_root;
    // The parts of the line entered last and the nodes they led to: the locality index
    // lists each place on consecutive lines, so most lines repeat the path before them.
    std::vector<std::string> m_lstLastParts;
    std::vector<Node*> m_lstLastNodes;
};
