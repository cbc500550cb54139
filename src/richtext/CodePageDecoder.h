#pragma once

#include <array>
#include <memory>
#include <unordered_map>

// Turns the bytes of one Windows code page into Unicode: single-byte pages through a
// table made once, double-byte pages (932, 936, 949, 950, 1361) a lead and trail byte at
// a time, both through iconv. An unknown page reads as Windows-1252.
class CodePageDecoder final {
public:
    explicit CodePageDecoder(int nCodePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Feeds one byte. Returns false while a lead byte waits for its trail byte; otherwise
    // `cp` is the character (U+FFFD for a pair the page does not know).
    bool Feed(unsigned char c, char32_t& cp);
    // Drops a lead byte still waiting for its trail.
    void Reset() { m_nLead = -1; }
    bool IsDoubleByte() const { return m_bDoubleByte; }
    bool HasPendingLead() const { return m_nLead >= 0; }

    // The code page of an RTF \fcharset value; 0 when the charset means the document's page.
    static int CodePageOfCharset(int nCharset);

private:
    struct Converter;

    std::array<char32_t, 256> m_aSingle{};
    std::array<bool, 256> m_aLead{};
    bool m_bDoubleByte = false;
    int m_nLead = -1;
    std::unique_ptr<Converter> m_pConverter;
    std::unordered_map<unsigned, char32_t> m_mapPairs;
};
