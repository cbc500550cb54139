/*
 * Gives the converter tests their shared ways to read a file: through detection to plain text, or
 * through one named converter to raw rich text. Both throw when a file cannot be opened, so a test
 * stops there instead of comparing an empty string. A further helper reduces text to a set of
 * words, for comparing texts whose layout differs.
 */
#include "ConverterTestSupport.h"

#include "formats/CConversionFile.h"
#include "formats/ConverterFolder.h"
#include "formats/DetectDocType.h"
#include "formats/DocTypes.h"
#include "platform/AnsiCodec.h"
#include "richtext/PlainText.h"

#include <cctype>
#include <stdexcept>

std::string BuiltConverterFolder() {
    return ORVANE_CONVERTER_DIR;
}

std::string ReadThroughConverters(const std::filesystem::path& path, int& type) {
    const ConverterFolder converters(BuiltConverterFolder());
    FileError error;
    // The caller's type is set before anything can throw.
    type = DetectDocType(path.string(), error, &converters);
    const DocTypeEntry* entry = FindDocTypeEntry(type);
    if (entry == nullptr) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::string bytes;
    // A type without a converter name is read as plain bytes from the file itself.
    if (entry->m_pszConverter != nullptr) {
        CConversionFile file(converters.LibraryPath(entry->m_pszConverter), nullptr);
        if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
            throw std::runtime_error("converter cannot open " + path.string());
        }
        bytes = file.ReadAll();
    } else {
        CProgressFile file(nullptr);
        if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
            throw std::runtime_error("cannot open " + path.string());
        }
        bytes = file.ReadAll();
    }
    // The type, not the use of a converter, decides how the bytes are decoded.
    return IsTextDocType(type) ? DecodeTextFile(bytes) : RtfToPlainText(bytes);
}

std::string ImportRtf(const std::filesystem::path& path, const char* converterFileName) {
    const ConverterFolder converters(BuiltConverterFolder());
    CConversionFile file(converters.LibraryPath(converterFileName), nullptr);
    FileError error;
    if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
        throw std::runtime_error("converter cannot open " + path.string());
    }
    return file.ReadAll();
}

// Digits count as word characters and only ASCII is lowered, so "SiO2, Quartz" gives "sio2" and
// "quartz". Duplicates collapse in the set.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    const auto isLetter = [](char32_t cp) {
        if (cp < 0x80) {
            return std::isalnum(static_cast<int>(cp)) != 0;
        }
        // Letters of every script count; punctuation, symbols and private-use marks do not.
        return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0x2000 && cp < 0x2C00) &&
               !(cp >= 0x3000 && cp < 0x3040) && !(cp >= 0xE000 && cp < 0xF900) && cp != 0xFEFF &&
               cp != 0xFFFD;
    };
    // The loop runs one step past the end with a space as the character, which stores a word that
    // reaches the end of the text. Without that step the last word would be lost.
    for (size_t pos = 0; pos <= text.size();) {
        char32_t cp = ' ';
        if (pos < text.size()) {
            DecodeUtf8(text, pos, cp);
        } else {
            ++pos;
        }
        if (isLetter(cp)) {
            AppendUtf8(word,
                       cp < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(cp))) : cp);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}
