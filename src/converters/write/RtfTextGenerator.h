/*
 * Declares a librevenge text sink that a parser drives through its callbacks and whose result is
 * fetched with Rtf() afterwards. The interface's callbacks are all overridden: those with an RTF
 * counterpart are implemented in the source file, and the rest have empty bodies so that their
 * events are ignored. One object holds one document, since nothing resets its state between
 * parses.
 */
#pragma once

#include <librevenge/librevenge.h>

#include <map>
#include <string>
#include <vector>

// Turns the text events of a document reader into one RTF document: paragraphs with their
// alignment, indents, spacing and tab stops, fonts and sizes, bold, italic, underline,
// strike-through, sub- and superscript, colours, page breaks, headers and footers, footnotes,
// simple tables and pictures in the formats RTF carries.
class RtfTextGenerator final : public librevenge::RVNGTextInterface {
public:
    // The whole document, fonts and colours first; complete once the reader has ended it.
    std::string Rtf() const;

    // Metadata and style definitions are ignored; formatting is taken from the properties passed
    // to the open callbacks themselves.
    void setDocumentMetaData(const librevenge::RVNGPropertyList&) override {}
    void startDocument(const librevenge::RVNGPropertyList&) override {}
    void endDocument() override {}
    void definePageStyle(const librevenge::RVNGPropertyList&) override {}
    void defineEmbeddedFont(const librevenge::RVNGPropertyList&) override {}
    void openPageSpan(const librevenge::RVNGPropertyList& propList) override;
    void closePageSpan() override {}
    void openHeader(const librevenge::RVNGPropertyList&) override;
    void closeHeader() override;
    void openFooter(const librevenge::RVNGPropertyList&) override;
    void closeFooter() override;

    void defineParagraphStyle(const librevenge::RVNGPropertyList&) override {}
    void openParagraph(const librevenge::RVNGPropertyList& propList) override;
    void closeParagraph() override;
    void defineCharacterStyle(const librevenge::RVNGPropertyList&) override {}
    void openSpan(const librevenge::RVNGPropertyList& propList) override;
    void closeSpan() override;
    // The link target is dropped, but the text inside still arrives through insertText and is
    // kept.
    void openLink(const librevenge::RVNGPropertyList&) override {}
    void closeLink() override {}
    void defineSectionStyle(const librevenge::RVNGPropertyList&) override {}
    void openSection(const librevenge::RVNGPropertyList&) override {}
    void closeSection() override {}

    void insertTab() override;
    void insertSpace() override;
    void insertText(const librevenge::RVNGString& text) override;
    void insertLineBreak() override;
    void insertField(const librevenge::RVNGPropertyList& propList) override;

    // List levels leave no trace; openListElement writes the same bullet at each level.
    void openOrderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void openUnorderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void closeOrderedListLevel() override {}
    void closeUnorderedListLevel() override {}
    void openListElement(const librevenge::RVNGPropertyList& propList) override;
    void closeListElement() override;

    void openFootnote(const librevenge::RVNGPropertyList&) override;
    void closeFootnote() override;
    void openEndnote(const librevenge::RVNGPropertyList&) override;
    void closeEndnote() override;
    void openComment(const librevenge::RVNGPropertyList&) override;
    void closeComment() override;
    // Text in a box is not set apart and flows into the body at the point where it arrives.
    void openTextBox(const librevenge::RVNGPropertyList&) override {}
    void closeTextBox() override {}

    void openTable(const librevenge::RVNGPropertyList& propList) override;
    void openTableRow(const librevenge::RVNGPropertyList&) override;
    void closeTableRow() override;
    void openTableCell(const librevenge::RVNGPropertyList&) override;
    void closeTableCell() override;
    void insertCoveredTableCell(const librevenge::RVNGPropertyList&) override;
    void closeTable() override;
    void openFrame(const librevenge::RVNGPropertyList&) override {}
    void closeFrame() override {}
    void insertBinaryObject(const librevenge::RVNGPropertyList& propList) override;
    void insertEquation(const librevenge::RVNGPropertyList&) override {}

    // Drawings have no output here; pictures arrive through insertBinaryObject instead.
    void openGroup(const librevenge::RVNGPropertyList&) override {}
    void closeGroup() override {}
    void defineGraphicStyle(const librevenge::RVNGPropertyList&) override {}
    void drawRectangle(const librevenge::RVNGPropertyList&) override {}
    void drawEllipse(const librevenge::RVNGPropertyList&) override {}
    void drawPolygon(const librevenge::RVNGPropertyList&) override {}
    void drawPolyline(const librevenge::RVNGPropertyList&) override {}
    void drawPath(const librevenge::RVNGPropertyList&) override {}
    void drawConnector(const librevenge::RVNGPropertyList&) override {}

private:
    // Both lookups add an unknown entry, so calling them changes the tables that Rtf() writes.
    int FontIndex(const std::string& name);
    int ColorIndex(const std::string& hex);
    // Destinations (header, footer, footnote, comment) whose paragraphs end with the group.
    void OpenDestination(const char* words);
    void CloseDestination();

    // Everything after the page setup, already escaped and in document order.
    std::string m_strBody;
    // Page size and margins, kept apart so that they come before the body; empty when no page span
    // was opened.
    std::string m_strPage;
    // Font names by number; m_fontIndex is the reverse lookup, and both must be extended together.
    std::vector<std::string> m_fonts;
    std::map<std::string, int> m_fontIndex;
    // Finished colour table entries; the one at position i has number i + 1.
    std::vector<std::string> m_colors;
    // Column widths in twips of the table opened last, from which openTableRow works out the cell
    // edges.
    std::vector<int> m_tableColumns;
    // Above zero while a table is open, which makes paragraphs carry \intbl and suppresses page
    // breaks.
    int m_nTableDepth = 0;
    int m_nDestinationDepth = 0;
    bool m_bPageSpanSeen = false;
    // True from openParagraph until \par or a cell mark has ended the paragraph.
    bool m_bParagraphOpen = false;
};
