/*
 * Binds the controls of a page to the members of a CMatchplanParam through tables of control ids
 * and member pointers, so the same loops serve templates with different controls. Show copies a
 * set into the controls and Take copies the controls into a set; m_shown keeps the last accepted
 * numbers so that a refused entry can be put back. While m_filling is set, changes come from the
 * page itself and are not reported through edited. Enter and Escape go to the owner's callbacks
 * and do not close the page.
 */
#include "drawsheets/ui/MatchplanConfigPage.h"

#include "drawsheets/LayoutCheck.h"

#include "ResourceIds.h"
#include "stringids/drawconfig.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <initializer_list>

namespace {

using P = CMatchplanParam;

// Ties a control to a number in the set. Several ids may name the same member, which makes them
// copies of one value.
struct IntField
{
    int id;
    int P::*member;
};

// The three controls of one font. The code tests only for the face control and takes the other two
// as present with it, so a template must carry all three or none.
struct FontField
{
    int face, height, weight;
    P::Font P::*member;
};

// The order matters to Take where a page shows a member more than once: the last readable field in
// this list wins.
const QList<IntField>& intFields()
{
    static const QList<IntField> fields = {
        {IDC_MPC_YHEIGHT, &P::m_yHeight},           {IDC_MPC_YHEIGHT_2, &P::m_yHeight},
        {IDC_MPC_YHEIGHT_3, &P::m_yHeight},         {IDC_MPC_XNAMEWIDTH, &P::m_xNameWidth},
        {IDC_MPC_XNAMEWIDTH_2, &P::m_xNameWidth},   {IDC_MPC_XWIDTH, &P::m_xWidth},
        {IDC_MPC_XWIDTH_2, &P::m_xWidth},           {IDC_MPC_XSETWIDTH, &P::m_xSetWidth},
        {IDC_MPC_XRANKWIDTH, &P::m_xRankWidth},     {IDC_MPC_POS1, &P::m_PosPerPage1},
        {IDC_MPC_RND1, &P::m_RndPerPage1},          {IDC_MPC_POS2, &P::m_PosPerPage2},
        {IDC_MPC_RND2, &P::m_RndPerPage2},          {IDC_MPC_GRPCOLPERPAGE, &P::m_GrpColPerPage},
        {IDC_MPC_XLEFTOFS, &P::m_xLeftOfs},         {IDC_MPC_XRIGHTOFS, &P::m_xRightOfs},
        {IDC_MPC_YTOPOFS, &P::m_yTopOfs},           {IDC_MPC_YBOTTOMOFS, &P::m_yBottomOfs},
        {IDC_MPC_YTITLEHEIGHT, &P::m_yTitleHeight}, {IDC_MPC_XPOSOFS, &P::m_xPosOfs},
        {IDC_MPC_YPOSOFS, &P::m_yPosOfs},           {IDC_MPC_XNAMEOFS, &P::m_xNameOfs},
        {IDC_MPC_XNAMEOFS_2, &P::m_xNameOfs},       {IDC_MPC_XNAMEOFS_3, &P::m_xNameOfs},
        {IDC_MPC_XNAMEOFS_4, &P::m_xNameOfs},       {IDC_MPC_YNAMEOFS, &P::m_yNameOfs},
        {IDC_MPC_YCLUBOFS, &P::m_yClubOfs},         {IDC_MPC_YRESULTOFS, &P::m_yResultOfs},
        {IDC_MPC_XTABLEOFS, &P::m_xTableOfs},       {IDC_MPC_YADDOFS, &P::m_yAddOfs},
        {IDC_MPC_XGAMEOFS, &P::m_xGameOfs},         {IDC_MPC_YFOOTHEIGHT, &P::m_yFootHeight},
    };
    return fields;
}

// Check boxes bound to members that hold 0 or 1.
const QList<IntField>& checkFields()
{
    static const QList<IntField> fields = {
        {IDC_MPC_TRUNCATE, &P::m_Truncate},    {IDC_MPC_SHOWSETS, &P::m_ShowSets},
        {IDC_MPC_CENTER, &P::m_Center},        {IDC_MPC_PAGEFIT, &P::m_PageFit},
        {IDC_MPC_POSFIT, &P::m_PosPerPageFit}, {IDC_MPC_RNDFIT, &P::m_RndPerPageFit},
    };
    return fields;
}

const QList<FontField>& fontFields()
{
    static const QList<FontField> fields = {
        {IDC_MPC_TITLE_FACE, IDC_MPC_TITLE_HEIGHT, IDC_MPC_TITLE_WEIGHT, &P::m_Title},
        {IDC_MPC_POS_FACE, IDC_MPC_POS_HEIGHT, IDC_MPC_POS_WEIGHT, &P::m_Pos},
        {IDC_MPC_NAME_FACE, IDC_MPC_NAME_HEIGHT, IDC_MPC_NAME_WEIGHT, &P::m_Name},
        {IDC_MPC_CLUB_FACE, IDC_MPC_CLUB_HEIGHT, IDC_MPC_CLUB_WEIGHT, &P::m_Club},
        {IDC_MPC_RESULT_FACE, IDC_MPC_RESULT_HEIGHT, IDC_MPC_RESULT_WEIGHT, &P::m_Result},
        {IDC_MPC_TABLE_FACE, IDC_MPC_TABLE_HEIGHT, IDC_MPC_TABLE_WEIGHT, &P::m_Table},
        {IDC_MPC_ADD_FACE, IDC_MPC_ADD_HEIGHT, IDC_MPC_ADD_WEIGHT, &P::m_Add},
        {IDC_MPC_GAME_FACE, IDC_MPC_GAME_HEIGHT, IDC_MPC_GAME_WEIGHT, &P::m_Game},
        {IDC_MPC_FOOT_FACE, IDC_MPC_FOOT_HEIGHT, IDC_MPC_FOOT_WEIGHT, &P::m_Foot},
        {IDC_MPC_SET_FACE, IDC_MPC_SET_HEIGHT, IDC_MPC_SET_WEIGHT, &P::m_Set},
        {IDC_MPC_RANK_FACE, IDC_MPC_RANK_HEIGHT, IDC_MPC_RANK_WEIGHT, &P::m_Rank},
        {IDC_MPC_GRPHL_FACE, IDC_MPC_GRPHL_HEIGHT, IDC_MPC_GRPHL_WEIGHT, &P::m_GrpHL},
        {IDC_MPC_SETHL_FACE, IDC_MPC_SETHL_HEIGHT, IDC_MPC_SETHL_WEIGHT, &P::m_SetHL},
    };
    return fields;
}

// Parallel to the entries of the weight list: index 0 is Normal, 1 Halbfett, 2 Fett. The order
// here and in OnInitDialog must stay the same.
constexpr int kMpWeights[] = {400, 600, 700};

const IntField* intFieldOf(int id)
{
    for (const IntField& f : intFields())
        if (f.id == id)
            return &f;
    return nullptr;
}

}  // namespace

CMatchplanConfigPage::CMatchplanConfigPage(unsigned templateId, int device, QWidget* parent)
    : CDialog(templateId, parent), m_device(device)
{}

// The standard dialog shows double elimination on the elimination template; only the extended one
// has a page of its own for it. Any plan type without a case falls back to elimination.
unsigned CMatchplanConfigPage::TemplateOf(int plan, bool extended)
{
    switch (plan) {
    case P::kGroups: return extended ? IDD_MPC_GROUP_EXT : IDD_MPC_GROUP_STD;
    case P::kDoubleKo: return extended ? IDD_MPC_DOUBLEKO_EXT : IDD_MPC_KO_STD;
    case P::kSwiss: return extended ? IDD_MPC_SWISS_EXT : IDD_MPC_SWISS_STD;
    default: return extended ? IDD_MPC_KO_EXT : IDD_MPC_KO_STD;
    }
}

bool CMatchplanConfigPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tables cover the controls of all templates, so each id is tested before it is wired.
    for (const IntField& f : intFields()) {
        if (!HasDlgItem(f.id))
            continue;
        MapNotify(f.id, EN_CHANGE, [this] { FieldChanged(); });
        // Leaving a field is the moment its value is judged; copies follow only when it was
        // accepted, so a refused number never reaches them.
        MapNotify(f.id, EN_KILLFOCUS, [this, id = f.id] {
            if (CheckField(id))
                SpreadField(id);
        });
        // Lets eventFilter see Enter while the field still has the focus and its value has not
        // been checked.
        GetDlgItem(f.id)->installEventFilter(this);
    }
    for (const IntField& f : checkFields())
        if (HasDlgItem(f.id))
            MapCommand(f.id, [this] {
                UpdateDependent();
                FieldChanged();
            });
    // The entries' positions are the values stored in m_GrpColMode, 0 to 3; reordering them would
    // change the meaning of stored sets.
    if (auto* mode = HasDlgItem(IDC_MPC_GRPCOLMODE) ? GetDlgItem<QComboBox>(IDC_MPC_GRPCOLMODE) : nullptr) {
        mode->addItems({QStringLiteral("Automatisch"), QStringLiteral("Maximum:"), QStringLiteral("Minimum:"),
                        QStringLiteral("Anzahl:")});
        MapNotify(IDC_MPC_GRPCOLMODE, CBN_SELCHANGE, [this] {
            UpdateDependent();
            FieldChanged();
        });
    }
    for (const FontField& f : fontFields()) {
        if (!HasDlgItem(f.face))
            continue;
        auto* face = GetDlgItem<QComboBox>(f.face);
        face->addItems({QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Calibri"),
                        QStringLiteral("Times New Roman")});
        GetDlgItem<QComboBox>(f.weight)->addItems(
            {QStringLiteral("Normal"), QStringLiteral("Halbfett"), QStringLiteral("Fett")});
        MapNotify(f.face, CBN_EDITCHANGE, [this] { FieldChanged(); });
        MapNotify(f.face, CBN_SELCHANGE, [this] { FieldChanged(); });
        MapNotify(f.height, EN_CHANGE, [this] { FieldChanged(); });
        MapNotify(f.weight, CBN_SELCHANGE, [this] { FieldChanged(); });
    }
    AdjustToDevice();
    return false;
}

// Hides what the device has no use for. Hidden controls still exist, so Show fills them and Take
// reads them back, and their values pass through unchanged.
void CMatchplanConfigPage::AdjustToDevice()
{
    const bool screen = m_device == P::kDisplay;
    const bool monitor = m_device == P::kMonitor;
    auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (HasDlgItem(id))
                GetDlgItem(id)->hide();
    };
    if (screen)
        hide({IDC_MPC_POSFIT, IDC_MPC_RNDFIT, IDC_MPC_POS_LABEL, IDC_MPC_RND_LABEL, IDC_MPC_LANDSCAPE_LABEL,
              IDC_MPC_POS1, IDC_MPC_RND1});
    if (screen || monitor) {
        hide({IDC_MPC_PORTRAIT_LABEL, IDC_MPC_POS2, IDC_MPC_RND2, IDC_MPC_FOOT_LABEL, IDC_MPC_FOOT_X, IDC_MPC_FOOT_Y,
              IDC_MPC_YFOOTHEIGHT, IDC_MPC_FOOT_FACE, IDC_MPC_FOOT_HEIGHT, IDC_MPC_FOOT_WEIGHT});
        if (HasDlgItem(IDC_MPC_PRINT_GROUP))
            SetDlgItemText(IDC_MPC_PRINT_GROUP,
                           zor::LoadString(screen ? IDS_PLAN_DEVICE_SCREEN : IDS_PLAN_DEVICE_MONITOR));
        if (HasDlgItem(IDC_MPC_PARAM_GROUP))
            SetDlgItemText(IDC_MPC_PARAM_GROUP, zor::LoadString(IDS_PLAN_PARAM_PIXEL));
    }
}

// Numbers that are worked out automatically cannot be typed: the fit boxes disable their fields,
// and the column count is visible only for a mode above 0 (Automatisch). The display has the fit
// boxes hidden and is skipped.
void CMatchplanConfigPage::UpdateDependent()
{
    if (m_device != P::kDisplay && HasDlgItem(IDC_MPC_POSFIT)) {
        const bool posAuto = IsDlgButtonChecked(IDC_MPC_POSFIT) != 0;
        const bool rndAuto = IsDlgButtonChecked(IDC_MPC_RNDFIT) != 0;
        for (int id : {IDC_MPC_POS1, IDC_MPC_POS2})
            GetDlgItem(id)->setEnabled(!posAuto);
        for (int id : {IDC_MPC_RND1, IDC_MPC_RND2})
            GetDlgItem(id)->setEnabled(!rndAuto);
    }
    if (HasDlgItem(IDC_MPC_GRPCOLMODE))
        GetDlgItem(IDC_MPC_GRPCOLPERPAGE)->setVisible(GetDlgItem<QComboBox>(IDC_MPC_GRPCOLMODE)->currentIndex() > 0);
}

void CMatchplanConfigPage::Show(const CMatchplanParam& param)
{
    // Held until all controls are set, UpdateDependent included, since setting them can raise the
    // same notifications as typing. It must be cleared at the end, or later edits would go
    // unreported.
    m_filling = true;
    m_shown = param;
    for (const IntField& f : intFields())
        if (HasDlgItem(f.id))
            SetDlgItemInt(f.id, param.*f.member);
    for (const IntField& f : checkFields())
        if (HasDlgItem(f.id))
            CheckDlgButton(f.id, param.*f.member ? 1 : 0);
    // A stored mode outside the list is shown as its nearest end, for example 7 as 3.
    if (HasDlgItem(IDC_MPC_GRPCOLMODE))
        GetDlgItem<QComboBox>(IDC_MPC_GRPCOLMODE)->setCurrentIndex(qBound(0, param.m_GrpColMode, 3));
    for (const FontField& f : fontFields()) {
        if (!HasDlgItem(f.face))
            continue;
        const P::Font& font = param.*f.member;
        // Set as text, so a face that is not among the listed ones is shown too.
        GetDlgItem<QComboBox>(f.face)->setEditText(font.face);
        SetDlgItemInt(f.height, font.height);
        // A weight outside the three, such as 500, leaves the list without a selection, which Take
        // reads as no change.
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (kMpWeights[i] == font.weight)
                index = i;
        GetDlgItem<QComboBox>(f.weight)->setCurrentIndex(index);
    }
    UpdateDependent();
    m_filling = false;
}

void CMatchplanConfigPage::Take(CMatchplanParam& param) const
{
    for (const IntField& f : intFields()) {
        if (!HasDlgItem(f.id))
            continue;
        // An empty or unreadable field leaves the member as it was.
        bool ok = false;
        const int value = GetDlgItemInt(f.id, &ok);
        if (ok)
            param.*f.member = value;
    }
    for (const IntField& f : checkFields())
        if (HasDlgItem(f.id))
            param.*f.member = IsDlgButtonChecked(f.id) ? 1 : 0;
    if (HasDlgItem(IDC_MPC_GRPCOLMODE))
        param.m_GrpColMode = qMax(0, GetDlgItem<QComboBox>(IDC_MPC_GRPCOLMODE)->currentIndex());
    for (const FontField& f : fontFields()) {
        if (!HasDlgItem(f.face))
            continue;
        P::Font& font = param.*f.member;
        font.face = GetDlgItem<QComboBox>(f.face)->currentText().trimmed();
        bool ok = false;
        const int height = GetDlgItemInt(f.height, &ok);
        // A height of 0 or less is not taken over; the font keeps its old one.
        if (ok && height > 0)
            font.height = height;
        // A stored weight the list does not offer stays as it was.
        const int index = GetDlgItem<QComboBox>(f.weight)->currentIndex();
        if (index >= 0 && index < 3)
            font.weight = kMpWeights[index];
    }
}

// Reports each change made by the user; those the page makes itself stop at m_filling.
void CMatchplanConfigPage::FieldChanged()
{
    if (m_filling)
        return;
    if (edited)
        edited();
}

bool CMatchplanConfigPage::CheckField(int id)
{
    // Ids without a number behind them, and calls while the page fills itself, have nothing to
    // check.
    const IntField* field = intFieldOf(id);
    if (!field || m_filling)
        return true;
    bool ok = false;
    const int value = GetDlgItemInt(id, &ok);
    const int before = m_shown.*field->member;
    // Checked against the other values in m_shown. Unreadable text is checked as 0, so where 0 is
    // refused an empty field brings the message as well.
    const QString message = zor::drawsheets::CheckLayoutValue(m_shown, field->member, ok ? value : 0);
    if (ok && message.isEmpty()) {
        m_shown.*field->member = value;
        return true;
    }
    // Putting the old number back is not an edit. With 40 accepted before, a refused 0 turns into
    // 40 again.
    m_filling = true;
    SetDlgItemInt(id, before);
    m_filling = false;
    if (message.isEmpty())
        return true;  // not a number: the old value is back
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The field gets the focus back with its text selected, so the next typing replaces it.
    if (QWidget* w = GetDlgItem(id)) {
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    }
    return false;
}

// Brings the other fields of the same member into line. Without this Take could end on an old
// copy: 50 typed in the first height field would be overwritten by 40 still standing in the
// second.
void CMatchplanConfigPage::SpreadField(int id)
{
    const IntField* field = intFieldOf(id);
    if (!field)
        return;
    const QString text = GetDlgItemText(id);
    // The edit was already reported by the field it was typed in; the copies stay silent.
    m_filling = true;
    for (const IntField& f : intFields())
        if (f.id != id && f.member == field->member && HasDlgItem(f.id) && GetDlgItemText(f.id) != text)
            SetDlgItemText(f.id, text);
    m_filling = false;
}

// Enter does not move the focus, so the check and the spreading normally done on leaving the field
// are done here before the owner's OK runs.
bool CMatchplanConfigPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* w = qobject_cast<QWidget*>(watched);
            for (const IntField& f : intFields()) {
                if (HasDlgItem(f.id) && GetDlgItem(f.id) == w) {
                    // A refused value stops the key here, and the dialog stays open.
                    if (!CheckField(f.id))
                        return true;
                    SpreadField(f.id);
                    break;
                }
            }
            if (enterPressed)
                enterPressed();
            // The key ends here; passed on, it could reach OnOK and call enterPressed a second
            // time.
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

// The base is not called, since closing is up to the owner and not to this child page. Enter from
// controls without the event filter can arrive this way.
void CMatchplanConfigPage::OnOK()
{
    if (enterPressed)
        enterPressed();
}

void CMatchplanConfigPage::OnCancel()
{
    if (escapePressed)
        escapePressed();
}
