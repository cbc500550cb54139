/*
 * Keeps a set of elements in two 64-bit words, so that union, intersection and subset tests are a
 * few bit operations. Low and High give the words out and the two-word constructor takes them back
 * unchecked; HasStrayBits then tells whether they hold bits that are no element.
 */
#pragma once

#include <array>
#include <bit>
#include <cstdint>

// A set of chemical elements by atomic number (1 to 118), one bit each.
class ElementSet final {
public:
    static constexpr int kMaxElement = 118;

    constexpr ElementSet() = default;
    constexpr ElementSet(uint64_t low, uint64_t high) : m_aBits{low, high} {}

    // `z` must lie in 0..127, as the range is not checked: 26 sets bit 26 of word 0, 118 sets bit
    // 54 of word 1.
    constexpr void Add(int z) { m_aBits[static_cast<size_t>(z) / 64] |= Bit(z); }
    constexpr bool Has(int z) const { return (m_aBits[static_cast<size_t>(z) / 64] & Bit(z)) != 0; }
    constexpr bool IsEmpty() const { return (m_aBits[0] | m_aBits[1]) == 0; }
    constexpr int Count() const { return std::popcount(m_aBits[0]) + std::popcount(m_aBits[1]); }

    constexpr bool Intersects(const ElementSet& other) const {
        return ((m_aBits[0] & other.m_aBits[0]) | (m_aBits[1] & other.m_aBits[1])) != 0;
    }
    constexpr bool IsSubsetOf(const ElementSet& other) const {
        // One bit that the other set lacks fails the test; the empty set passes against every set.
        return ((m_aBits[0] & ~other.m_aBits[0]) | (m_aBits[1] & ~other.m_aBits[1])) == 0;
    }
    constexpr ElementSet& operator|=(const ElementSet& other) {
        m_aBits[0] |= other.m_aBits[0];
        m_aBits[1] |= other.m_aBits[1];
        return *this;
    }
    constexpr ElementSet operator&(const ElementSet& other) const {
        return ElementSet(m_aBits[0] & other.m_aBits[0], m_aBits[1] & other.m_aBits[1]);
    }
    constexpr bool operator==(const ElementSet&) const = default;

    constexpr uint64_t Low() const { return m_aBits[0]; }
    constexpr uint64_t High() const { return m_aBits[1]; }
    // Bits outside 1..118 (from a damaged file, say).
    constexpr bool HasStrayBits() const {
        // Element 118 is bit 54 of the high word, so shifting by 118 - 63 = 55 leaves the bits of
        // 119 to 127.
        return (m_aBits[0] & 1) != 0 || (m_aBits[1] >> (kMaxElement - 63)) != 0;
    }

private:
    static constexpr uint64_t Bit(int z) { return uint64_t{1} << (static_cast<unsigned>(z) % 64); }

    std::array<uint64_t, 2> m_aBits{};
};
