/*
 * Holds a growable byte buffer in which only the first m_nSize bytes have meaning; the room behind
 * them is uninitialised until a copy or a stream read fills it.
 */
#include "platform/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <istream>

void FileBytes::Assign(std::string_view bytes) {
    Clear();
    Reserve(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(m_pBytes.get(), bytes.data(), bytes.size());
    }
    m_nSize = bytes.size();
}

size_t FileBytes::AppendFrom(std::istream& in, size_t count) {
    if (count == 0 || !in) {
        return 0;
    }
    Reserve(count);
    in.read(m_pBytes.get() + m_nSize, static_cast<std::streamsize>(count));
    // A read cut short by the end of the file still counts the bytes that arrived.
    const auto got = static_cast<size_t>(in.gcount());
    m_nSize += got;
    return got;
}

void FileBytes::Clear() {
    m_pBytes.reset();
    m_nSize = 0;
    m_nCapacity = 0;
}

void FileBytes::Reserve(size_t count) {
    if (m_nCapacity - m_nSize >= count) {
        return;
    }
    // At least doubling keeps repeated appends cheap: a full 100-byte buffer asked for 10 more
    // grows to 200.
    const size_t capacity = std::max(m_nSize + count, 2 * m_nCapacity);
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_nSize > 0) {
        std::memcpy(bytes.get(), m_pBytes.get(), m_nSize);
    }
    m_pBytes = std::move(bytes);
    m_nCapacity = capacity;
}
