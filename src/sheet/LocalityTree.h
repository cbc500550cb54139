#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
        std::vector<std::unique_ptr<Node>> m_lstChildren; // sorted, case ignored
        // Lower-cased text to child: siblings are equal exactly when their lower cases are.
        std::unordered_map<std::string, Node*> m_mapChildren;
    };

    LocalityTree() = default;
    LocalityTree(const LocalityTree&) = delete;
    LocalityTree& operator=(const LocalityTree&) = delete;

    // Enters one stored locality text ("Country, Region, Mine") into the tree.
    void Enter(std::string_view locality);

    // Enters every line of the reader whose reversed locality text contains `namePart`
    // (the wildcard pattern "*namePart*", case ignored).
    void EnterMatching(LocalityIndexReader& reader, std::string_view namePart);

    const std::vector<std::unique_ptr<Node>>& TopLevel() const { return m_root.m_lstChildren; }
    bool IsEmpty() const { return m_root.m_lstChildren.empty(); }

private:
    Node m_root;
};
