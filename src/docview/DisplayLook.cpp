/*
 * Rewrites the character formats of a document to show it zoomed or in dark colours, and keeps the
 * replaced size and foreground as extra properties in the same format so that the change can be
 * undone. ApplyDisplayLook takes each fragment's format back to its loaded form with Loaded and
 * derives the wanted one with Shown, so a second zoom starts from the loaded size and not from the
 * first zoom. A flag on the document lets a plain look return early, which makes NoteDisplayLook a
 * necessary partner of ShownCharFormat.
 */
#include "DisplayLook.h"

#include <QPalette>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <unordered_map>
#include <vector>

namespace {
// Properties of the view's own, on characters the look has changed.
constexpr int kLookApplied = QTextFormat::UserProperty + 0x4C00;
constexpr int kLoadedSize = kLookApplied + 1;       // absent: the size was not set
constexpr int kLoadedForeground = kLookApplied + 2; // absent: the colour was automatic
// Set on a document while a look other than the plain one may show in it: a document read
// afresh, shown plain, is then never walked.
constexpr char kLookShown[] = "orvaneLookShown";

// Inverse of Shown: a 10 point size shown as 15 at zoom 1.5 comes back as the stored 10.
QTextCharFormat Loaded(const QTextCharFormat& shown) {
    if (!shown.hasProperty(kLookApplied)) {
        return shown;
    }
    QTextCharFormat cf = shown;
    if (cf.hasProperty(kLoadedSize)) {
        cf.setProperty(QTextFormat::FontPointSize, cf.property(kLoadedSize));
    } else {
        cf.clearProperty(QTextFormat::FontPointSize);
    }
    if (cf.hasProperty(kLoadedForeground)) {
        cf.setProperty(QTextFormat::ForegroundBrush, cf.property(kLoadedForeground));
    } else {
        cf.clearProperty(QTextFormat::ForegroundBrush);
    }
    // The marks go too, so that a restored format compares equal to one that was not changed by a
    // look.
    cf.clearProperty(kLookApplied);
    cf.clearProperty(kLoadedSize);
    cf.clearProperty(kLoadedForeground);
    return cf;
}

QColor ShownColour(const QColor& loaded, const DisplayLook& look) {
    if (!look.m_bDark || !loaded.isValid()) {
        return loaded;
    }
    // Both tests count: black takes the palette's text colour, but (100,0,0), with lightness 50
    // and full saturation, keeps its hue and is lightened below.
    if (loaded.lightness() < 60 && loaded.hsvSaturation() < 60) {
        return look.m_crText;
    }
    // Dark reds and other dark inks: the same hue, light enough to read on a dark ground.
    if (loaded.lightness() < 150) {
        return QColor::fromHsl(loaded.hslHue(), loaded.hslSaturation(), 170);
    }
    return loaded;
}

// Expects a loaded format. Given one already zoomed from 10 to 15, it would store 15 as the loaded
// size, and 10 would be lost.
QTextCharFormat Shown(const QTextCharFormat& loaded, const DisplayLook& look) {
    QTextCharFormat cf = loaded;
    if (look.IsPlain()) {
        return cf;
    }
    cf.setProperty(kLookApplied, true);
    if (loaded.hasProperty(QTextFormat::FontPointSize)) {
        cf.setProperty(kLoadedSize, loaded.property(QTextFormat::FontPointSize));
        cf.setFontPointSize(loaded.fontPointSize() * look.m_dZoom);
    }
    if (loaded.hasProperty(QTextFormat::ForegroundBrush)) {
        cf.setProperty(kLoadedForeground, loaded.property(QTextFormat::ForegroundBrush));
        QBrush brush = loaded.foreground();
        // A gradient or pattern brush has no single colour to map, so it is shown as loaded.
        if (brush.style() == Qt::SolidPattern) {
            brush.setColor(ShownColour(brush.color(), look));
            cf.setForeground(brush);
        }
    }
    return cf;
}
} // namespace

DisplayLook DisplayLook::FromPalette(const QPalette& palette, double dZoom) {
    DisplayLook look;
    look.m_dZoom = dZoom;
    look.m_bDark = palette.color(QPalette::Base).lightness() < 128;
    look.m_crText = palette.color(QPalette::Text);
    return look;
}

void ApplyDisplayLook(QTextDocument& doc, const DisplayLook& look) {
    if (look.IsPlain() && !doc.property(kLookShown).toBool()) {
        return;
    }
    // The old flag has been read above, and the new one is set before the early return for a
    // document that needs no changes.
    NoteDisplayLook(doc, look);
    struct Change {
        int m_nStart;
        int m_nLength;
        const QTextCharFormat* m_pcf;
    };
    // A long text has a handful of formats: each is worked out once. Null: it stays.
    std::unordered_map<int, std::optional<QTextCharFormat>> wantedFor;
    std::vector<Change> changes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments with the same format index share one entry, so Loaded and Shown run only
            // for the first of them.
            auto [entry, bNew] = wantedFor.try_emplace(fragment.charFormatIndex());
            if (bNew) {
                const QTextCharFormat now = fragment.charFormat();
                if (!look.IsPlain() || now.hasProperty(kLookApplied)) {
                    QTextCharFormat wanted = Shown(Loaded(now), look);
                    if (wanted != now) {
                        entry->second = std::move(wanted);
                    }
                }
            }
            if (entry->second) {
                // The pointer stays good while the map grows, because an unordered_map does not
                // move its elements when it rehashes.
                changes.push_back({fragment.position(), fragment.length(), &*entry->second});
            }
        }
    }
    if (changes.empty()) {
        return;
    }
    // Nobody's edit: no undo step, no change of the modified flag, no text-change signal.
    const bool bModified = doc.isModified();
    const bool bUndo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    {
        const QSignalBlocker blocker(&doc);
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        // Applied after the walk, since changing formats can split or join the fragments being
        // iterated.
        for (const Change& change : changes) {
            cursor.setPosition(change.m_nStart);
            cursor.setPosition(change.m_nStart + change.m_nLength, QTextCursor::KeepAnchor);
            // Replaces the whole format; a merge could not remove the marks and sizes that Loaded
            // cleared.
            cursor.setCharFormat(*change.m_pcf);
        }
        cursor.endEditBlock();
    }
    doc.setUndoRedoEnabled(bUndo);
    doc.setModified(bModified);
}

// For a document being built. NoteDisplayLook must follow, or a later plain look returns early and
// leaves these formats in place.
QTextCharFormat ShownCharFormat(const QTextCharFormat& loaded, const DisplayLook& look) {
    return Shown(loaded, look);
}

void NoteDisplayLook(QTextDocument& doc, const DisplayLook& look) {
    doc.setProperty(kLookShown, !look.IsPlain());
}

ScopedLoadedLook::ScopedLoadedLook(QTextDocument& doc, const DisplayLook& look)
    : m_doc(doc), m_look(look) {
    if (!m_look.IsPlain()) {
        ApplyDisplayLook(m_doc, DisplayLook());
    }
}

// Walks the document again, so text inserted during the scope takes the look as well. The document
// must outlive this object.
ScopedLoadedLook::~ScopedLoadedLook() {
    if (!m_look.IsPlain()) {
        ApplyDisplayLook(m_doc, m_look);
    }
}
