/*
 * Lays out two group boxes, one with a combo of region choices and one with three font rows, and
 * connects no signals. The combo and the buttons are created disabled, so the page is purely
 * visual. It keeps no pointers to its controls, which belong to the host widget through their
 * parents.
 */
#include "sheet/CPage5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resourceids/ResourceIds.h"
#include "sheet/ControlIds.h"

namespace {

// Makes the button that each font row shares; only the id differs between them.
QPushButton* ChangeButton(QWidget* pParent, int nId) {
    auto* pButton = new QPushButton(QStringLiteral("Change"), pParent);
    SetControlId(pButton, nId);
    // Push buttons in a dialog are auto-default unless told otherwise, which would let them
    // compete for the Enter key.
    pButton->setAutoDefault(false);
    pButton->setEnabled(false);
    return pButton;
}

} // namespace

CPage5::CPage5(int& nActiveReportPage)
    : CReportPage(QStringLiteral("Options"), kActivationCode, nActiveReportPage) {}

void CPage5::CreateControls(QWidget* pHost) {
    auto* pReport = new QGroupBox(QStringLiteral("Report Options"), pHost);
    auto* pRegions = new QComboBox(pReport);
    SetControlId(pRegions, IDC_REGIONS_OFFERED);
    // Already in sorted order; the combo shows no selection.
    pRegions->addItems({QStringLiteral("Countries"), QStringLiteral("Countries & UK Counties"),
                        QStringLiteral("Countries & US States"), QStringLiteral("Everything")});
    // Must follow addItems, because filling an empty combo selects its first entry.
    pRegions->setCurrentIndex(-1);
    pRegions->setEnabled(false);
    auto* pReportLayout = new QVBoxLayout(pReport);
    pReportLayout->addWidget(
        new QLabel(QStringLiteral("Regions to offer in localities filter:"), pReport));
    pReportLayout->addWidget(pRegions);
    pReportLayout->addStretch(1);

    auto* pFonts = new QGroupBox(QStringLiteral("Fonts"), pHost);
    auto* pFontsLayout = new QGridLayout(pFonts);
    pFontsLayout->addWidget(new QLabel(QStringLiteral("Report Title Font:"), pFonts), 0, 0);
    pFontsLayout->addWidget(ChangeButton(pFonts, IDC_TITLE_FONT), 0, 1);
    pFontsLayout->addWidget(new QLabel(QStringLiteral("Report Subheading Font:"), pFonts), 1, 0);
    pFontsLayout->addWidget(ChangeButton(pFonts, IDC_SUBHEADING_FONT), 1, 1);
    pFontsLayout->addWidget(new QLabel(QStringLiteral("Report body text font:"), pFonts), 2, 0);
    pFontsLayout->addWidget(ChangeButton(pFonts, IDC_BODY_FONT), 2, 1);
    // Row 3 holds nothing and absorbs spare height, so the three font rows stay together at the
    // top.
    pFontsLayout->setRowStretch(3, 1);

    auto* pLayout = new QVBoxLayout(pHost);
    pLayout->addWidget(pReport);
    pLayout->addWidget(pFonts);
    pLayout->addStretch(1);
}
