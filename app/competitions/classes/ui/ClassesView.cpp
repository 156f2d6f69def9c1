/*
 * Shows the classes of a tournament as an editable list and carries out the commands on them. A
 * record becomes cell texts in InsertRecordItem; edited texts pass checkCell and StoreEditedText
 * and reach the record in WriteItemToRecord. Ticking a type of a stored class creates or deletes
 * its competition at once, before the row is stored, so a cancelled edit has to undo that through
 * Reconcile. A new class has no ID until it is stored, so OnSetDispInfo creates its competitions
 * afterwards. m_nEditRow tells the checks which row is meant, and m_lPendingHint collects what the
 * writes touched until ChangeHint hands it out.
 */
#include "competitions/classes/ui/ClassesView.h"
#include "kit/RecordRows.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"
#include "competitions/print/ui/ListPrint.h"
#include "competitions/AssistantCommands.h"

#include "competitions/classes/ClassCellRules.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/classes/ClassCommands.h"
#include "competitions/classes/ClassDeleter.h"
#include "competitions/classes/ClassGroupTable.h"
#include "competitions/view/CompCellRules.h"
#include "competitions/RuleSetChoice.h"

#include "kit/ListRecordWriter.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/MenuHelpers.h"

#include "dao/DaoTransaction.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/sets/SharedName.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/NotBuilt.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/ResourceScript.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/names/ClassNames.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>

using namespace classview;

namespace {
constexpr int kDocKindJuniorRace = 4;
// The list code of group 2 with sex 2: 2 / 2 + 12 = 13.
constexpr int kMixedYouthCode = 13;

using RowTexts = std::array<QString, ColumnCount>;

// Checkbox cells and their editors carry their state as the text "1" or "0".
bool isChecked(const QString& text)
{
    return text == QLatin1String("1");
}
}  // namespace

// The fields of the table each column shows and writes.
QStringList classesViewStoredFields(int column);

CClassesView::CClassesView(QWidget* parent)
    : CDocListView(listview::form::Classes, IDS_CLS_CAPTION, hint::sender::Classes, parent)
{
    SetStoredFields(&classesViewStoredFields);
    mapViewCommands();
    // Whether an edit is refused depends on the selected row, so it is worked out again whenever
    // an item changes.
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { updateRefuseEdit(); });
}

CClassesView::~CClassesView() = default;

// --- Set-up ---------------------------------------------------------------------------------

void CClassesView::OnInitialUpdate()
{
    CZorDoc* d = ReadDocKind();
    if (!d)
        return;
    zor::WaitCursor wait;
    m_columns.SetSection(m_bTeam ? QStringLiteral("ViewTeamClasses") : QStringLiteral("ViewClasses"));
    MakeOwnSet(m_set, d);
    m_comps = std::make_unique<CClassCompetitions>(*d, this);
    // Creating or deleting a mixed competition can write the Mixed flag of a class in another row;
    // the callback ticks that row without a refill.
    m_comps->onPartnerMixed = [this](long id, bool mixed) { tickPartnerRow(id, mixed); };
    CZorView::OnInitialUpdate();
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        if (const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_CLASSCOLS)) {
            auto* menu = new QMenu;
            // Own actions: the shared ones keep the main menu's texts
            // ("&Duplizieren"), the popups say "Klasse duplizieren".
            FillColumnMenu(router, menu, t->items, true);
            // The class column's popup: duplicate, merge and split one class at
            // a time; only a class of an individual tournament is split.
            if (QMenu* names = menu->actions().value(Name) ? menu->actions().value(Name)->menu() : nullptr)
                connect(names, &QMenu::aboutToShow, this, [this, names] {
                    // Counted each time the popup opens, as the selection may have changed since.
                    // The popup has its own actions, so the conditions repeat those mapped for
                    // merge and split in mapViewCommands and must be changed together with them.
                    const qsizetype count = SelectedRecordIDs().size();
                    for (QAction* a : names->actions()) {
                        const unsigned id = a->data().toUInt();
                        if (id == ID_EDIT_DUPLICATE || id == ID_CL_MERGE)
                            a->setEnabled(count == 1);
                        else if (id == ID_CL_SPLIT)
                            a->setEnabled(!m_bTeam && count == 1);
                    }
                });
            SetColumnMenu(menu);
        }
    }
    setWindowTitle(zor::LoadString(IDS_CLS_CAPTION));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    updateRefuseEdit();
}

void CClassesView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    if (!activate)
        return;
    // The main menu is shared with other views, so it is adapted again each time this one becomes
    // active.
    AdaptMenuToKind(m_bTeam, m_bMini);
    zor::kit::ApplyClubsCommand(GetDocument(), m_bMini);
}

void CClassesView::AdaptMenuToKind(bool team, bool)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    IMainFrameAccess* frame = IMainFrameAccess::Of(GetDocument());
    if (!router || !frame)
        return;
    // Team classes have no competition types and no stage.
    router->Action(ID_CL_STAGE)->setVisible(!team);
    const QString edit = zor::LoadString(IDS_CLS_MENU_EDIT).remove(u'&');
    const QString types = zor::LoadString(IDS_CLS_MENU_COMP_TYPE).remove(u'&');
    // A submenu has no command ID to ask the router for, so it is found by its text: first the
    // edit menu, then the types entry inside it. The mnemonic marks are taken out on both sides,
    // as they would spoil the comparison.
    for (QAction* a : frame->MainMenuBar()->actions())
        if (QMenu* menu = a->menu(); menu && a->text().remove(u'&') == edit)
            for (QAction* item : menu->actions())
                if (item->menu() && item->text().remove(u'&') == types)
                    item->setVisible(!team);
}

void CClassesView::DefineColumns(CColumnModel::Definition& d)
{
    // Fixed and locked columns are the ones ToggleColumn refuses to switch; the fixed ones are
    // also taken out of each hidden mask in ChangeHiddenColumns.
    const ClassMasks m = MasksFor(m_bTeam, m_bMini);
    d.columns = ColumnCount;
    d.all = m.all;
    d.fixed = m.fixed;
    d.defaultStandard = m.standard;
    d.defaultImportant = m.important;
    d.defaultOrder = DefaultOrder(m_bTeam);
    m_columns.SetLocked(m.locked);
}

QList<int> CClassesView::GetDefaultColumnWidths() const
{
    return DefaultWidths();
}

CZorView::ListColumn CClassesView::ColumnDefinition(int column) const
{
    ListColumn c;
    // A column without a default width gets 80.
    c.width = DefaultWidths().value(column, 80);
    c.format = column == Name || column == Group || column == Sex ? LVCFMT_LEFT : LVCFMT_CENTER;
    switch (column) {
    case Name:
        c.title = zor::LoadString(IDS_CLS_COL_NAME);
        c.edit = EDIT_TEXT;
        break;
    case Group:
        c.title = zor::LoadString(IDS_CLS_COL_GROUP);
        c.edit = EDIT_DROPDOWN;
        break;
    case Stage:
        c.title = zor::LoadString(IDS_CLS_COL_STAGE);
        c.edit = EDIT_TEXT;
        break;
    case Single:
        c.title = zor::LoadString(IDS_SINGLES);
        c.edit = EDIT_CHECKBOX;
        break;
    case Double:
        c.title = zor::LoadString(IDS_DOUBLES);
        c.edit = EDIT_CHECKBOX;
        break;
    case Mixed:
        c.title = zor::LoadString(IDS_MIXED);
        c.edit = EDIT_CHECKBOX;
        break;
    case Lower:
        c.title = zor::LoadString(IDS_CLS_COL_LOWER);
        c.edit = EDIT_TEXT;
        break;
    case Upper:
        c.title = zor::LoadString(IDS_CLS_COL_UPPER);
        c.edit = EDIT_TEXT;
        break;
    case TtrMin:
        c.title = zor::LoadString(IDS_CLS_COL_TTR_MIN);
        c.edit = EDIT_TEXT;
        break;
    case TtrMax:
        c.title = zor::LoadString(IDS_CLS_COL_TTR_MAX);
        c.edit = EDIT_TEXT;
        break;
    case Age:
        c.title = zor::LoadString(IDS_CLS_COL_AGE);
        c.edit = EDIT_DROPDOWN;
        break;
    case Sex:
        c.title = zor::LoadString(IDS_CLS_COL_SEX);
        // Read-only because the sex follows from the group: checkCell fills this editor when the
        // group changes.
        c.edit = EDIT_READONLY_TEXT;
        break;
    default: c.title = zor::LoadString(IDS_UNKNOWN); break;
    }
    // Widened where the title needs it: a default of 80 with a title of 90 pixels gives 106.
    c.width = qMax(c.width, m_listCtrl.fontMetrics().horizontalAdvance(c.title) + 16);
    return c;
}

QList<ColMask> CClassesView::ColumnLinks() const
{
    // Each linked column carries the bits of its whole set, so both dates, both TTR bounds and the
    // three types belong together. Team tournaments get no link for the types.
    QList<ColMask> links;
    const int dates = int(kDateBits), ttr = int(kTtrBits), types = int(kTypeBits);
    links << ColMask{Lower, 0, 0, dates, dates} << ColMask{Upper, 0, 0, dates, dates} << ColMask{TtrMin, 0, 0, ttr, ttr}
          << ColMask{TtrMax, 0, 0, ttr, ttr};
    if (!m_bTeam)
        links << ColMask{Single, 0, 0, types, types} << ColMask{Double, 0, 0, types, types}
              << ColMask{Mixed, 0, 0, types, types};
    return links;
}

// --- Rows ---------------------------------------------------------------------------------

int CClassesView::InsertRecordItem(int row, bool insert)
{
    CClassesSet& s = *m_set;
    auto isNull = [&](const void* member) { return s.IsFieldNull(member); };
    // A copy has no competitions yet, so while a row is being duplicated its type cells are shown
    // unticked, whatever the copied record says.
    const bool duplicating = Edit().IsDuplicating() && !insert;
    // -1 marks a sex that is not stored: the group text then assumes male, while the Sex cell
    // stays empty.
    const short sex = isNull(&s.m_Sex) ? short(-1) : s.m_Sex;
    // The optionals keep a bound that is not stored apart from a stored 0. Both go to each of the
    // two cell functions, as the text of one bound may depend on the other.
    std::optional<int> ttrMin, ttrMax;
    if (!isNull(&s.m_TTRMin))
        ttrMin = s.m_TTRMin;
    if (!isNull(&s.m_TTRMax))
        ttrMax = s.m_TTRMax;

    RowTexts cells;
    cells[Name] = s.m_Name;
    // With neither group nor sex stored this is list code 0, the first row of the group table.
    cells[Group] = GroupText(ListCodeOf(isNull(&s.m_GroupCode) ? short(0) : s.m_GroupCode, sex < 0 ? short(1) : sex));
    cells[Stage] = isNull(&s.m_Stage) ? QString() : QString::number(s.m_Stage);
    cells[Single] = !duplicating && s.m_SingleCompetition ? QStringLiteral("1") : QStringLiteral("0");
    cells[Double] = !duplicating && s.m_DoubleCompetition ? QStringLiteral("1") : QStringLiteral("0");
    cells[Mixed] = !duplicating && s.m_MixedCompetition ? QStringLiteral("1") : QStringLiteral("0");
    cells[Lower] = isNull(&s.m_LowerDate) ? QString() : s.m_LowerDate.Format(QStringLiteral("%d.%m.%Y"));
    cells[Upper] = isNull(&s.m_UpperDate) ? QString() : s.m_UpperDate.Format(QStringLiteral("%d.%m.%Y"));
    cells[TtrMin] = TtrMinCell(ttrMin, ttrMax);
    cells[TtrMax] = TtrMaxCell(ttrMin, ttrMax);
    cells[Age] = isNull(&s.m_Age) ? QString() : QString::number(s.m_Age);
    cells[Sex] = sex < 0 ? QString() : compview::SexText(int(sex), COMP_TYPE_SINGLES);

    return WriteRowCells(row, insert, s.m_ID, cells.data(), ColumnCount);
}

QStringList classesViewStoredFields(int column)
{
    switch (column) {
    case Name: return {QStringLiteral("Name")};
    // Choosing a group also writes the sex, so Sex is named here as well as under its own column.
    case Group: return {QStringLiteral("GroupCode"), QStringLiteral("Sex")};
    case Stage: return {QStringLiteral("Stage")};
    case Single: return {QStringLiteral("SingleCompetition")};
    case Double: return {QStringLiteral("DoubleCompetition")};
    case Mixed: return {QStringLiteral("MixedCompetition")};
    case Lower: return {QStringLiteral("LowerDate")};
    case Upper: return {QStringLiteral("UpperDate")};
    case TtrMin: return {QStringLiteral("TTRMin")};
    case TtrMax: return {QStringLiteral("TTRMax")};
    case Age: return {QStringLiteral("Age")};
    case Sex: return {QStringLiteral("Sex")};
    default: return {};
    }
}

void CClassesView::WriteItemToRecord(int row)
{
    CZorDoc* d = doc();
    CClassesSet& s = *m_set;
    const bool adding = s.GetEditMode() == dbEditAdd;
    auto cell = [&](int c) { return m_listCtrl.GetItemText(row, m_columns.VisiblePos(c)).trimmed(); };
    // Empty text and text that is no number both become null, so that "no value" is never stored
    // as 0. setDate does the same with a date it cannot parse.
    auto setShort = [&](short& member, const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (text.isEmpty() || !ok)
            s.SetNull(member);
        else
            s.SetValue(member, short(v));
    };
    auto setDate = [&](COleDateTime& member, const QString& text) {
        if (const std::optional<double> v = ParseDateCell(text))
            s.SetValue(member, COleDateTime(*v));
        else
            s.SetNull(member);
    };
    s.SetValue(s.m_Name, cell(Name));
    if (m_columns.IsShown(Group)) {
        short group = 0, sex = 1;
        // A text the list does not know leaves group and sex as they were in the record.
        if (GroupOfListCode(ListCodeOfText(cell(Group), !m_bTeam), group, sex)) {
            s.SetValue(s.m_GroupCode, group);
            s.SetValue(s.m_Sex, sex);
        }
    }
    if (m_columns.IsShown(Stage)) {
        QString stage = cell(Stage);
        NormalizeStage(stage);
        setShort(s.m_Stage, stage);
    }
    const int flagColumns[3] = {Single, Double, Mixed};
    int* flags[3] = {&s.m_SingleCompetition, &s.m_DoubleCompetition, &s.m_MixedCompetition};
    // A hidden type column leaves the flag of an existing class alone; a new record gets 0, so
    // that it never starts with a type nobody ticked.
    for (int t = 0; t < 3; ++t) {
        if (m_columns.IsShown(flagColumns[t]))
            s.SetValue(*flags[t], isChecked(cell(flagColumns[t])) ? 1 : 0);
        else if (adding)
            s.SetValue(*flags[t], 0);
    }
    // Testing Lower is enough for both dates, because ChangeHiddenColumns hides and shows them
    // together; the same holds for TtrMin and TtrMax below.
    if (m_columns.IsShown(Lower)) {
        setDate(s.m_LowerDate, cell(Lower));
        setDate(s.m_UpperDate, cell(Upper));
    }
    if (m_columns.IsShown(TtrMin)) {
        setShort(s.m_TTRMin, cell(TtrMin));
        const QString max = cell(TtrMax);
        // "max" in the upper cell, in upper or lower case, stands for no upper bound and is stored
        // as null.
        setShort(s.m_TTRMax, max.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? QString() : max);
    }
    if (m_columns.IsShown(Age))
        setShort(s.m_Age, cell(Age));

    // An ordinary edit ends here: what its hidden columns hold stays untouched in the record.
    if (!Edit().IsDuplicating() || !d)
        return;
    // A duplicate takes what its columns do not show from the class it copies.
    CClassesSet source(d, d->GetDatabase());
    source.m_strFilter = QStringLiteral("ID = %1").arg(Edit().DuplicateID());
    source.Open();
    if (source.IsEOF())
        return;
    if (!m_columns.IsShown(Group)) {
        s.SetValue(s.m_GroupCode, source.m_GroupCode);
        s.SetValue(s.m_Sex, source.m_Sex);
    }
    int age = 0;
    // Stage and age come from the new name, not from the copied class, so a copy renamed to
    // another age takes the values of its new name. The group code has to be in the record by now,
    // which is why the group is copied first.
    const int stage = CClassGroups::GetStage(cell(Name), s.m_GroupCode, &age);
    if (!m_columns.IsShown(Stage))
        s.SetValue(s.m_Stage, short(stage));
    if (!m_columns.IsShown(Lower)) {
        // Null is carried over as null, not as the value that stands in the empty field.
        source.IsFieldNull(&source.m_LowerDate) ? s.SetNull(s.m_LowerDate)
                                                : s.SetValue(s.m_LowerDate, source.m_LowerDate);
        source.IsFieldNull(&source.m_UpperDate) ? s.SetNull(s.m_UpperDate)
                                                : s.SetValue(s.m_UpperDate, source.m_UpperDate);
    }
    if (!m_columns.IsShown(TtrMin)) {
        source.IsFieldNull(&source.m_TTRMin) ? s.SetNull(s.m_TTRMin) : s.SetValue(s.m_TTRMin, source.m_TTRMin);
        source.IsFieldNull(&source.m_TTRMax) ? s.SetNull(s.m_TTRMax) : s.SetValue(s.m_TTRMax, source.m_TTRMax);
    }
    if (!m_columns.IsShown(Age)) {
        // An age of 0 means that the name gave none, and is stored as null.
        if (age > 0)
            s.SetValue(s.m_Age, short(age));
        else
            s.SetNull(s.m_Age);
    }
}

ClassValues CClassesView::storedValues(long id) const
{
    ClassValues v;
    // The ID is set before anything can fail: for a class that no longer exists the result has its
    // ID, an empty name and the defaults.
    v.id = id;
    CZorDoc* d = doc();
    if (!d || id <= 0)
        return v;
    CClassesSet s(d, d->GetDatabase());
    s.m_strFilter = QStringLiteral("ID = %1").arg(id);
    s.Open();
    if (s.IsEOF())
        return v;
    v.name = s.m_Name;
    // Missing values get the defaults of ClassValues: group 0, sex 1, and 0 for no stage or no
    // age.
    v.group = s.IsFieldNull(&s.m_GroupCode) ? short(0) : s.m_GroupCode;
    v.sex = s.IsFieldNull(&s.m_Sex) ? short(1) : s.m_Sex;
    v.stage = s.IsFieldNull(&s.m_Stage) ? short(0) : s.m_Stage;
    v.age = s.IsFieldNull(&s.m_Age) ? short(0) : s.m_Age;
    v.lowerDate = s.IsFieldNull(&s.m_LowerDate) ? QString() : s.m_LowerDate.Format(QStringLiteral("%d.%m.%Y"));
    v.upperDate = s.IsFieldNull(&s.m_UpperDate) ? QString() : s.m_UpperDate.Format(QStringLiteral("%d.%m.%Y"));
    v.ttrMin = s.IsFieldNull(&s.m_TTRMin) ? QString() : QString::number(s.m_TTRMin);
    v.ttrMax = s.IsFieldNull(&s.m_TTRMax) ? QString() : QString::number(s.m_TTRMax);
    v.flags[0] = s.m_SingleCompetition != 0;
    v.flags[1] = s.m_DoubleCompetition != 0;
    v.flags[2] = s.m_MixedCompetition != 0;
    v.mixedFlag = v.flags[2];
    return v;
}

QString CClassesView::editorText(int column) const
{
    // Empty text is also the answer when no edit is open or the column is hidden. A caller that
    // must tell these from an emptied cell has to ask IsShown itself, as currentValues does.
    if (!m_listCtrl.IsEditing() || !m_columns.IsShown(column))
        return QString();
    const CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column));
    return e ? e->GetText().trimmed() : QString();
}

void CClassesView::setEditorText(int column, const QString& text)
{
    if (!m_listCtrl.IsEditing() || !m_columns.IsShown(column))
        return;
    if (CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)))
        e->SetText(text);
}

ClassValues CClassesView::currentValues(int row) const
{
    // The record comes first, so hidden columns keep their stored values; the open editors then
    // replace what they show, but only if the edit is on this very row. Row -1 and the append row
    // give ID 0 and with it the defaults.
    ClassValues v = storedValues(row >= 0 ? long(m_listCtrl.GetItemData(row)) : 0);
    if (!m_listCtrl.IsEditing() || m_listCtrl.GetEditItem() != row)
        return v;
    auto shown = [&](int c) { return m_columns.IsShown(c); };
    if (shown(Name))
        v.name = editorText(Name);
    if (shown(Group)) {
        const int code = ListCodeOfText(editorText(Group), !m_bTeam);
        // While the text matches no group, the stored group and sex stay in force.
        if (code >= 0) {
            v.group = short(GroupCodeOfListCode(code));
            v.sex = short(SexOfListCode(code));
        }
    }
    // An emptied cell gives 0, which stands for no stage here and for no age below.
    if (shown(Stage))
        v.stage = short(editorText(Stage).toInt());
    if (shown(Age))
        v.age = short(editorText(Age).toInt());
    if (shown(TtrMin)) {
        v.ttrMin = editorText(TtrMin);
        v.ttrMax = editorText(TtrMax);
    }
    if (shown(Lower)) {
        v.lowerDate = editorText(Lower);
        v.upperDate = editorText(Upper);
    }
    return v;
}

QStringList CClassesView::otherNames(int row) const
{
    QStringList names;
    const int pos = m_columns.VisiblePos(Name);
    // The append row carries item data 0 and is left out, as is the row being checked. The names
    // are those on the screen; AfterRecordWritten compares with the stored ones.
    for (int r = 0; r < m_listCtrl.GetItemCount(); ++r)
        if (r != row && m_listCtrl.GetItemData(r) != 0)
            names << m_listCtrl.GetItemText(r, pos);
    return names;
}

bool CClassesView::startedClass(int row) const
{
    CZorDoc* d = doc();
    // The append row and a row not found count as not started.
    const long id = row >= 0 ? long(m_listCtrl.GetItemData(row)) : 0;
    if (!d || id <= 0)
        return false;
    if (m_bTeam)
        return d->GetClassCompetitionStatus(id, COMP_TYPE_TEAM) != COMP_STATUS_NOT_STARTED;
    // One started competition of the three is enough. The loop needs the type constants from
    // singles to mixed to follow each other without a gap.
    for (int type = COMP_TYPE_SINGLES; type <= COMP_TYPE_MIXED; ++type)
        if (d->GetClassCompetitionStatus(id, type) != COMP_STATUS_NOT_STARTED)
            return true;
    return false;
}

// --- Editing ---------------------------------------------------------------------------

namespace {
// The texts of a row's cells in display order into columns, and back.
RowTexts textsOfPieces(const CColumnModel& columns, const QStringList& pieces)
{
    RowTexts cells;
    // The entry at place i is the visible position displayed there. With the order 1, 0, 2 the
    // first piece belongs to visible position 1 and the second to position 0. An empty order means
    // the columns stand in their natural sequence.
    QList<int> order = columns.ListColumnOrder();
    if (order.isEmpty())
        for (int i = 0; i < columns.ShownCount(); ++i)
            order << i;
    for (int i = 0; i < pieces.size() && i < order.size(); ++i) {
        const int column = columns.ColumnFromVisiblePos(order[i]);
        if (column >= 0)
            cells[size_t(column)] = pieces[i];
    }
    return cells;
}
}  // namespace

bool CClassesView::checkCell(int column, QString& text, int row, bool committing)
{
    // All open editors are collected, because a date or TTR bound is checked against its
    // counterpart in the same row, which may have been changed in this edit too.
    RowTexts cells;
    for (int c = 0; c < ColumnCount; ++c)
        cells[size_t(c)] = editorText(c);
    Refusal refusal;
    const QString oldText =
        row >= 0 && m_columns.IsShown(column) ? m_listCtrl.GetItemText(row, m_columns.VisiblePos(column)) : QString();
    // Once a competition of the class has started, its group, stage and age are locked. Only a
    // real change is refused, so leaving the cell unchanged raises no message. The old text goes
    // back through the reference, so OnCellCheck can put it into the editor again.
    if ((column == Group || column == Stage || column == Age) && text.trimmed() != oldText.trimmed() &&
        startedClass(row)) {
        AfxMessageBox(zor::FormatString(IDS_CLS_STARTED, editorText(Name)), MB_OK | MB_ICONEXCLAMATION);
        text = oldText;
        return false;
    }
    switch (column) {
    case Name:
        // While the user moves between cells the name may still be empty; it is checked in that
        // state only when the row is committed.
        if (!committing || !text.trimmed().isEmpty())
            refusal = CheckClassName(text.trimmed(), otherNames(row));
        break;
    case Group:
        refusal = CheckGroupText(text.trimmed(), !m_bTeam);
        if (!refusal) {
            // The Sex cell cannot be edited, so it is brought into line with the accepted group
            // here.
            const int code = ListCodeOfText(text.trimmed(), !m_bTeam);
            setEditorText(Sex, compview::SexText(SexOfListCode(code), COMP_TYPE_SINGLES));
        }
        break;
    case Stage: refusal = NormalizeStage(text); break;
    case Lower: refusal = CheckLowerDate(text, cells[Upper]); break;
    case Upper: refusal = CheckUpperDate(text, cells[Lower]); break;
    case TtrMin: refusal = CheckTtrMin(text, cells[TtrMax]); break;
    case TtrMax: refusal = CheckTtrMax(text, cells[TtrMin]); break;
    case Age: {
        // Taken from the open editor where the group is shown, so the age is checked against a
        // group just chosen and not the stored one.
        int group = currentValues(row).group;
        refusal = CheckAge(text, group);
        break;
    }
    default: break;
    }
    if (refusal) {
        // A null second argument, as opposed to an empty one, means that the message has a single
        // placeholder.
        const QString message = refusal.arg2.isNull() ? zor::FormatString(refusal.message, refusal.arg)
                                                      : zor::FormatString(refusal.message, refusal.arg, refusal.arg2);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

int CClassesView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    CZorDoc* d = doc();
    // A cell editor's ID is the base ID plus its visible position, not the column number.
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    if (!d || column < 0 || !m_listCtrl.IsEditing())
        return 0;
    const int row = m_listCtrl.GetEditItem();
    if (column == Single || column == Double || column == Mixed) {
        const long id = long(m_listCtrl.GetItemData(row));
        if (id <= 0 || !m_comps)
            return 0;  // a new class gets its competitions once it is stored
        // The run is left open on purpose: its snapshots are needed until the row is stored or
        // cancelled, and OnEndLabelEdit or OnCancelLabelEdit ends it.
        m_comps->BeginRun(1);
        // Gives 0, 1 or 2 only as long as the columns Single, Double and Mixed stand side by side
        // in the order of the types.
        const int type = column - Single;
        const ClassValues values = currentValues(row);
        zor::kit::CBasisRun run;
        const bool ok =
            isChecked(editorText(column)) ? m_comps->Create(values, type, run) : m_comps->Remove(values, type, run);
        return ok ? 0 : -1;
    }
    QString text = editorText(column);
    const bool ok = checkCell(column, text, row, false);
    // Written back after a refusal too: the check may have brought the text into its normal form
    // or restored the old one.
    if (text != editorText(column))
        setEditorText(column, text);
    return ok ? 0 : -1;
}

bool CClassesView::StoreEditedText(const QString& text, QString& result)
{
    const QStringList pieces = text.split(QLatin1Char('\t'));
    // The pieces arrive in display order and are sorted into columns here, so that the checks can
    // go by column.
    RowTexts cells = textsOfPieces(m_columns, pieces);
    const int row = m_nEditRow;
    if (cells[Name].trimmed().isEmpty()) {
        // An empty name (the append row left empty) stores nothing.
        result = QString();
        // True only for the append row, which may be left empty. For a stored class false comes
        // back, so its name cannot be emptied.
        return row >= 0 && long(m_listCtrl.GetItemData(row)) == 0;
    }
    // The type columns were dealt with when they were ticked, and Sex follows the group. checkCell
    // shows its own message, so the first refused cell ends the loop and the user sees one
    // message, not several.
    for (int c = 0; c < ColumnCount; ++c) {
        if (!m_columns.IsShown(c) || c == Single || c == Double || c == Mixed || c == Sex)
            continue;
        QString piece = cells[size_t(c)].trimmed();
        if (!checkCell(c, piece, row, true))
            return false;
        cells[size_t(c)] = piece;
    }
    QList<int> order = m_columns.ListColumnOrder();
    if (order.isEmpty())
        for (int i = 0; i < m_columns.ShownCount(); ++i)
            order << i;
    // Put together again in the order the pieces came in, now with the texts as the checks left
    // them.
    QStringList out;
    for (int i = 0; i < pieces.size() && i < order.size(); ++i)
        out << cells[size_t(m_columns.ColumnFromVisiblePos(order[i]))];
    result = out.join(QLatin1Char('\t'));
    return true;
}

void CClassesView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    m_nEditRow = row;
    m_lEditID = long(itemData);
}

int CClassesView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    // StoreEditedText reads m_nEditRow, so it has to be right before the base class ends the edit.
    m_nEditRow = row;
    const int answer = CZorView::OnEndLabelEdit(list, row, itemData, text);
    // Stored: what the edit created or deleted stays; the snapshots go.
    if (answer == 0 && m_comps && !m_bTeam)
        m_comps->EndRun();
    return answer;
}

void CClassesView::OnCancelLabelEdit(CRepListCtrl* list, int row, quintptr itemData)
{
    const long id = long(itemData);
    // A row that was never stored has no ID, and its ticks created nothing, so there is nothing to
    // put back. For a stored class the record still holds the flags from before the edit, and
    // these are what Reconcile goes by. EndRun comes after it, since it empties the snapshots.
    if (m_comps && !m_bTeam && id > 0) {
        // Back to the flags as they are stored.
        m_comps->Reconcile(storedValues(id));
        m_comps->EndRun();
    }
    CZorView::OnCancelLabelEdit(list, row, itemData);
    m_nEditRow = -1;
    m_lEditID = 0;
}

void CClassesView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    CZorDoc* d = doc();
    // Item data 0 marks the append row. This and the ticks are noted before the base class stores
    // the row, because afterwards the row carries its new ID and may show other contents.
    const bool wasNew = itemData == 0;
    bool flags[3] = {false, false, false};
    if (wasNew && !m_bTeam)
        for (int t = 0; t < 3; ++t)
            flags[t] = m_columns.IsShown(Single + t) &&
                       isChecked(m_listCtrl.GetItemText(row, m_columns.VisiblePos(Single + t)));
    CZorView::OnSetDispInfo(list, row, itemData, text);
    const long newId = row < m_listCtrl.GetItemCount() ? long(m_listCtrl.GetItemData(row)) : 0;
    // The competitions are created only for a row that really was stored; a refused store or a row
    // without a new ID leaves nothing to attach them to.
    if (wasNew && Edit().LastStore() == CListRecordWriter::Result::Stored && newId > 0 && d && m_comps) {
        const ClassValues values = storedValues(newId);
        zor::kit::CBasisRun run;
        if (m_bTeam) {
            m_comps->CreateTeamCompetition(values, run);
        } else {
            m_comps->BeginRun(1);
            // The record was already stored with the ticked flags. If a competition does not come
            // about, tick and flag are therefore taken back, or the class would claim a
            // competition it does not have. Passing the same run object to each type lets a moved
            // basis be told only once.
            for (int t = 0; t < 3; ++t)
                if (flags[t] && !m_comps->Create(values, t, run)) {
                    tickTypeCell(newId, t, false);
                    writeTypeFlag(newId, t, false);
                }
            m_comps->EndRun();
        }
        RefillList(true);
    }
    m_nEditRow = -1;
    m_lEditID = 0;
    updateRefuseEdit();
}

void CClassesView::AfterRecordWritten(long id, bool added)
{
    // Inside the store's transaction: a name another class took meanwhile is refused (the cell's check
    // saw the list only), and the class's competitions follow the change.
    CZorDoc* d = doc();
    if (!d)
        return;
    // An edit that left the name alone is not compared, so it cannot be refused because of the
    // name.
    if (added || (Edit().ChangedColumns() & Bit(Name))) {
        const QString shared = zor::SharedName(*d->GetDatabase(), QStringLiteral("Classes"), id);
        if (!shared.isEmpty())
            throw CListRecordWriter::Refusal{zor::FormatString(IDS_CLS_NAME_EXISTS, shared)};
    }
    // A class just added has no competitions to bring up to date; they are created later, in
    // OnSetDispInfo.
    if (added)
        return;
    if (CClassCompetitions::UpdateCompetitionsOfClass(*d, id, Edit().ChangedColumns()) > 0)
        m_lPendingHint |= hint::Competitions;
}

void CClassesView::OnRecordUpdated(long)
{}

long CClassesView::ChangeHint()
{
    // Handing out the pending words also empties them, so a second call without a new write gives
    // only the Classes hint.
    const long h = hint::Classes | m_lPendingHint;
    m_lPendingHint = 0;
    return h;
}

void CClassesView::OnEditRefused(CRepListCtrl*, int, quintptr)
{
    if (m_refusalShown)
        return;
    AfxMessageBox(m_bTeam ? IDS_CLS_NEED_COLUMNS_TEAM : IDS_CLS_NEED_COLUMNS, MB_OK | MB_ICONINFORMATION);
    // The copies of this key still on their way arrive before the next turn
    // of the event loop; the next key press is told again.
    m_refusalShown = true;
    QMetaObject::invokeMethod(
        this, [this] { m_refusalShown = false; }, Qt::QueuedConnection);
}

void CClassesView::updateRefuseEdit()
{
    // A new class needs its group and age (and stage in individual tournaments).
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    // Only the append row is affected: a stored class can be edited with these columns hidden,
    // because its record keeps what they hold.
    const bool appendRow = row >= 0 && m_listCtrl.GetItemData(row) == 0;
    const bool missing =
        !m_columns.IsShown(Group) || !m_columns.IsShown(Age) || (!m_bTeam && !m_columns.IsShown(Stage));
    m_listCtrl.SetRefuseEdit(appendRow && missing);
}

void CClassesView::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    if (column == Group) {
        // The box offers the same rows that ListCodeOfText searches, so each choice can be turned
        // back into a list code.
        for (const GroupRow& r : GroupRows(!m_bTeam))
            box->addItem(zor::LoadString(r.textId));
    } else if (column == Age) {
        // The ages follow the group chosen in the open editor. Without an edit, row -1 leads to
        // group 0, for which AgeSteps has nothing, so the box stays empty.
        const int row = m_listCtrl.IsEditing() ? m_listCtrl.GetEditItem() : -1;
        box->addItems(AgeSteps(currentValues(row).group));
    }
}

void CClassesView::tickPartnerRow(long classId, bool mixed)
{
    tickTypeCell(classId, COMP_TYPE_MIXED, mixed);
}

void CClassesView::tickTypeCell(long classId, int type, bool on)
{
    const int row = m_listCtrl.FindItemID(classId);
    // Relies on the type columns being adjacent, as OnCellCheck does.
    const int column = Single + type;
    if (row < 0 || !m_columns.IsShown(column))
        return;
    // In the row being edited the tick goes into the editor, because that row's texts are taken
    // from the editors when it is stored.
    if (m_listCtrl.IsEditing() && m_listCtrl.GetEditItem() == row) {
        setEditorText(column, on ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    m_listCtrl.SetItemChecked(row, m_columns.VisiblePos(column), on);
}

// --- Deleting -----------------------------------------------------------------------------

int CClassesView::QueryDeleteRecord(int row, long id)
{
    CZorDoc* d = doc();
    if (!d || id <= 0)
        return listview::KeepRow;
    int selected = 0;
    // The append row is not counted, so the Cancel button appears only when at least two stored
    // classes are selected.
    for (int r = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = m_listCtrl.GetNextItem(r, LVNI_SELECTED))
        if (m_listCtrl.GetItemData(r) != 0)
            ++selected;
    return CClassDeleter(*d, m_bTeam).Query(id, m_listCtrl.GetItemText(row, m_columns.VisiblePos(Name)), selected > 1);
}

QString CClassesView::DeleteBasis(long id)
{
    CZorDoc* d = doc();
    // The class as the question named it, and what goes with it.
    return d && id > 0 ? zor::rows::RecordBasis(d->GetDatabase(), QStringLiteral("Classes"), id) + u'\n' +
                             CClassDeleter(*d, m_bTeam).Basis(id)
                       : QString();
}

void CClassesView::DeleteRecordData(long id)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // One deleter does the work and reports the hints, as it collects them in itself. The
    // dependants go before the class, while its ID still leads to them.
    CClassDeleter deleter(*d, m_bTeam);
    deleter.DeleteDependants(id);
    m_lPendingHint |= deleter.Hints();
    // Deletes the record m_pSet stands on, so the caller must have placed it on the class with
    // this ID.
    m_pSet->Delete();
}

// --- Hints and columns ----------------------------------------------------------------------

void CClassesView::OnUpdateHint(long hint, CObject*)
{
    if (hint & (hint::Classes | hint::sender::Classes))
        RequestRefill();
}

void CClassesView::ChangeHiddenColumns(unsigned hidden)
{
    // Fixed columns are taken out first; then one hidden bit draws in its whole set. Hiding Lower
    // alone hides Upper as well, which WriteItemToRecord counts on when it tests only one of them.
    hidden &= ~m_columns.Fixed();
    // The dates, the TTR bounds and the types go together.
    for (unsigned group : {kDateBits, kTtrBits, kTypeBits})
        if (hidden & group)
            hidden |= group;
    CZorView::ChangeHiddenColumns(hidden);
    // Group, age or stage may just have been hidden or shown, which decides whether the append row
    // can be edited.
    updateRefuseEdit();
}

void CClassesView::ToggleColumn(int column)
{
    const unsigned bits = GroupBits(column);
    // An open edit is stored first, because its texts are matched to the columns as they are shown
    // now. One fixed or locked column in the set stops the whole switch.
    if (!CommitEdit() || (m_columns.Fixed() & bits) || (m_columns.Locked() & bits))
        return;
    // One visible column of the set is enough to count as shown, so the command then hides all of
    // them; it shows them only when none was visible.
    const bool shown = (m_columns.Shown() & bits) != 0;
    ChangeHiddenColumns(shown ? m_columns.Hidden() | bits : m_columns.Hidden() & ~bits);
}

// --- Commands --------------------------------------------------------------------------------

void CClassesView::mapViewCommands()
{
    struct Toggle
    {
        unsigned show, hide;
        int column;
    };
    const Toggle toggles[] = {{ID_CL_GROUP, ID_CL_GROUP_HIDE, Group}, {ID_CL_STAGE, ID_CL_STAGE_HIDE, Stage},
                              {ID_CL_AGE, ID_CL_AGE_HIDE, Age},       {ID_CL_SEX, ID_CL_SEX_HIDE, Sex},
                              {ID_CL_DATES, ID_CL_DATES_HIDE, Lower}, {ID_CL_TTR, ID_CL_TTR_HIDE, TtrMin}};
    for (const Toggle& t : toggles) {
        // The handlers outlive this function and its table, so they capture a copy of the column
        // and not the table entry. Show and hide both call ToggleColumn: the direction comes from
        // the current state, not from the command.
        const int column = t.column;
        MapCommand(t.show, [this, column] { ToggleColumn(column); });
        MapCommand(t.hide, [this, column] { ToggleColumn(column); });
        MapUpdate(t.show, [this, column](CCmdUI* ui) {
            const unsigned bits = GroupBits(column);
            ui->Enable(!(m_columns.Locked() & bits));
            ui->SetCheck((m_columns.Shown() & bits) == bits);
        });
    }
    auto selected = [this] { return !SelectedRecordIDs().isEmpty(); };
    for (int type = 0; type < 3; ++type) {
        // The command IDs for singles, doubles and mixed must follow each other in the order of
        // the types, both for setting and for clearing.
        MapCommand(ID_CL_SINGLES_SET + unsigned(type), [this, type] { OnSetType(type, true); });
        MapCommand(ID_CL_SINGLES_CLEAR + unsigned(type), [this, type] { OnSetType(type, false); });
        MapUpdate(ID_CL_SINGLES_SET + unsigned(type),
                  [this, selected](CCmdUI* ui) { ui->Enable(!m_bTeam && selected()); });
        MapUpdate(ID_CL_SINGLES_CLEAR + unsigned(type),
                  [this, selected](CCmdUI* ui) { ui->Enable(!m_bTeam && selected()); });
    }
    // Needs a selected class and each column of the set visible; a partly shown set does not
    // enable the command.
    auto selectedWith = [this, selected](unsigned bits) { return selected() && (m_columns.Shown() & bits) == bits; };
    MapCommand(ID_CL_DATES_UPDATE, [this] { OnUpdateDates(); });
    MapCommand(ID_CL_DATES_CLEAR, [this] { OnClearDates(); });
    MapCommand(ID_CL_TTR_SET, [this] { OnSetTtrRanges(); });
    MapCommand(ID_CL_TTR_CLEAR, [this] { OnClearTtrRanges(); });
    for (unsigned id : {ID_CL_DATES_UPDATE, ID_CL_DATES_CLEAR})
        MapUpdate(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(kDateBits)); });
    for (unsigned id : {ID_CL_TTR_SET, ID_CL_TTR_CLEAR})
        MapUpdate(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(kTtrBits)); });
    for (unsigned id : {ID_CL_INSERT_AGE_CLASS, ID_CL_ADD_POWER_CLASS, ID_CL_REMOVE_POWER_CLASS}) {
        // The three name commands share one handler, which tells them apart by the captured ID.
        MapCommand(id, [this, id] { OnNameEdit(id); });
        MapUpdate(id, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    }
    MapCommand(ID_CL_MERGE, [this] { OnMergeOrSplit(false); });
    MapCommand(ID_CL_SPLIT, [this] { OnMergeOrSplit(true); });
    MapUpdate(ID_CL_MERGE, [this](CCmdUI* ui) { ui->Enable(SelectedRecordIDs().size() == 1); });
    // A class of an individual tournament is split one at a time.
    MapUpdate(ID_CL_SPLIT, [this](CCmdUI* ui) { ui->Enable(!m_bTeam && SelectedRecordIDs().size() == 1); });
    // "Druckereinrichtung" sets up the list's one print function.
    SetPrintFunctions({ID_CL_PRINT});
    MapCommand(ID_CL_PRINT, [this] { OnPrint(false); });
    MapCommand(ID_CL_PREVIEW, [this] { OnPrint(true); });
    // More than one item is asked for because the append row is an item too.
    for (unsigned id : {ID_CL_PRINT, ID_CL_PREVIEW})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetItemCount() > 1); });
    MapCommand(ID_VIEW_REFRESH, [this] {
        if (CommitEdit())
            RefillList(true);
    });
}

void CClassesView::OnSetType(int type, bool set)
{
    CZorDoc* d = doc();
    if (!d || !m_comps || m_bTeam || !CommitEdit())
        return;
    // Read after CommitEdit, so a class stored just now can take part with its ID.
    const QList<long> ids = SelectedRecordIDs();
    m_comps->BeginRun(int(ids.size()));
    bool changed = false;
    zor::kit::CBasisRun run;
    // Each class is finished before the next begins: first its competition, then the tick and the
    // stored flag. When the loop stops early, the classes already done keep their change and are
    // still published.
    for (long id : ids) {
        const ClassValues values = storedValues(id);
        const bool ok = set ? m_comps->Create(values, type, run) : m_comps->Remove(values, type, run);
        // Create also succeeds when the competition was there already, so a flag that had fallen
        // out of step is put right as well.
        if (ok) {
            tickTypeCell(id, type, set);
            writeTypeFlag(id, type, set);
            changed = true;
        }
        // A moved basis ends the run there (told once).
        if (m_comps->Cancelled() || run.Moved())
            break;
    }
    m_comps->EndRun();
    if (changed)
        PublishChange();
}

void CClassesView::writeTypeFlag(long id, int type, bool on)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CDaoTransaction::RunWithRetries(d->GetDatabase(), [&](CDaoTransaction&) {
        // The set is opened inside the transaction body, so a repeated attempt reads the record
        // afresh. A class deleted in the meantime is passed over.
        CClassesSet s(d, d->GetDatabase());
        s.m_strFilter = QStringLiteral("ID = %1").arg(id);
        s.Open();
        if (s.IsEOF())
            return;
        s.Edit();
        int& flag = type == COMP_TYPE_SINGLES
                        ? s.m_SingleCompetition
                        : (type == COMP_TYPE_DOUBLES ? s.m_DoubleCompetition : s.m_MixedCompetition);
        s.SetValue(flag, on ? 1 : 0);
        s.Update();
    });
}

void CClassesView::OnUpdateDates()
{
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    CClassCommands(*d).UpdateDates(SelectedRecordIDs());
    RefillList(true);
}

void CClassesView::OnClearDates()
{
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    CClassCommands(*d).ClearDates(SelectedRecordIDs());
    RefillList(true);
}

void CClassesView::OnSetTtrRanges()
{
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    // Asked once for all selected classes; anything but OK leaves their ranges as they are. The
    // choice is not handed on here, because the dialog stores it as a setting.
    if (zor::AskDefaultRuleSet() != IDOK)
        return;
    CClassCommands(*d).SetTtrRanges(SelectedRecordIDs());
    RefillList(true);
}

void CClassesView::OnClearTtrRanges()
{
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    CClassCommands(*d).ClearTtrRanges(SelectedRecordIDs());
    RefillList(true);
}

void CClassesView::OnNameEdit(unsigned command)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // Builds the new name from the values alone and writes nothing, so the open edit and the loop
    // over the selection share the same rules.
    auto newName = [&](const ClassValues& v, bool editing, bool stored) {
        const QString cut = CutPowerPart(v.name);
        if (command == ID_CL_REMOVE_POWER_CLASS)
            return cut;
        if (command == ID_CL_INSERT_AGE_CLASS) {
            int code = ListCodeOf(v.group, v.sex);
            QString group = editing && m_columns.IsShown(Group) ? editorText(Group) : GroupText(code);
            // In an open edit the group comes from the editor, which may differ from the record. A
            // text the list does not know gives code -1, which is not a mini group.
            if (editing && m_columns.IsShown(Group))
                code = ListCodeOfText(group, !m_bTeam);
            else if (code == kMixedYouthCode && d->GetDocKind() == kDocKindJuniorRace)
                group = zor::LoadString(IDS_CLS_WORD_YOUTH_BOTH);
            // List codes 10, 11 and 17 are the boys, girls and mixed rows of the mini groups.
            const bool mini = code == 10 || code == 11 || code == 17;
            return InsertAgeClass(v.name, group, v.age, mini, stored);
        }
        // A class without a TTR range keeps its name, including a power part it already has.
        const QString range = TtrRangeText(v.ttrMin, v.ttrMax);
        if (range.isEmpty())
            return v.name;
        const QString named = CClassNames::GetTTClassName(cut, range);
        // Without a class table in the rule set the range is simply added.
        return named.isEmpty() ? cut + u' ' + range : named;
    };
    // During an edit only the editor's text changes; the name is stored with the row or dropped
    // when the edit is cancelled. The check works on a copy, and a refused name leaves the editor
    // as it was.
    if (m_listCtrl.IsEditing()) {
        const int row = m_listCtrl.GetEditItem();
        const QString name = newName(currentValues(row), true, false);
        QString text = name;
        if (checkCell(Name, text, row, false))
            setEditorText(Name, name);
        return;
    }
    const QList<long> ids = SelectedRecordIDs();
    bool changed = false;
    for (long id : ids) {
        const int row = m_listCtrl.FindItemID(id);
        const ClassValues v = storedValues(id);
        const QString name = newName(v, false, true);
        // A name that stays the same needs neither a check nor a write.
        if (name == v.name)
            continue;
        // otherNames reads the list, and each rename below is written into the list at once. Two
        // selected classes that would end up with the same name are therefore caught at the second
        // one.
        const Refusal refusal = CheckClassName(name, otherNames(row));
        if (refusal) {
            const int answer = AfxMessageBox(zor::FormatString(refusal.message, refusal.arg),
                                             MB_ICONEXCLAMATION | (ids.size() > 1 ? MB_OKCANCEL : MB_OK));
            // OK leaves out this class and goes on; Cancel ends the loop but keeps the renames
            // already made.
            if (answer == IDCANCEL)
                break;
            continue;
        }
        if (CClassCommands(*d).Rename(id, name)) {
            changed = true;
            if (row >= 0)
                m_listCtrl.SetItemText(row, m_columns.VisiblePos(Name), name);
        }
    }
    if (changed)
        PublishChange();
}

void CClassesView::OnMergeOrSplit(bool split)
{
    CZorDoc* d = doc();
    const QList<long> ids = SelectedRecordIDs();
    if (!d || !CommitEdit() || ids.size() != 1)
        return;
    const int row = m_listCtrl.FindItemID(ids.first());
    // Merging and splitting are both refused once a competition of the class has started.
    if (startedClass(row)) {
        AfxMessageBox(zor::FormatString(split ? IDS_CLS_SPLIT_STARTED : IDS_CLS_MERGE_STARTED,
                                        m_listCtrl.GetItemText(row, m_columns.VisiblePos(Name))),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    IAssistantCommands& commands = IAssistantCommands::Of(*d);
    if (!split) {
        // The list is filled again only when the command reports success, so a cancelled dialog
        // leaves it as it is.
        if (commands.MergeClasses(*d, ids.first(), this))
            RefillList(true);
        return;
    }
    if (commands.SplitClass(*d, ids.first(), this))
        RefillList(true);
}

void CClassesView::OnPrint(bool preview)
{
    // An open edit is stored first, so the printed list has its texts; if it cannot be stored,
    // nothing is printed. Both commands take the same arguments, so only the function is chosen
    // here.
    if (CommitEdit())
        (preview ? listprint::PreviewListCommand : listprint::PrintListCommand)(*this, m_print,
                                                                                listprint::ListKind::Classes);
}
