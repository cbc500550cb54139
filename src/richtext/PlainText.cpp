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

std::string DecodeTextFile(std::string_view windows1252) {
    std::string out;
    out.reserve(windows1252.size() + windows1252.size() / 8);
    for (std::size_t i = 0; i < windows1252.size(); ++i) {
        const auto c = static_cast<unsigned char>(windows1252[i]);
        if (c == '\r') {
            if (i + 1 < windows1252.size() && windows1252[i + 1] == '\n') {
                ++i;
            }
            out += '\n';
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            AppendUtf8(out, AnsiToUnicode(c));
        }
    }
    return out;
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
