/*
 * Edits a text's wording, font, character width, angle and colours. Values are read from the
 * object into members, exchanged with the controls, then written to the one object or, as far as
 * they are ticked, to the selection. Font heights and widths are in hundredths of a millimetre on
 * the object, while the dialog shows points and millimetres. An object width of 0 stands for
 * automatic width. Writing ends with a measurement on a windowless context, so the text's box fits
 * its new look.
 */
#include "forms/props/ui/TextProperDlg.h"
#include "forms/props/ui/MeasuringDC.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"
#include "forms/props/ui/SelectTextVarDlg.h"
#include "kit/ChooserRequests.h"

#include "graphics/TextVarTable.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/ListHelpers.h"
#include "stringids/formprops.h"

#include <QComboBox>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace zor::forms;

namespace {
// A point is 2540 / 72 hundredths of a millimetre.
constexpr double kTpUnitsPerPoint = 2540.0 / 72.0;
}  // namespace

CTextProperDlg::CTextProperDlg(const PropTarget& target, const QList<TextVarChoice>& variables,
                               const graphics::CTextVarTable* table, QWidget* parent)
    : CGraColorProperDlg(IDD_TEXT_PROPER, target, parent), m_variables(variables), m_pVarTable(table)
{
    MapNotify(IDC_GP_TEXT, CBN_EDITCHANGE, [this] { OnTextChanged(GetDlgItemText(IDC_GP_TEXT)); });
    MapNotify(IDC_GP_TEXT, CBN_SELCHANGE, [this] { OnTextPicked(); });
    MapCommand(IDC_GP_ADD_VAR, [this] { OnAddVariable(); });
    MapCommand(IDC_GP_FONT, [this] { OnFont(); });
    MapCommand(IDC_GP_CW_AUTO, [this] { OnWidthMode(); });
    MapCommand(IDC_GP_CW_SET, [this] { OnWidthMode(); });
    MapCommand(IDC_GP_APPLY_ANGLE, [this] {
        m_bApplyAngle = IsTicked(IDC_GP_APPLY_ANGLE);
        EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE, IDC_GP_ANGLE_UNIT}, m_bApplyAngle != 0);
    });
    MapCommand(IDC_GP_APPLY_FONT, [this] {
        m_bApplyFont = IsTicked(IDC_GP_APPLY_FONT);
        EnableItems({IDC_GP_FONT, IDC_GP_FACE, IDC_GP_POINT_LABEL, IDC_GP_POINT_SIZE}, m_bApplyFont != 0);
    });
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyCharWidth = IsTicked(IDC_GP_APPLY_EDGES);
        EnableItems({IDC_GP_CW_LABEL, IDC_GP_CW_AUTO, IDC_GP_CW_SET, IDC_GP_CHAR_WIDTH, IDC_GP_CW_UNIT},
                    m_bApplyCharWidth != 0);
    });
}

bool CTextProperDlg::OnInitDialog()
{
    // The list is filled before the base class starts, because clearing a Qt combo box also
    // empties its edit field and would wipe a text already put there.
    if (auto* box = GetDlgItem<QComboBox>(IDC_GP_TEXT)) {
        // Typed text stays as typed: no entry is completed into it.
        box->setCompleter(nullptr);
        box->clear();
        for (const TextVarChoice& v : m_variables) {
            QString text = v.name;
            if (v.stringId == kAlternativeTextVar)
                text += zor::LoadString(IDS_FP_ALT_TEXT_LIST);
            // The id is attached at the position AddString returns, which need not be the end of
            // the list.
            const int at = zor::AddString(box, text);
            zor::SetItemData(box, at, quintptr(v.stringId));
        }
    }
    CGraColorProperDlg::OnInitDialog();
    // The bitmaps named by its caption "ADD".
    m_btnAddVar.AutoLoad(IDC_GP_ADD_VAR, this);
    m_btnAddVar.SetTooltipText(zor::LoadString(IDS_FP_ADD_TEXT_VAR));
    return true;
}

void CTextProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CGraColorProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_ANGLE, m_dAngle);
    if (auto* box = qobject_cast<QComboBox*>(pDX->PrepareCtrl(IDC_GP_TEXT))) {
        if (pDX->m_bSaveAndValidate) {
            m_strText = box->currentText();
        } else {
            // The text may be free wording or an entry with an edited list, so no entry is marked
            // as current and the text is set as it is.
            box->setCurrentIndex(-1);
            box->setEditText(m_strText);
        }
    }
    if (!pDX->m_bSaveAndValidate)
        SetDlgItemText(IDC_GP_EXAMPLE, m_strExample);
    DDX_Text(pDX, IDC_GP_FACE, m_strFaceName);
    DDX_Text(pDX, IDC_GP_POINT_SIZE, m_nPointSize);
    // The radio group counts from 0: automatic is 0 and set is 1, the reverse of m_bAutoWidth.
    // When the controls are being filled, the conversion back leaves the member as it was.
    int mode = m_bAutoWidth ? 0 : 1;
    DDX_Radio(pDX, IDC_GP_CW_AUTO, mode);
    m_bAutoWidth = mode == 0 ? 1 : 0;
    // An automatic width is the font's own: only a set width is checked.
    if (!pDX->m_bSaveAndValidate || !m_bAutoWidth) {
        DDX_Text(pDX, IDC_GP_CHAR_WIDTH, m_dCharWidth);
        DDV_MinMaxDouble(pDX, m_dCharWidth, 0.4, 100);
    }
    DDX_ApplyBox(pDX, IDC_GP_APPLY_ANGLE, m_bApplyAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_FONT, m_bApplyFont);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyCharWidth);
}

// The font is laid out with one pixel per hundredth of a millimetre, so an average width of 200
// pixels means 2 mm. Qt needs a pixel size above 0, hence the lower limit of 1 for a height of 0.
double CTextProperDlg::NaturalCharWidth() const
{
    const auto nul = std::find(m_font.faceName.begin(), m_font.faceName.end(), '\0');
    QFont f(QString::fromLatin1(m_font.faceName.data(), nul - m_font.faceName.begin()));
    f.setPixelSize(std::max(1, std::abs(m_nFontHeight)));
    return QFontMetricsF(f).averageCharWidth() * 0.01;
}

void CTextProperDlg::GetObjectValues()
{
    CGraColorProperDlg::GetObjectValues();
    auto* o = dynamic_cast<graphics::CTextObject*>(m_target.object);
    if (!o)
        return;
    m_strText = o->GetText();
    // Without a variable table the example shows the raw text.
    m_strExample = m_pVarTable ? m_pVarTable->Parse(m_strText) : m_strText;
    m_bFontChanged = 0;
    m_font = o->GetFontDesc();
    m_nFontHeight = o->GetFontHeight();
    const auto nul = std::find(m_font.faceName.begin(), m_font.faceName.end(), '\0');
    m_strFaceName = QString::fromLatin1(m_font.faceName.data(), nul - m_font.faceName.begin());
    // The sign of the height is dropped and the points are rounded: 423 units / 35.28 gives 11.99,
    // shown as 12.
    m_nPointSize = int(std::lround(std::abs(m_nFontHeight) / kTpUnitsPerPoint));
    m_bAutoWidth = o->GetFontWidthField() == 0 ? 1 : 0;
    // This needs m_font and m_nFontHeight from above, which NaturalCharWidth measures. The result
    // is then rounded to hundredths, so 2.347 becomes 2.35.
    m_dCharWidth = m_bAutoWidth ? NaturalCharWidth() : o->GetFontWidthField() * 0.01;
    m_dCharWidth = std::floor(m_dCharWidth * 100 + 0.5) * 0.01;
    m_crColor1 = o->GetTextColour();
    m_crColor2 = o->GetBackColour();
    if (m_bSingle)
        m_bApplyAngle = m_bApplyFont = 0;
}

void CTextProperDlg::SetObjectValues()
{
    auto* o = dynamic_cast<graphics::CTextObject*>(m_target.object);
    if (!o)
        return;
    o->SetText(m_strText);
    // The id is found again from the wording, ignoring case, so a typed variable name counts like
    // a picked one. Text that equals no entry gets 0.
    int varId = 0;
    if (auto* box = GetDlgItem<QComboBox>(IDC_GP_TEXT)) {
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemText(i).compare(m_strText, Qt::CaseInsensitive) == 0) {
                varId = int(zor::GetItemData(box, i));
                break;
            }
        }
    }
    o->SetVarId(varId);
    // An untouched font is not written back; m_bFontChanged is set once the font chooser is
    // confirmed.
    if (m_bFontChanged) {
        o->SetFontDesc(m_font);
        o->SetFontHeight(m_nFontHeight);
    }
    o->SetFontWidth(m_bAutoWidth ? 0 : MmToModel(m_dCharWidth));
    o->SetColours(m_crColor1, m_crColor2);
    o->SetAngleField(m_dAngle);
    o->SetCoord(MmToModel(m_dXPos), YMmToModel(m_dYPos));
    // The box fits the text as it now reads (its font's natural width) about the typed centre.
    if (o->ShowsParsedText())
        o->ParseText(m_strText, m_pVarTable);
    // Measuring comes last because the box depends on the text, font, width and angle set above.
    WithMeasuringDC(logicalDpiY(), [o](graphics::CFormDC& dc) { o->CalcTrackerRect(dc); });
}

// Wording and position stay each text's own; the ticked properties alone are written.
void CTextProperDlg::SetSelectionValues()
{
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CTextObject*>(g);
        if (!o)
            continue;
        if (m_bApplyAngle)
            o->SetAngleField(m_dAngle);
        if (m_bApplyFont) {
            o->SetFontDesc(m_font);
            o->SetFontHeight(m_nFontHeight);
            // A new font with automatic width resets the width even without the width tick, so an
            // old set width does not stretch the new font.
            if (m_bAutoWidth)
                o->SetFontWidth(0);
        }
        if (m_bApplyCharWidth)
            o->SetFontWidth(m_bAutoWidth ? 0 : MmToModel(m_dCharWidth));
        // SetColours takes both colours at once, so the unticked one is passed back from the
        // object.
        if (m_bApplyColor1 || m_bApplyColor2)
            o->SetColours(m_bApplyColor1 ? m_crColor1 : o->GetTextColour(),
                          m_bApplyColor2 ? m_crColor2 : o->GetBackColour());
        // A new font or width gives each text a box of its own new size.
        if (m_bApplyFont || m_bApplyCharWidth || m_bApplyAngle)
            WithMeasuringDC(logicalDpiY(), [o](graphics::CFormDC& dc) { o->CalcTrackerRect(dc); });
    }
}

void CTextProperDlg::UpdateControls(bool keepList)
{
    CGraColorProperDlg::UpdateControls(keepList);
    const bool single = m_bSingle != 0;
    // Wording can be edited for a single object only, as a selection does not receive it.
    EnableItems({IDC_GP_TEXT_LABEL, IDC_GP_TEXT, IDC_GP_EXAMPLE_LABEL, IDC_GP_EXAMPLE, IDC_GP_ADD_VAR}, single);
    EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE, IDC_GP_ANGLE_UNIT}, single || m_bApplyAngle);
    EnableItems({IDC_GP_FONT, IDC_GP_FACE, IDC_GP_POINT_LABEL, IDC_GP_POINT_SIZE}, single || m_bApplyFont);
    EnableItems({IDC_GP_CW_LABEL, IDC_GP_CW_AUTO, IDC_GP_CW_SET, IDC_GP_CHAR_WIDTH, IDC_GP_CW_UNIT},
                single || m_bApplyCharWidth);
    // An automatic width is shown but cannot be typed over.
    if (auto* e = GetDlgItem<QLineEdit>(IDC_GP_CHAR_WIDTH))
        e->setReadOnly(m_bAutoWidth != 0);
    ShowItems({IDC_GP_APPLY_ANGLE, IDC_GP_APPLY_FONT, IDC_GP_APPLY_EDGES}, !single);
}

void CTextProperDlg::OnTextChanged(const QString& text)
{
    m_strExample = m_pVarTable ? m_pVarTable->Parse(text) : text;
    SetDlgItemText(IDC_GP_EXAMPLE, m_strExample);
}

void CTextProperDlg::OnTextPicked()
{
    auto* box = GetDlgItem<QComboBox>(IDC_GP_TEXT);
    if (!box || box->currentIndex() < 0)
        return;
    OnTextChanged(box->currentText());
    // The list is marked shortly afterwards from the event loop, once the combo box has finished
    // handling the pick.
    if (int(zor::GetItemData(box, box->currentIndex())) == kAlternativeTextVar)
        QTimer::singleShot(10, this, [this] { SelectAlternativeList(); });
}

void CTextProperDlg::SelectAlternativeList()
{
    auto* box = GetDlgItem<QComboBox>(IDC_GP_TEXT);
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (!edit)
        return;
    const QString t = edit->text();
    // The last pair of brackets is used, so a variable added behind text with brackets of its own
    // is still found. In "$Alternativtext(Frau; Mann; Team)" they are at 15 and 32, which selects
    // 16 characters from position 16, ready to be typed over.
    const int open = int(t.lastIndexOf(QLatin1Char('(')));
    const int close = int(t.lastIndexOf(QLatin1Char(')')));
    if (open >= 0 && close > open)
        edit->setSelection(open + 1, close - open - 1);
}

bool CTextProperDlg::ChooseVariable(QString& text, int& stringId)
{
    CSelectTextVarDlg dlg(m_variables, this);
    // The picker opens just below the text field, slightly to its left.
    if (QWidget* box = GetDlgItem(IDC_GP_TEXT)) {
        const QRect r = box->rect();
        dlg.m_ptCursor = box->mapToGlobal(QPoint(r.left() - 12, r.bottom() + 5));
    }
    if (dlg.DoModal() != IDOK)
        return false;
    text = dlg.m_strText;
    stringId = dlg.m_nStringId;
    return true;
}

void CTextProperDlg::OnAddVariable()
{
    QString chosen;
    int id = 0;
    if (!ChooseVariable(chosen, id))
        return;
    auto* box = GetDlgItem<QComboBox>(IDC_GP_TEXT);
    if (!box)
        return;
    // The variable goes at the end of the text, wherever the cursor was. The example is then
    // refreshed from the joined text.
    const QString text = box->currentText() + chosen;
    box->setCurrentIndex(-1);
    box->setEditText(text);
    OnTextChanged(text);
    box->setFocus();
    if (id == kAlternativeTextVar)
        QTimer::singleShot(10, this, [this] { SelectAlternativeList(); });
}

void CTextProperDlg::OnFont()
{
    // The chooser opens with the text's whole font and its colour.
    FontChoiceRequest request;
    request.face = m_strFaceName;
    // The chooser works in tenths of a point: a height of 423 gives 120, which is 12 pt. A height
    // of 0 falls back to the shown point size, at least 1 pt.
    request.pointSize = m_nFontHeight ? int(std::lround(std::abs(m_nFontHeight) * 10 / kTpUnitsPerPoint))
                                      : std::max(1, m_nPointSize) * 10;
    request.weight = m_font.weight > 0 ? m_font.weight : 400;
    request.italic = m_font.flags[0] != 0;
    request.underline = m_font.flags[1] != 0;
    request.strikeOut = m_font.flags[2] != 0;
    request.colour = m_crColor1;
    // Cancelling leaves the font, the fields and m_bFontChanged as they were.
    if (zor::AskDialog(request) != IDOK)
        return;
    m_strFaceName = request.face;
    m_nPointSize = int(std::lround(request.pointSize / 10.0));
    SetDlgItemText(IDC_GP_FACE, m_strFaceName);
    SetDlgItemInt(IDC_GP_POINT_SIZE, m_nPointSize);
    // Clearing the array first removes the tail of a longer earlier name; the readers here stop at
    // the first null character.
    m_font.faceName.fill('\0');
    const QByteArray face = m_strFaceName.toLatin1().left(31);
    std::copy(face.begin(), face.end(), m_font.faceName.begin());
    m_font.weight = request.weight;
    m_font.flags[0] = request.italic ? 1 : 0;
    m_font.flags[1] = request.underline ? 1 : 0;
    m_font.flags[2] = request.strikeOut ? 1 : 0;
    // The height is stored as a negative number, the Windows form for character height without the
    // internal leading: 12 pt becomes -423. The chooser's tenths go in unrounded, so 10.5 pt gives
    // -370 although the field shows 11.
    m_nFontHeight = -int(std::lround(request.pointSize / 10.0 * kTpUnitsPerPoint));
    m_font.height = m_nFontHeight;
    m_bFontChanged = 1;
    // The chooser gives no character width: a chosen font is of automatic width.
    CheckDlgButton(IDC_GP_CW_AUTO, 1);
    CheckDlgButton(IDC_GP_CW_SET, 0);
    // It reads the two buttons and measures m_font, so both have to be up to date before this
    // call.
    OnWidthMode();
    // The chosen colour is the text colour where the dialog writes that.
    if (request.colour != m_crColor1 && (m_bSingle || m_bApplyColor1)) {
        m_crColor1 = request.colour;
        PaintSwatches();
    }
}

void CTextProperDlg::OnWidthMode()
{
    m_bAutoWidth = IsDlgButtonChecked(IDC_GP_CW_AUTO) ? 1 : 0;
    if (auto* e = GetDlgItem<QLineEdit>(IDC_GP_CHAR_WIDTH))
        e->setReadOnly(m_bAutoWidth != 0);
    // The natural width is shown without being stored in m_dCharWidth, so switching back to a set
    // width brings back the last one held there.
    SetDlgItemDouble(IDC_GP_CHAR_WIDTH, m_bAutoWidth ? NaturalCharWidth() : m_dCharWidth);
}
