#include "forms/options/ui/FormularPage.h"
#include "ResourceIds.h"

#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include "document/ZorDoc.h"
#include "stringids/formoptions.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using zor::forms::CFormViewOptions;
using zor::forms::FormKind;
using zor::forms::FormViewValues;

namespace {

// The controls of a column: certificate first, receipt second.
struct Column
{
    int translate, moves, moveUnit, shift, shiftUnit, outline, full;
};
constexpr Column kColumns[2] = {
    {IDC_FO_TRANSLATE_CERT, IDC_FO_MOVES_CERT, IDC_FO_MOVE_UNIT_CERT, IDC_FO_SHIFT_CERT, IDC_FO_SHIFT_UNIT_CERT,
     IDC_FO_OUTLINE_CERT, IDC_FO_FULL_CERT},
    {IDC_FO_TRANSLATE_RECEIPT, IDC_FO_MOVES_RECEIPT, IDC_FO_MOVE_UNIT_RECEIPT, IDC_FO_SHIFT_RECEIPT,
     IDC_FO_SHIFT_UNIT_RECEIPT, IDC_FO_OUTLINE_RECEIPT, IDC_FO_FULL_RECEIPT},
};

// The same control in the other column; 0 for none.
int Twin(int id)
{
    const int Column::*members[] = {&Column::translate, &Column::moves,   &Column::moveUnit, &Column::shift,
                                    &Column::shiftUnit, &Column::outline, &Column::full};
    for (int c = 0; c < 2; ++c)
        for (const auto m : members)
            if (kColumns[c].*m == id)
                return kColumns[1 - c].*m;
    return 0;
}

}  // namespace

CFormularPage::CFormularPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_FORM_OPTIONS_PAGE, doc, sheet)
{
    for (const Column& c : kColumns) {
        MapCommand(c.translate, [this, id = c.translate] { copyToTwin(id); });
        MapNotify(c.moves, EN_CHANGE, [this, id = c.moves] { copyToTwin(id); });
        MapNotify(c.shift, EN_CHANGE, [this, id = c.shift] { copyToTwin(id); });
        MapNotify(c.moveUnit, CBN_SELCHANGE, [this, id = c.moveUnit] { copyToTwin(id); });
        MapNotify(c.shiftUnit, CBN_SELCHANGE, [this, id = c.shiftUnit] { copyToTwin(id); });
        MapCommand(c.outline, [this, id = c.outline] { copyToTwin(id); });
        MapCommand(c.full, [this, id = c.full] { copyToTwin(id); });
    }
    MapCommand(IDC_FO_LINKED, [this] { m_nLink = 0; });
    MapCommand(IDC_FO_SEPARATE, [this] { m_nLink = 1; });
}

bool CFormularPage::OnInitDialog()
{
    for (const Column& c : kColumns)
        for (int id : {c.moveUnit, c.shiftUnit})
            if (auto* box = GetDlgItem<QComboBox>(id)) {
                box->addItem(zor::LoadString(IDS_FORM_UNIT_TENTH_MM));
                box->addItem(zor::LoadString(IDS_FORM_UNIT_PIXEL));
            }
    readProfile();
    m_initial = m_values;
    COptionsPage::OnInitDialog();
    return true;
}

void CFormularPage::readProfile()
{
    m_values[0] = CFormViewOptions::Read(FormKind::Certificate);
    m_values[1] = CFormViewOptions::Read(FormKind::Receipt);
}

void CFormularPage::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    for (size_t i = 0; i < 2; ++i) {
        const Column& c = kColumns[i];
        FormViewValues& v = m_values[i];
        DDX_Check(pDX, c.translate, v.translate);
        DDX_Text(pDX, c.moves, v.movesPerKey);
        DDV_MinMaxInt(pDX, v.movesPerKey, zor::forms::kMinMovesPerKey, zor::forms::kMaxMovesPerKey);
        int unit = v.moveUnitPixel ? 1 : 0;
        DDX_CBIndex(pDX, c.moveUnit, unit);
        v.moveUnitPixel = unit == 1;
        DDX_Text(pDX, c.shift, v.pasteShift);
        DDV_MinMaxInt(pDX, v.pasteShift, zor::forms::kMinPasteShift, zor::forms::kMaxPasteShift);
        unit = v.shiftUnitPixel ? 1 : 0;
        DDX_CBIndex(pDX, c.shiftUnit, unit);
        v.shiftUnitPixel = unit == 1;
        int full = v.showFullObject ? 1 : 0;
        DDX_Radio(pDX, c.outline, full);
        v.showFullObject = full == 1;
    }
    DDX_Radio(pDX, IDC_FO_LINKED, m_nLink);
}

void CFormularPage::copyToTwin(int id)
{
    if (m_nLink != 0)
        return;
    const int twin = Twin(id);
    if (!twin)
        return;
    // The copy must not come back: the columns are separate while it is made.
    m_nLink = 1;
    if (auto* edit = GetDlgItem<QLineEdit>(id)) {
        SetDlgItemText(twin, edit->text());
    } else if (auto* box = GetDlgItem<QComboBox>(id)) {
        if (auto* other = GetDlgItem<QComboBox>(twin))
            other->setCurrentIndex(box->currentIndex());
    } else if (auto* button = GetDlgItem<QAbstractButton>(id)) {
        const bool checked = button->isChecked();
        if (id == kColumns[0].translate || id == kColumns[1].translate) {
            CheckDlgButton(twin, checked ? 1 : 0);
        } else {
            // The radio pair: the twin gets the same state, its partner the opposite.
            const bool outline = id == kColumns[0].outline || id == kColumns[1].outline;
            const bool outlineChecked = outline == checked;
            const Column& other = kColumns[id == kColumns[0].outline || id == kColumns[0].full ? 1 : 0];
            CheckRadioButton(other.outline, other.full, outlineChecked ? other.outline : other.full);
        }
    }
    m_nLink = 0;
}

bool CFormularPage::CheckOptions()
{
    return UpdateData(true);
}

bool CFormularPage::SaveOptions()
{
    long hint = CFormViewOptions::Save(FormKind::Certificate, m_values[0], m_initial[0]);
    hint |= CFormViewOptions::Save(FormKind::Receipt, m_values[1], m_initial[1]);
    if (hint && m_pSheet)
        m_pSheet->PendingHint |= hint;
    return true;
}

void CFormularPage::LoadOptions(int source)
{
    // The form designers' settings are not kept in the tournament file.
    if (source == FromTourneyFile)
        return;
    readProfile();
    UpdateData(false);
}

void CFormularPage::ResetOptions(bool notifyNow)
{
    CFormViewOptions::Reset();
    readProfile();
    m_initial = m_values;
    UpdateData(false);
    const long hint = CFormViewOptions::ResetHint();
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(hint);
    else if (m_pSheet)
        m_pSheet->PendingHint |= hint;
}

namespace zor::forms {

void RegisterFormularPage()
{
    zor::shell::RegisterOptionsPage(
        CFormularPage::kOptionsTab, zor::shell::kAnyOtherKind,
        [](CZorDoc* doc, COptionsDlg* sheet) { return static_cast<COptionsPage*>(new CFormularPage(doc, sheet)); });
}

}  // namespace zor::forms
