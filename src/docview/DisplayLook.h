#pragma once

#include <QColor>

class QPalette;
class QTextCharFormat;
class QTextDocument;

// How the view shows a document beyond what it holds: a zoom of the text and, in a dark
// palette, dark text in the palette's text colour and dark reds lighter. Each character
// remembers what it was loaded with, so the document can be put back exactly as loaded for
// saving, copying and printing.
struct DisplayLook {
    double m_dZoom = 1.0;
    bool m_bDark = false;
    QColor m_crText; // the palette's text colour, used when dark

    bool IsPlain() const { return m_dZoom == 1.0 && !m_bDark; }
    static DisplayLook FromPalette(const QPalette& palette, double dZoom);
};

// Shows every character of `doc` with `look`, from the formats it was loaded with. A plain
// look puts the loaded formats back. The undo stack and the modified flag are left alone.
void ApplyDisplayLook(QTextDocument& doc, const DisplayLook& look);

// A document read afresh with its text formats already shown with `look`: the format a
// loaded one is shown with, and the note that the document now shows `look`.
QTextCharFormat ShownCharFormat(const QTextCharFormat& loaded, const DisplayLook& look);
void NoteDisplayLook(QTextDocument& doc, const DisplayLook& look);

// The document as loaded while it lives, the look again afterwards.
class ScopedLoadedLook final {
public:
    ScopedLoadedLook(QTextDocument& doc, const DisplayLook& look);
    ~ScopedLoadedLook();
    ScopedLoadedLook(const ScopedLoadedLook&) = delete;
    ScopedLoadedLook& operator=(const ScopedLoadedLook&) = delete;

private:
    QTextDocument& m_doc;
    DisplayLook m_look;
};
