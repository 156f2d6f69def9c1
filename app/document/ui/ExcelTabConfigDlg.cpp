/*
 * Lets the user assign column letters, a separator and a first row to one delimited table at a
 * time. ShowTable loads a table's stored layout into m_param and fills the controls from it; a
 * click on another table's radio button runs it again, which replaces edits not yet confirmed.
 * While the user types, the letter handlers swap letters between slots, with m_focusLetter
 * remembering what a slot held before. OnOK builds a fresh layout from the controls and compares
 * it with m_param to decide whether to save.
 */
#include "document/ui/ExcelTabConfigDlg.h"
#include "ResourceIds.h"

#include "exchange/DelimitedTable.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/import.h"
#include "stringids/tournament.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// String id of the first slot label of each table.
unsigned firstLabel(int table)
{
    // Callers add the slot number to this id, so the string ids of a table's labels must follow
    // one another in slot order.
    switch (table) {
    case CDelimitedTable::Clubs: return IDS_EXCEL_SLOT_CLUBS_NAME;
    case CDelimitedTable::Teams: return IDS_EXCEL_SLOT_TEAMS_NAME;
    default: return IDS_EXCEL_SLOT_NAME;
    }
}

}  // namespace

CExcelTabConfigDlg::CExcelTabConfigDlg(ExcelTabConfigRequest& request, QWidget* parent)
    : CDialog(IDD_EXCEL_FORMAT, parent), m_r(request)
{
    MapCommand(IDC_EXCEL_PARTICIPANTS, [this] { ShowTable(CDelimitedTable::Participants); });
    MapCommand(IDC_EXCEL_CLUBS, [this] { ShowTable(CDelimitedTable::Clubs); });
    MapCommand(IDC_EXCEL_TEAMS, [this] { ShowTable(CDelimitedTable::Teams); });
    for (int slot = 0; slot < CExcelTableParam::kSlots; ++slot) {
        MapCommand(IDC_EXCEL_USE0 + slot, [this, slot] { OnUseClicked(slot); });
        MapNotify(IDC_EXCEL_COL0 + slot, EN_CHANGE, [this, slot] { OnLetterChanged(slot); });
        MapNotify(IDC_EXCEL_COL0 + slot, EN_SETFOCUS, [this, slot] { OnLetterFocus(slot); });
        MapNotify(IDC_EXCEL_COL0 + slot, EN_KILLFOCUS, [this, slot] { OnLetterLeft(slot); });
    }
}

QString CExcelTabConfigDlg::ColumnLetter(const QString& typed)
{
    // Only the first character counts: "1a" gives an empty string, not "A", and so does "ä", whose
    // upper case lies outside A to Z.
    const QString upper = typed.toUpper();
    if (!upper.isEmpty() && upper.at(0) >= QLatin1Char('A') && upper.at(0) <= QLatin1Char('Z'))
        return upper.left(1);
    return QString();
}

bool CExcelTabConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_r.caption.isEmpty())
        setWindowTitle(windowTitle() + QLatin1Char(' ') + m_r.caption);
    // The order matters: ShowTable selects these entries by index, 0 for semicolon, 1 for comma
    // and 2 for tab.
    if (auto* box = GetDlgItem<QComboBox>(IDC_EXCEL_SEPARATOR))
        box->addItems({zor::LoadString(IDS_EXCEL_SEPARATOR_SEMICOLON), zor::LoadString(IDS_EXCEL_SEPARATOR_COMMA),
                       zor::LoadString(IDS_EXCEL_SEPARATOR_TAB)});
    for (int slot = 0; slot < CExcelTableParam::kSlots; ++slot)
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_EXCEL_COL0 + slot))
            edit->setMaxLength(1);
    if (m_r.towns)
        SetDlgItemText(IDC_EXCEL_CLUBS, zor::LoadString(IDS_TOURNEY_TOWNS));
    GetDlgItem(IDC_EXCEL_TEAMS)->setVisible(m_r.teams);
    CheckRadioButton(IDC_EXCEL_PARTICIPANTS, IDC_EXCEL_TEAMS, IDC_EXCEL_PARTICIPANTS);
    ShowTable(CDelimitedTable::Participants);
    return true;
}

void CExcelTabConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_EXCEL_FIRST_ROW, m_nFirstRow);
}

void CExcelTabConfigDlg::ShowTable(int table)
{
    m_nTable = table;
    // Load's result is the number of slots this table uses; slots from there on are hidden here
    // and get column -1 in OnOK.
    m_nSlots = m_param.Load(CDelimitedTable::LayoutName(table));
    // Filling the fields below can raise change notifications; the flag keeps OnLetterChanged from
    // taking them for typing and swapping letters.
    m_bChanging = true;
    m_nFirstRow = m_param.m_nFirstRow;
    SetDlgItemInt(IDC_EXCEL_FIRST_ROW, m_nFirstRow);
    if (auto* box = GetDlgItem<QComboBox>(IDC_EXCEL_SEPARATOR)) {
        const QString& sep = m_param.m_strSeparator;
        const int index = sep == QLatin1String(";")    ? 0
                          : sep == QLatin1String(",")  ? 1
                          : sep == QLatin1String("\t") ? 2
                                                       : -1;
        if (index >= 0)
            box->setCurrentIndex(index);
        else
            box->setEditText(sep);
    }
    for (int slot = 0; slot < CExcelTableParam::kSlots; ++slot) {
        QWidget* use = GetDlgItem(IDC_EXCEL_USE0 + slot);
        QWidget* letter = GetDlgItem(IDC_EXCEL_COL0 + slot);
        const bool shown = slot < m_nSlots;
        // The column is zero-based, with -1 for a slot not in use: 0 shows as A, 2 as C, 25 as Z.
        const int column = shown ? m_param.m_nColumns[slot] : -1;
        unsigned label = firstLabel(table) + slot;
        if (m_r.towns && table == CDelimitedTable::Participants && slot == 4)
            label = IDS_EXCEL_SLOT_CLUBS_CITY;
        if (shown)
            SetDlgItemText(IDC_EXCEL_USE0 + slot, zor::LoadString(label));
        CheckDlgButton(IDC_EXCEL_USE0 + slot, column >= 0 ? 1 : 0);
        SetDlgItemText(IDC_EXCEL_COL0 + slot, column >= 0 && column < 26 ? QString(QChar(u'A' + column)) : QString());
        // A mini championship's clubs are its towns: their name column is not chosen.
        const bool fixed = m_r.towns && table == CDelimitedTable::Clubs && slot == 0;
        use->setVisible(shown);
        letter->setVisible(shown);
        use->setEnabled(shown && !fixed);
        letter->setEnabled(shown && !fixed && column >= 0);
        // The remembered letters must belong to the table now shown, or the first swap would hand
        // out a letter of the previous one.
        m_focusLetter[slot] = GetDlgItemText(IDC_EXCEL_COL0 + slot);
    }
    m_bChanging = false;
}

void CExcelTabConfigDlg::OnUseClicked(int slot)
{
    QWidget* letter = GetDlgItem(IDC_EXCEL_COL0 + slot);
    if (IsDlgButtonChecked(IDC_EXCEL_USE0 + slot)) {
        // Enabling comes first because Qt gives no focus to a disabled widget.
        letter->setEnabled(true);
        letter->setFocus();
        m_focusLetter[slot] = GetDlgItemText(IDC_EXCEL_COL0 + slot);
    } else {
        SetDlgItemText(IDC_EXCEL_COL0 + slot, QString());
        letter->setEnabled(false);
    }
}

void CExcelTabConfigDlg::OnLetterFocus(int slot)
{
    m_focusLetter[slot] = GetDlgItemText(IDC_EXCEL_COL0 + slot);
}

void CExcelTabConfigDlg::OnLetterLeft(int slot)
{
    // A slot counts as used only with a letter, so leaving its field empty withdraws the tick as
    // well.
    if (!GetDlgItemText(IDC_EXCEL_COL0 + slot).isEmpty())
        return;
    CheckDlgButton(IDC_EXCEL_USE0 + slot, 0);
    GetDlgItem(IDC_EXCEL_COL0 + slot)->setEnabled(false);
}

void CExcelTabConfigDlg::OnLetterChanged(int slot)
{
    if (m_bChanging)
        return;
    // The texts set below can raise this same notification for this slot and others; the flag
    // stops the handler from re-entering.
    m_bChanging = true;
    auto* edit = GetDlgItem<QLineEdit>(IDC_EXCEL_COL0 + slot);
    const QString letter = ColumnLetter(edit->text());
    if (edit->text() != letter) {
        edit->setText(letter);
        edit->setCursorPosition(letter.size());
    }
    // Example: slot 0 holds A and slot 1 holds B. Deleting the A leaves m_focusLetter[0] at A,
    // because an empty letter skips the block below. Typing B then gives slot 1 the A, and slot 0
    // remembers B for a further change without leaving the field. Had slot 0 been empty before,
    // slot 1 would be left empty, unticked and disabled.
    const QString former = m_focusLetter[slot];
    if (!letter.isEmpty() && letter != former) {
        // The letter moves here: the slot that held it gets this slot's former letter.
        for (int other = 0; other < m_nSlots; ++other) {
            if (other == slot || GetDlgItemText(IDC_EXCEL_COL0 + other) != letter)
                continue;
            SetDlgItemText(IDC_EXCEL_COL0 + other, former);
            m_focusLetter[other] = former;
            if (former.isEmpty()) {
                GetDlgItem(IDC_EXCEL_COL0 + other)->setEnabled(false);
                CheckDlgButton(IDC_EXCEL_USE0 + other, 0);
            }
        }
        m_focusLetter[slot] = letter;
    }
    m_bChanging = false;
}

QString CExcelTabConfigDlg::SeparatorText() const
{
    auto* box = GetDlgItem<QComboBox>(IDC_EXCEL_SEPARATOR);
    const QString text = box->currentText();
    // Reverses the choice made in ShowTable: the entries are recognised by their displayed text,
    // so both places must load the same string ids.
    if (text == zor::LoadString(IDS_EXCEL_SEPARATOR_SEMICOLON))
        return QStringLiteral(";");
    if (text == zor::LoadString(IDS_EXCEL_SEPARATOR_COMMA))
        return QStringLiteral(",");
    if (text == zor::LoadString(IDS_EXCEL_SEPARATOR_TAB))
        return QStringLiteral("\t");
    return text;  // typed: taken as it is
}

void CExcelTabConfigDlg::OnOK()
{
    // Reads the first row into m_nFirstRow through DoDataExchange; if that fails, the dialog stays
    // open and nothing is stored.
    if (!UpdateData(true))
        return;
    CExcelTableParam layout;
    for (int slot = 0; slot < CExcelTableParam::kSlots; ++slot) {
        const QString letter = GetDlgItemText(IDC_EXCEL_COL0 + slot);
        const bool used = slot < m_nSlots && IsDlgButtonChecked(IDC_EXCEL_USE0 + slot) && !letter.isEmpty();
        // OnLetterChanged has reduced the text to A to Z, so the difference lies in 0 to 25: C
        // gives 2.
        layout.m_nColumns[slot] = used ? letter.at(0).unicode() - u'A' : -1;
    }
    layout.m_strSeparator = SeparatorText();
    layout.m_nFirstRow = m_nFirstRow;
    if (layout != m_param)
        layout.Save(CDelimitedTable::LayoutName(m_nTable));
    m_r.table = m_nTable;
    EndDialog(IDOK);
}
