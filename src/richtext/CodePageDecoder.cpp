/*
 * Decodes bytes by table where one byte is enough and by iconv where two are needed. The
 * constructor tries each high byte alone and sorts it into character, lead byte or invalid. Feed
 * then keeps a lead byte until the next call and remembers every pair it has converted, so iconv
 * sees a pair once per decoder.
 */
#include "richtext/CodePageDecoder.h"

#include "platform/AnsiCodec.h"

#include <cerrno>
#include <iconv.h>
#include <string>

struct CodePageDecoder::Converter {
    iconv_t m_hIconv = reinterpret_cast<iconv_t>(-1);
    ~Converter() {
        if (m_hIconv != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_hIconv);
        }
    }
    // 1 = one character decoded, 0 = incomplete, -1 = invalid.
    int Decode(const unsigned char* bytes, std::size_t count, char32_t& cp) {
        // Returns iconv to its initial state, so an earlier failed or incomplete call can't affect
        // this one. `count` may be at most 4, the size of `in`.
        iconv(m_hIconv, nullptr, nullptr, nullptr, nullptr);
        char in[4];
        for (std::size_t i = 0; i < count; ++i) {
            in[i] = static_cast<char>(bytes[i]);
        }
        char out[16];
        char* pIn = in;
        char* pOut = out;
        std::size_t inLeft = count;
        std::size_t outLeft = sizeof(out);
        const std::size_t rc = iconv(m_hIconv, &pIn, &inLeft, &pOut, &outLeft);
        // EINVAL means the input ended inside a character, which is how a lead byte shows itself
        // when tried alone.
        if (rc == static_cast<std::size_t>(-1) && errno == EINVAL) {
            return 0;
        }
        // An invalid sequence writes nothing, so less than one UTF-32 unit came out.
        if (pOut - out < 4) {
            return -1;
        }
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        cp = static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
        return 1;
    }
};

namespace {

std::string IconvName(int nCodePage) {
    switch (nCodePage) {
    case 10000:
        return "MACINTOSH";
    case 20127:
        return "ASCII";
    case 28591:
        return "ISO-8859-1";
    default:
        return "CP" + std::to_string(nCodePage);
    }
}

bool IsDoubleBytePage(int nCodePage) {
    return nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950 ||
           nCodePage == 1361;
}

} // namespace

CodePageDecoder::CodePageDecoder(int nCodePage) {
    for (int i = 0; i < 256; ++i) {
        m_aSingle[i] = AnsiToUnicode(static_cast<unsigned char>(i));
    }
    // The table filled above already serves these pages.
    if (nCodePage == 0 || nCodePage == 1252) {
        return;
    }
    auto converter = std::make_unique<Converter>();
    // Naming the byte order keeps iconv from putting a byte order mark before the character, which
    // Decode would read as the result.
    converter->m_hIconv = iconv_open("UTF-32LE", IconvName(nCodePage).c_str());
    if (converter->m_hIconv == reinterpret_cast<iconv_t>(-1)) {
        return;
    }
    m_bDoubleByte = IsDoubleBytePage(nCodePage);
    // Bytes below 0x80 keep their values from the first loop.
    for (int i = 0x80; i < 256; ++i) {
        const unsigned char byte = static_cast<unsigned char>(i);
        char32_t cp = 0;
        const int rc = converter->Decode(&byte, 1, cp);
        if (rc == 1) {
            m_aSingle[i] = cp;
        } else if (rc == 0 && m_bDoubleByte) {
            m_aLead[i] = true;
        } else {
            m_aSingle[i] = 0xFFFD;
        }
    }
    // m_bDoubleByte and m_pConverter are set together. Feed relies on this when it uses the
    // converter without a null check.
    if (m_bDoubleByte) {
        m_pConverter = std::move(converter);
    }
}

// Defined here because unique_ptr needs the complete Converter to delete it.
CodePageDecoder::~CodePageDecoder() = default;

bool CodePageDecoder::Feed(unsigned char c, char32_t& cp) {
    if (m_nLead >= 0) {
        // On page 932, lead 0x82 and trail 0xA0 give the key 0x82A0, which decodes to U+3042.
        const unsigned key = static_cast<unsigned>(m_nLead) << 8 | c;
        m_nLead = -1;
        const auto it = m_mapPairs.find(key);
        if (it != m_mapPairs.end()) {
            cp = it->second;
            return true;
        }
        const unsigned char pair[2] = {static_cast<unsigned char>(key >> 8), c};
        char32_t decoded = 0xFFFD;
        if (m_pConverter->Decode(pair, 2, decoded) != 1) {
            decoded = 0xFFFD;
        }
        // Failed pairs are stored too, as U+FFFD.
        m_mapPairs.emplace(key, decoded);
        cp = decoded;
        return true;
    }
    // Tested before the table, where a lead byte's slot still holds its Windows-1252 value.
    if (m_bDoubleByte && m_aLead[c]) {
        m_nLead = c;
        return false;
    }
    cp = m_aSingle[c];
    return true;
}

// For example, charset 128 gives page 932. Unlisted values give 0, which the constructor treats
// like 1252.
int CodePageDecoder::CodePageOfCharset(int nCharset) {
    switch (nCharset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}
