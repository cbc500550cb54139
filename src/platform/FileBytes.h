#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <utility>

// Bytes read from a file into a buffer that is not zero-filled first. Moving the buffer keeps
// the bytes where they are, so views into them stay valid for as long as it lives.
class FileBytes final {
public:
    FileBytes() = default;
    // The one moved from is left empty: it no longer holds the room it gave away.
    FileBytes(FileBytes&& other) noexcept
        : m_pBytes(std::move(other.m_pBytes)), m_nSize(std::exchange(other.m_nSize, 0)),
          m_nCapacity(std::exchange(other.m_nCapacity, 0)) {}
    FileBytes& operator=(FileBytes&& other) noexcept {
        m_pBytes = std::move(other.m_pBytes);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_nCapacity = std::exchange(other.m_nCapacity, 0);
        return *this;
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Replaces the bytes with a copy of `bytes`.
    void Assign(std::string_view bytes);

    // Appends up to `count` bytes read from the stream's current position; the number read.
    size_t AppendFrom(std::istream& in, size_t count);

    void Clear();

    // Room for `count` more bytes after the ones held; moves the bytes when it grows.
    void Reserve(size_t count);

    char* Data() { return m_pBytes.get(); }
    const char* Data() const { return m_pBytes.get(); }
    size_t Size() const { return m_nSize; }
    std::string_view View() const { return {m_pBytes.get(), m_nSize}; }

private:
    std::unique_ptr<char[]> m_pBytes;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};
