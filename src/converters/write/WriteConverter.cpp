// The Windows Write converter: reads Write 3.0/3.1 files (and the Word for DOS files that
// carry the same first bytes) with libwps and hands their text over as RTF. Import only.
#include "RtfTextGenerator.h"

#include "converters/RtfHandOver.h"
#include "formats/ConverterApi.h"

#include <librevenge-stream/librevenge-stream.h>
#include <libwps/libwps.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr int kNotOurFormat = -2;
constexpr int kParseFailed = -3;
constexpr int kStopped = -4;

bool IsWriteFile(librevenge::RVNGInputStream& input, libwps::WPSCreator& creator) {
    libwps::WPSKind kind = libwps::WPS_TEXT;
    bool needEncoding = false;
    const libwps::WPSConfidence confidence =
        libwps::WPSDocument::isFileFormatSupported(&input, kind, creator, needEncoding);
    return confidence == libwps::WPS_CONFIDENCE_EXCELLENT && kind == libwps::WPS_TEXT &&
           (creator == libwps::WPS_MSWRITE || creator == libwps::WPS_DOSWORD);
}

} // namespace

extern "C" {

CONVERTER_EXPORT int InitConverter32(void*, const char*) {
    return 0;
}

CONVERTER_EXPORT int IsFormatCorrect32(const char* path, char* className) {
    try {
        librevenge::RVNGFileStream input(path);
        libwps::WPSCreator creator = libwps::WPS_MSWORKS;
        if (!IsWriteFile(input, creator)) {
            return 0;
        }
        std::strncpy(className, creator == libwps::WPS_MSWRITE ? "MSWrite" : "MSWordDos",
                     CONVERTER_CLASS_NAME_SIZE - 1);
        return 1;
    } catch (const std::exception&) {
        // Nothing may unwind into the program through the C entry point.
        return 0;
    }
}

CONVERTER_EXPORT int ForeignToRtf32(const char* path, void*, char* transfer, const char*,
                                    const char*, ConverterWriteOut writeOut) {
    std::string rtf;
    try {
        librevenge::RVNGFileStream input(path);
        libwps::WPSCreator creator = libwps::WPS_MSWORKS;
        if (!IsWriteFile(input, creator)) {
            return kNotOurFormat;
        }
        RtfTextGenerator generator;
        // Write files carry no code page; they were written in the Windows one. Word for DOS
        // files in the DOS one.
        const char* encoding = creator == libwps::WPS_MSWRITE ? "CP1252" : "CP850";
        if (libwps::WPSDocument::parse(&input, &generator, "", encoding) != libwps::WPS_OK) {
            return kParseFailed;
        }
        rtf = generator.Rtf();
    } catch (const std::exception&) {
        return kParseFailed;
    }
    return HandOverRtf(rtf, transfer, writeOut, 0) ? 0 : kStopped;
}
}
