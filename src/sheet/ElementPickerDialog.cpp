/*
 * Edits a set of chemical elements, and the rule for using it, through a grid of toggle buttons
 * and a line of symbols that mirror each other. m_elements is the state both share:
 * OnButtonToggled rebuilds it from the buttons and rewrites the text, while OnSymbolsEdited parses
 * the text and sets the buttons to match. Both end in UpdateState, which lets OK be pressed only
 * while the set holds something. Condition then gathers the rule, the set and the hydrogen and
 * oxygen option for the caller.
 */
#include "sheet/ElementPickerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "database/ChemicalElements.h"

namespace {

// Row and column (from 0) of element `z` in the usual 18-column table, the lanthanides and
// actinides in two rows of their own below it.
std::pair<int, int> TablePlace(int z) {
    struct Run {
        int m_nFirst, m_nLast, m_nRow, m_nColumn;
    };
    // Each run is a stretch of atomic numbers lying side by side in one row. Iron, 26, falls in
    // {19, 36, 3, 0} and so lands in row 3, column 0 + 26 - 19 = 7. No run uses row 7, which
    // leaves it free as a gap above the two separate rows.
    static constexpr Run s_aRuns[] = {
        {1, 1, 0, 0},    {2, 2, 0, 17},  {3, 4, 1, 0},    {5, 10, 1, 12},   {11, 12, 2, 0},
        {13, 18, 2, 12}, {19, 36, 3, 0}, {37, 54, 4, 0},  {55, 56, 5, 0},   {57, 71, 8, 2},
        {72, 86, 5, 3},  {87, 88, 6, 0}, {89, 103, 9, 2}, {104, 118, 6, 3},
    };
    for (const Run& run : s_aRuns) {
        if (z >= run.m_nFirst && z <= run.m_nLast) {
            return {run.m_nRow, run.m_nColumn + z - run.m_nFirst};
        }
    }
    // A number outside 1 to 118 would share hydrogen's cell.
    return {0, 0};
}

} // namespace

ElementPickerDialog::ElementPickerDialog(const ElementCondition& condition, QWidget* pParent)
    : QDialog(pParent), m_elements(condition.m_elements) {
    setWindowTitle(QStringLiteral("Elements"));

    m_pRule = new QComboBox(this);
    // The items must stand in the order of ElementRule's values, because the combo index and the
    // enum are cast to each other here, in Condition and in UpdateState.
    m_pRule->addItems({QStringLiteral("All of these"), QStringLiteral("Any of these"),
                       QStringLiteral("None of these"), QStringLiteral("Only these")});
    m_pRule->setCurrentIndex(static_cast<int>(condition.m_nRule));
    m_pHydrogenOxygen = new QCheckBox(QStringLiteral("Also allow &H and O"), this);
    m_pHydrogenOxygen->setChecked(condition.m_bAllowHydrogenOxygen);
    m_pSymbols = new QLineEdit(this);
    m_pSymbols->setPlaceholderText(QStringLiteral("Cu, Fe, S"));

    auto* pTable = new QGridLayout();
    pTable->setSpacing(1);
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        auto* pButton = new QToolButton(this);
        pButton->setText(QString::fromLatin1(ElementSymbol(z).data(),
                                             static_cast<int>(ElementSymbol(z).size())));
        pButton->setCheckable(true);
        pButton->setChecked(m_elements.Has(z));
        pButton->setAutoRaise(false);
        pButton->setFocusPolicy(Qt::StrongFocus);
        pButton->setMinimumWidth(30);
        pButton->setToolTip(QStringLiteral("Atomic number %1").arg(z));
        const auto [row, column] = TablePlace(z);
        pTable->addWidget(pButton, row, column);
        // Connected only after setChecked: OnButtonToggled reads all the buttons, and at this
        // point the later slots are still null and the OK button does not exist yet.
        connect(pButton, &QToolButton::toggled, this, &ElementPickerDialog::OnButtonToggled);
        // The atomic number is the index, so slot 0 stays null.
        m_aButtons[static_cast<size_t>(z)] = pButton;
    }
    pTable->setRowMinimumHeight(7, 8);

    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pRuleLabel = new QLabel(QStringLiteral("The formula holds &these elements:"), this);
    pRuleLabel->setBuddy(m_pRule);
    auto* pSymbolsLabel = new QLabel(QStringLiteral("&Symbols:"), this);
    pSymbolsLabel->setBuddy(m_pSymbols);
    auto* pTop = new QGridLayout();
    pTop->addWidget(pRuleLabel, 0, 0);
    pTop->addWidget(m_pRule, 0, 1);
    pTop->addWidget(m_pHydrogenOxygen, 0, 2);
    pTop->addWidget(pSymbolsLabel, 1, 0);
    pTop->addWidget(m_pSymbols, 1, 1, 1, 2);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addLayout(pTable);
    pLayout->addWidget(m_pButtons);

    // textEdited reports typing but not setText, so the text written by OnButtonToggled does not
    // come back here to be parsed.
    connect(m_pSymbols, &QLineEdit::textEdited, this, &ElementPickerDialog::OnSymbolsEdited);
    connect(m_pRule, &QComboBox::currentIndexChanged, this, &ElementPickerDialog::UpdateState);
    m_pSymbols->setText(QString::fromLatin1(FormatElementSet(m_elements)));
    m_pSymbols->setFocus();
    UpdateState();
}

ElementCondition ElementPickerDialog::Condition() const {
    ElementCondition condition;
    condition.m_nRule = static_cast<ElementRule>(m_pRule->currentIndex());
    condition.m_elements = m_elements;
    // The box keeps its tick while disabled, so the tick counts only under the one rule it applies
    // to.
    condition.m_bAllowHydrogenOxygen =
        condition.m_nRule == ElementRule::OnlyThese && m_pHydrogenOxygen->isChecked();
    return condition;
}

void ElementPickerDialog::OnButtonToggled() {
    if (m_bSyncing) {
        return;
    }
    m_elements = ElementSet();
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        if (m_aButtons[static_cast<size_t>(z)]->isChecked()) {
            m_elements.Add(z);
        }
    }
    m_pSymbols->setText(QString::fromLatin1(FormatElementSet(m_elements)));
    UpdateState();
}

void ElementPickerDialog::OnSymbolsEdited() {
    ElementSet parsed;
    std::string bad;
    const bool ok = ParseElementList(m_pSymbols->text().toLatin1().toStdString(), parsed, bad);
    // Text that does not parse empties the set, which releases the buttons and disables OK, but
    // the text itself stays as typed.
    m_elements = ok ? parsed : ElementSet();
    // setChecked emits toggled for each button that changes. Without the flag, OnButtonToggled
    // would rebuild the set from half-updated buttons and overwrite the text under the user's
    // cursor.
    m_bSyncing = true;
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        m_aButtons[static_cast<size_t>(z)]->setChecked(m_elements.Has(z));
    }
    m_bSyncing = false;
    UpdateState();
}

void ElementPickerDialog::UpdateState() {
    m_pHydrogenOxygen->setEnabled(m_pRule->currentIndex() ==
                                  static_cast<int>(ElementRule::OnlyThese));
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(!m_elements.IsEmpty());
}
