// The rich-text document builder over any bytes: load into a QTextDocument as the view does,
// lay it out at a window's width, save it as RTF and plain text, and load what was saved. None
// of it may crash, hang or read out of bounds, and the saved RTF must keep the text.
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "richtext/qt/RichTextOps.h"

namespace {
int s_nArgc = 1;
char s_szName[] = "fuzz_rtf_document";
char* s_apArgv[] = {s_szName, nullptr};

std::string Printable(std::string text) {
    std::erase_if(text, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
    });
    return text;
}
} // namespace

// Fontconfig keeps what it learns of the fonts for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(s_nArgc, s_apArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QTextDocument doc;
    if (bytes.substr(0, 5) == "{\\rtf") {
        LoadRtfIntoDocument(doc, bytes);
    } else {
        LoadTextIntoDocument(doc, bytes);
    }
    doc.setTextWidth(600);
    doc.documentLayout()->documentSize();

    const std::string rtf = SaveRtf(doc);
    const std::string text = SaveText(doc);
    QTextDocument again;
    LoadRtfIntoDocument(again, rtf);
    again.setTextWidth(600);
    again.documentLayout()->documentSize();
    // What was saved reads back to the same text, but for control characters, which RTF
    // leaves out.
    if (Printable(SaveText(again)) != Printable(text)) {
        __builtin_trap();
    }
    return 0;
}
