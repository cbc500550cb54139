#include "richtext/PlainText.h"

#include "platform/AnsiCodec.h"
#include "richtext/PlainTextSink.h"
#include "richtext/RtfReader.h"

std::string RtfToPlainText(std::string_view rtf) {
    PlainTextSink sink;
    RtfReader reader(sink);
    reader.Read(rtf);
    return sink.TakeText();
}

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8(text, pos, cp)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string DecodeTextFile(std::string_view bytes) {
    // Linux text files are UTF-8; only what is not valid UTF-8 is read as Windows-1252, so
    // an accent written either way reads right.
    const bool utf8 = IsValidUtf8(bytes);
    if (utf8 && bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            out += '\n';
        } else if (c < 0x80 || utf8) {
            out += static_cast<char>(c);
        } else {
            AppendUtf8(out, AnsiToUnicode(c));
        }
    }
    return out;
}

bool LooksBinary(std::string_view bytes) {
    // A NUL never stands in text; other controls only now and then (a form feed, an
    // escape), so many of them mean the bytes are not text.
    const std::string_view head = bytes.substr(0, 65536);
    std::size_t controls = 0;
    for (const char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) {
            return true;
        }
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A &&
             c != 0x1B) ||
            c == 0x7F) {
            ++controls;
        }
    }
    return controls * 32 > head.size();
}

std::string EncodeTextFile(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp)) {
            out += '?';
            continue;
        }
        if (cp == '\r') {
            if (pos < utf8.size() && utf8[pos] == '\n') {
                ++pos;
            }
            out += "\r\n";
        } else if (cp == '\n' || cp == 0x2029 || cp == 0x2028) {
            out += "\r\n";
        } else {
            const int b = UnicodeToAnsi(cp);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    return out;
}
