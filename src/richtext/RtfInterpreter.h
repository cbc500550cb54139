/*
 * Holds the working state for turning one RTF text into calls on an RtfSink. Each RtfGroupState
 * carries the formats, font and code page that apply at one level of m_stack, and State() is the
 * level in force. Decoded text gathers in m_strText under the format m_cfText until a format
 * change or Flush() hands it to m_pSink, so break, cell, row and picture handling flushes first to
 * keep the output in order. RtfReader makes a new object for each read, so the members start from
 * the initial values given here.
 */
#pragma once

#include "richtext/CodePageDecoder.h"
#include "richtext/RtfControlWords.h"
#include "richtext/RtfEventRecorder.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfSink.h"
#include "richtext/RtfTokenizer.h"
#include "richtext/SymbolFontMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The reader's working state, shared by the files that each handle one kind of control word
// or destination. Only RtfReader uses it.

enum class RtfDest : uint8_t { Normal, Skip, FontTable, ColorTable, Picture, FieldInst, UprSkip };

struct RtfFontEntry {
    std::string m_strName;
    RtfFontFamily m_eFamily = RtfFontFamily::Nil;
    int m_nPitch = 0;
    int m_nCharset = 0;
    int m_nCodePage = 0;
    SymbolFontKind m_eSymbol = SymbolFontKind::None;
};

struct RtfGroupState {
    RtfCharFormat m_cf;
    RtfParaFormat m_pf;
    int m_nFont = -1;
    int m_nUc = 1;
    int m_nCodePage = 0; // 0: the document's page
    // Unless None, bytes are looked up in a symbol font's map instead of being decoded by code
    // page.
    SymbolFontKind m_eSymbol = SymbolFontKind::None;
    RtfDest m_eDest = RtfDest::Normal;
};

struct RtfFieldState {
    std::size_t m_nDepth = 0;
    std::string m_strInstruction;
};

constexpr int kMaxHalfPoints = 3276;
// 126720 twips, or 88 inches at 1440 per inch; \li200000 is therefore stored as 126720.
constexpr int kMaxTwips = 31680 * 4;

// Both bounds are inclusive and `lo` must not exceed `hi`; ClampParam(-5, 0, 100) gives 0.
inline int ClampParam(int value, int lo, int hi) {
    return std::max(lo, std::min(value, hi));
}

class RtfInterpreter final {
public:
    RtfInterpreter(RtfSink& sink, const RtfReaderLimits& limits)
        : m_sink(sink), m_pSink(&sink), m_limits(limits) {}

    // With `pUsedUp` (the first byte of `rtf`, writable), the pages already read are given
    // back to the system as the reading goes on.
    RtfReadResult Run(std::string_view rtf, char* pUsedUp = nullptr);

private:
    // The stack must not be empty, and the reference is good only until m_stack grows or shrinks.
    RtfGroupState& State() { return m_stack.back(); }

    void BeginGroup();
    void EndGroup();
    void OnWord(const RtfToken& token);
    void OnSymbol(char c);
    void OnText(std::string_view text);
    void OnByte(unsigned char c);
    void OnBinary(std::string_view data);

    void NormalText(std::string_view text);
    void FontTableText(std::string_view text);
    void ColorTableText(std::string_view text);
    void PictureText(std::string_view text);
    void PictureBinary(std::string_view data);
    void FieldText(std::string_view text);

    void NormalWord(RtfWord word, const RtfToken& token);
    bool DocumentWord(RtfWord word, const RtfToken& token);
    bool CharacterWord(RtfWord word, const RtfToken& token);
    bool CharacterNameWord(RtfWord word, const RtfToken& token);
    bool ParagraphWord(RtfWord word, const RtfToken& token);
    bool BreakOrTableWord(RtfWord word, const RtfToken& token);
    void FontTableWord(RtfWord word, const RtfToken& token);
    void ColorTableWord(RtfWord word, const RtfToken& token);
    void PictureWord(RtfWord word, const RtfToken& token);
    bool DestinationWord(RtfWord word);

    void AppendByte(unsigned char c);
    void AppendAscii(std::string_view text);
    void AppendChar(char32_t cp);
    void AppendUnicode(int32_t value);
    void Flush();
    void BeginParagraph();
    void MarkFormatChanged() { m_bFormatChanged = true; }
    CodePageDecoder& Decoder();
    CodePageDecoder& DecoderFor(int page);
    void DecodeFontName();

    void SetFont(int nFont);
    void ApplyFont(RtfGroupState& state, int nFont);
    void ResetCharFormat();
    void FinishFontEntry();
    void FinishColor();
    void EmitPicture();
    void EndDocument();
    RtfColor ColorAt(int index) const;

    RtfSink& m_sink;
    RtfSink* m_pSink; // the document, or the footnote recorder while inside a footnote
    const RtfReaderLimits& m_limits;
    RtfEventRecorder m_notes;
    std::size_t m_nFootnoteDepth = 0;
    int m_nFootnotes = 0;
    bool m_bMainParaOpen = false;
    bool m_bAtGroupStart = false;
    bool m_bStarAllowed = false;
    RtfReadResult m_result;

    std::vector<RtfGroupState> m_stack;
    int m_nOverflow = 0;
    bool m_bIgnorable = false;
    // Bytes NormalText() still has to drop; the count carries over when a text token ends first.
    int m_nSkipChars = 0;
    // First half of a surrogate pair waiting for its second; 0 means none.
    char32_t m_nHighSurrogate = 0;
    bool m_bEnded = false;
    // True from OnParagraphBegin to the matching end call, so a paragraph is announced once.
    bool m_bParaOpen = false;

    int m_nDocCodePage = 1252;
    int m_nDefFont = 0;
    std::unordered_map<int, RtfFontEntry> m_mapFonts;
    std::vector<RtfColor> m_vecColors;

    // Owns the decoders; m_pDecoder points at one of them, which stays put as the map grows.
    std::map<int, std::unique_ptr<CodePageDecoder>> m_mapDecoders;
    CodePageDecoder* m_pDecoder = nullptr;
    int m_nDecoderPage = -1;

    std::string m_strText;
    RtfCharFormat m_cfText;
    // Makes AppendChar() compare formats on the next character instead of on each one.
    bool m_bFormatChanged = true;

    // Font table entry being read.
    int m_nFontEntry = -1;
    RtfFontEntry m_fontEntry;
    bool m_bFontEntryOpen = false;
    bool m_bFontCodePageGiven = false;
    std::string m_strFontName; // the decoded part of the name being read
    std::size_t m_nFontTableDepth = 0;

    RtfColor m_crEntry;
    bool m_bColorSet = false;

    RtfPicture m_pict;
    std::size_t m_nPictDepth = 0;
    // First hex digit of a byte whose second has not come yet; -1 when there is none.
    int m_nPictNibble = -1;
    bool m_bPictTooBig = false;

    std::vector<RtfFieldState> m_vecFields;

    // Kept after \row, so a row without its own \trowd has the layout of the one before.
    RtfRowFormat m_row;
    RtfCellFormat m_cellPending;
    RtfTabKind m_eTabKind = RtfTabKind::Left;
};
