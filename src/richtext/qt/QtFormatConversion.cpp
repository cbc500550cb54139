/*
 * Translates character and paragraph formats between the RTF model and Qt, in both directions.
 * Where Qt can only come close to an RTF value, the forward functions set the nearest Qt value and
 * also store the exact one under a RichTextProperty key; the backward functions prefer the stored
 * value and otherwise work from what Qt holds. Zero and automatic values are mostly left unset in
 * Qt, so the way back has to cope with missing properties. A change in one direction needs its
 * mirror in the other.
 */
#include "richtext/qt/QtFormatConversion.h"

#include "richtext/SymbolFontMap.h"
#include "richtext/qt/DisplayFace.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextOption>

#include <cmath>

namespace {

QColor ToQColor(const RtfColor& cr) {
    return QColor(cr.m_nRed, cr.m_nGreen, cr.m_nBlue);
}

// A brush with no style paints nothing although it still holds a colour, so that colour is not
// read and a default RtfColor goes back.
RtfColor FromBrush(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) {
        return RtfColor{};
    }
    const QColor c = brush.color();
    return RtfColor::Rgb(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                         static_cast<uint8_t>(c.blue()));
}

QFont::StyleHint StyleHintOf(RtfFontFamily family) {
    switch (family) {
    case RtfFontFamily::Roman:
        return QFont::Serif;
    case RtfFontFamily::Swiss:
        return QFont::SansSerif;
    case RtfFontFamily::Modern:
        return QFont::TypeWriter;
    case RtfFontFamily::Script:
        return QFont::Cursive;
    case RtfFontFamily::Decor:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// Rounds to the nearest twip, so fractions of a pixel come back whole: 100 twips are 6.667 pixels,
// and those are 100 twips again, where truncation could give 99.
int ToTwips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

} // namespace

QTextCharFormat ToQtCharFormat(const RtfCharFormat& cf) {
    QTextCharFormat q;
    // The reader has turned a symbol face's letters into Unicode already; drawn in a
    // symbol face of this system they would not show, so the text takes the default face.
    if (!cf.m_strFace.empty() &&
        SymbolFontKindOf(cf.m_strFace, cf.m_nCharset) == SymbolFontKind::None) {
        SetFormatFace(q, QString::fromStdString(cf.m_strFace));
    }
    // The style hint only steers Qt's choice of a substitute font. FromQtCharFormat does not read
    // it; the family returns through the property.
    if (cf.m_eFamily != RtfFontFamily::Nil) {
        q.setFontStyleHint(StyleHintOf(cf.m_eFamily));
        q.setProperty(RichTextProperty::kFontFamily, static_cast<int>(cf.m_eFamily));
    }
    // A zero pitch or charset needs no property, because intProperty answers 0 for a missing one
    // on the way back.
    if (cf.m_nPitch != 0) {
        q.setProperty(RichTextProperty::kFontPitch, cf.m_nPitch);
    }
    if (cf.m_nCharset != 0) {
        q.setProperty(RichTextProperty::kFontCharset, cf.m_nCharset);
    }
    q.setFontPointSize(cf.m_nHalfPoints / 2.0);
    q.setFontWeight(cf.m_bBold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(cf.m_bItalic);
    q.setFontStrikeOut(cf.m_bStrike);
    switch (cf.m_eUnderline) {
    case RtfUnderline::None:
        q.setUnderlineStyle(QTextCharFormat::NoUnderline);
        break;
    case RtfUnderline::Dotted:
        q.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case RtfUnderline::Dash:
        q.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case RtfUnderline::Wave:
        q.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    // Single, word, double and thick underlines all look the same in Qt; the property set below
    // tells the last three apart.
    default:
        q.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    }
    if (cf.m_eUnderline == RtfUnderline::Words || cf.m_eUnderline == RtfUnderline::Double ||
        cf.m_eUnderline == RtfUnderline::Thick) {
        q.setProperty(RichTextProperty::kUnderlineKind, static_cast<int>(cf.m_eUnderline));
    }
    if (cf.m_bCaps) {
        q.setFontCapitalization(QFont::AllUppercase);
    } else if (cf.m_bSmallCaps) {
        q.setFontCapitalization(QFont::SmallCaps);
    }
    if (!cf.m_crText.m_bAuto) {
        q.setForeground(ToQColor(cf.m_crText));
    }
    if (!cf.m_crBack.m_bAuto) {
        q.setBackground(ToQColor(cf.m_crBack));
    }
    if (cf.m_eVertical == RtfVertical::Super) {
        q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (cf.m_eVertical == RtfVertical::Sub) {
        q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    if (cf.m_nOffsetHalfPoints != 0) {
        // The exact offset is kept beside the percentage, which depends on the font size: 6 half
        // points on a 24 half-point font are 25 percent. The lower bound of 1 prevents a division
        // by zero for a size of 0.
        q.setProperty(RichTextProperty::kOffsetHalfPoints, cf.m_nOffsetHalfPoints);
        // Qt shifts the baseline by a share of the font's height.
        q.setBaselineOffset(100.0 * cf.m_nOffsetHalfPoints / std::max(1, cf.m_nHalfPoints));
    }
    if (!cf.m_strLink.empty()) {
        q.setAnchor(true);
        q.setAnchorHref(QString::fromStdString(cf.m_strLink));
    }
    return q;
}

// Qt answers an unset size with 0 and an unset slant with false, so hasProperty is asked first and
// defaultFont supplies what is missing.
RtfCharFormat FromQtCharFormat(const QTextCharFormat& q, const QFont& defaultFont) {
    RtfCharFormat cf;
    const QString face = FormatFace(q);
    cf.m_strFace = (face.isEmpty() ? defaultFont.family() : face).toStdString();
    if (q.hasProperty(RichTextProperty::kFontFamily)) {
        cf.m_eFamily = static_cast<RtfFontFamily>(q.intProperty(RichTextProperty::kFontFamily));
    }
    cf.m_nPitch = q.intProperty(RichTextProperty::kFontPitch);
    cf.m_nCharset = q.intProperty(RichTextProperty::kFontCharset);
    const double points =
        q.hasProperty(QTextFormat::FontPointSize) ? q.fontPointSize() : defaultFont.pointSizeF();
    // A font sized in pixels reports a point size of -1, so a size that is not positive becomes 24
    // half points, which is 12 points.
    cf.m_nHalfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : 24;
    // Weights above Medium count as bold, DemiBold included; SameCharFormat in RichTextOps.cpp
    // draws the line at the same place.
    cf.m_bBold = q.hasProperty(QTextFormat::FontWeight) ? q.fontWeight() > QFont::Medium
                                                        : defaultFont.bold();
    cf.m_bItalic = q.hasProperty(QTextFormat::FontItalic) ? q.fontItalic() : defaultFont.italic();
    cf.m_bStrike = q.fontStrikeOut();
    // The stored kind counts only while an underline is still drawn: turning the underline off can
    // leave the property behind, and it would otherwise bring the line back.
    if (q.hasProperty(RichTextProperty::kUnderlineKind) &&
        q.underlineStyle() != QTextCharFormat::NoUnderline) {
        cf.m_eUnderline =
            static_cast<RtfUnderline>(q.intProperty(RichTextProperty::kUnderlineKind));
    } else {
        switch (q.underlineStyle()) {
        case QTextCharFormat::NoUnderline:
            cf.m_eUnderline = RtfUnderline::None;
            break;
        case QTextCharFormat::DotLine:
            cf.m_eUnderline = RtfUnderline::Dotted;
            break;
        case QTextCharFormat::DashUnderline:
        case QTextCharFormat::DashDotLine:
        case QTextCharFormat::DashDotDotLine:
            cf.m_eUnderline = RtfUnderline::Dash;
            break;
        case QTextCharFormat::WaveUnderline:
            cf.m_eUnderline = RtfUnderline::Wave;
            break;
        default:
            cf.m_eUnderline = RtfUnderline::Single;
            break;
        }
    }
    if (q.hasProperty(QTextFormat::FontCapitalization)) {
        cf.m_bCaps = q.fontCapitalization() == QFont::AllUppercase;
        cf.m_bSmallCaps = q.fontCapitalization() == QFont::SmallCaps;
    }
    if (q.hasProperty(QTextFormat::ForegroundBrush)) {
        cf.m_crText = FromBrush(q.foreground());
    }
    if (q.hasProperty(QTextFormat::BackgroundBrush)) {
        cf.m_crBack = FromBrush(q.background());
    }
    if (q.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        cf.m_eVertical = RtfVertical::Super;
    } else if (q.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        cf.m_eVertical = RtfVertical::Sub;
    }
    // The stored offset wins over the percentage. Without it the shift is worked out from the
    // size, so m_nHalfPoints must be set by now: 25 percent of 24 half points gives 6.
    if (q.hasProperty(RichTextProperty::kOffsetHalfPoints)) {
        cf.m_nOffsetHalfPoints = q.intProperty(RichTextProperty::kOffsetHalfPoints);
    } else if (q.baselineOffset() != 0.0) {
        cf.m_nOffsetHalfPoints =
            static_cast<int>(std::lround(q.baselineOffset() * cf.m_nHalfPoints / 100.0));
    }
    if (q.isAnchor() && !q.anchorHref().isEmpty()) {
        cf.m_strLink = q.anchorHref().toStdString();
    }
    return cf;
}

// Indents and spacing of zero stay unset, which Qt reads as zero. A negative first indent is a
// hanging one: -360 twips become a text indent of -24 pixels.
QTextBlockFormat ToQtBlockFormat(const RtfParaFormat& pf) {
    QTextBlockFormat q;
    switch (pf.m_eAlign) {
    case RtfAlign::Left:
        q.setAlignment(Qt::AlignLeft);
        break;
    case RtfAlign::Center:
        q.setAlignment(Qt::AlignHCenter);
        break;
    case RtfAlign::Right:
        q.setAlignment(Qt::AlignRight);
        break;
    case RtfAlign::Justify:
        q.setAlignment(Qt::AlignJustify);
        break;
    }
    if (pf.m_nLeftIndent != 0) {
        q.setLeftMargin(pf.m_nLeftIndent / kTwipsPerPixel);
    }
    if (pf.m_nRightIndent != 0) {
        q.setRightMargin(pf.m_nRightIndent / kTwipsPerPixel);
    }
    if (pf.m_nFirstIndent != 0) {
        q.setTextIndent(pf.m_nFirstIndent / kTwipsPerPixel);
    }
    if (pf.m_nSpaceBefore != 0) {
        q.setTopMargin(pf.m_nSpaceBefore / kTwipsPerPixel);
    }
    if (pf.m_nSpaceAfter != 0) {
        q.setBottomMargin(pf.m_nSpaceAfter / kTwipsPerPixel);
    }
    if (pf.m_nLineSpacing != 0) {
        q.setProperty(RichTextProperty::kLineSpacing,
                      QList<QVariant>{pf.m_nLineSpacing, pf.m_bLineMultiple});
        // A multiple counts 240 as one line, so 360 is 150 percent. Otherwise the sign chooses:
        // 300 is a minimum height of 20 pixels, -300 a fixed height of 20 pixels.
        if (pf.m_bLineMultiple) {
            q.setLineHeight(100.0 * std::abs(pf.m_nLineSpacing) / 240.0,
                            QTextBlockFormat::ProportionalHeight);
        } else if (pf.m_nLineSpacing > 0) {
            q.setLineHeight(pf.m_nLineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        } else {
            q.setLineHeight(-pf.m_nLineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
        }
    }
    if (!pf.m_vecTabs.empty()) {
        // RTF measures a stop from the left margin, Qt from where the line starts: take the
        // first line's start off, so a bullet's tab at the hanging indent lands on it.
        const int nLineStart = pf.m_nLeftIndent + pf.m_nFirstIndent;
        // With a left indent of 720 and a first indent of -360 the line starts at 360, so a stop
        // at 720 lands 24 pixels into it.
        QList<QTextOption::Tab> tabs;
        for (const RtfTabStop& tab : pf.m_vecTabs) {
            QTextOption::TabType type = QTextOption::LeftTab;
            if (tab.m_eKind == RtfTabKind::Right) {
                type = QTextOption::RightTab;
            } else if (tab.m_eKind == RtfTabKind::Center) {
                type = QTextOption::CenterTab;
            } else if (tab.m_eKind == RtfTabKind::Decimal) {
                type = QTextOption::DelimiterTab;
            }
            tabs.append(QTextOption::Tab((tab.m_nPosition - nLineStart) / kTwipsPerPixel, type,
                                         type == QTextOption::DelimiterTab ? QChar('.') : QChar()));
        }
        q.setTabPositions(tabs);
    }
    if (pf.m_bKeep) {
        q.setNonBreakableLines(true);
    }
    if (pf.m_bKeepNext) {
        q.setProperty(RichTextProperty::kKeepNext, true);
    }
    if (pf.m_bPageBreakBefore) {
        q.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    return q;
}

RtfParaFormat FromQtBlockFormat(const QTextBlockFormat& q) {
    RtfParaFormat pf;
    const Qt::Alignment align = q.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter) {
        pf.m_eAlign = RtfAlign::Center;
    } else if (align & Qt::AlignRight) {
        pf.m_eAlign = RtfAlign::Right;
    } else if (align & Qt::AlignJustify) {
        pf.m_eAlign = RtfAlign::Justify;
    }
    // An indent level is counted as 40 pixels, so a left margin of 8 pixels at level 1 gives 48
    // pixels, or 720 twips. ToQtBlockFormat writes no level, so it returns as part of the margin.
    pf.m_nLeftIndent = ToTwips(q.leftMargin() + q.indent() * 40.0);
    pf.m_nRightIndent = ToTwips(q.rightMargin());
    pf.m_nFirstIndent = ToTwips(q.textIndent());
    pf.m_nSpaceBefore = ToTwips(q.topMargin());
    pf.m_nSpaceAfter = ToTwips(q.bottomMargin());
    // A missing property gives an empty list, so the size test also covers formats that did not
    // come from RTF. For those the Qt height is translated back: 150 percent gives 360, and a
    // fixed height gets a minus sign. Exactly 100 percent is plain spacing and sets nothing.
    const QList<QVariant> spacing = q.property(RichTextProperty::kLineSpacing).toList();
    if (spacing.size() == 2) {
        pf.m_nLineSpacing = spacing[0].toInt();
        pf.m_bLineMultiple = spacing[1].toBool();
    } else if (q.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
               q.lineHeight() != 100.0) {
        pf.m_nLineSpacing = static_cast<int>(std::lround(q.lineHeight() * 240.0 / 100.0));
        pf.m_bLineMultiple = true;
    } else if (q.lineHeightType() == QTextBlockFormat::MinimumHeight) {
        pf.m_nLineSpacing = ToTwips(q.lineHeight());
    } else if (q.lineHeightType() == QTextBlockFormat::FixedHeight) {
        pf.m_nLineSpacing = -ToTwips(q.lineHeight());
    }
    for (const QTextOption::Tab& tab : q.tabPositions()) {
        RtfTabStop stop;
        // Undoes the shift made in ToQtBlockFormat and so needs both indents read first: 24 pixels
        // are 360 twips, and adding 720 and -360 gives a stop at 720.
        stop.m_nPosition = ToTwips(tab.position) + pf.m_nLeftIndent + pf.m_nFirstIndent;
        if (tab.type == QTextOption::RightTab) {
            stop.m_eKind = RtfTabKind::Right;
        } else if (tab.type == QTextOption::CenterTab) {
            stop.m_eKind = RtfTabKind::Center;
        } else if (tab.type == QTextOption::DelimiterTab) {
            stop.m_eKind = RtfTabKind::Decimal;
        }
        pf.m_vecTabs.push_back(stop);
    }
    pf.m_bKeep = q.nonBreakableLines();
    pf.m_bKeepNext = q.boolProperty(RichTextProperty::kKeepNext);
    // The policy is a set of flags, so a break before is found even when a break after is set with
    // it.
    pf.m_bPageBreakBefore = (q.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    return pf;
}
