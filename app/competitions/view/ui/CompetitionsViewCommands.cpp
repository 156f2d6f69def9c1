// The competitions view's commands: the optional columns, play mode, winning
// sets, team play systems, times, fee, limit, extended settings, merge, stages,
// names, federation parameters and the printout, run on the selected
// competitions through the core's CCompListCommands over what the view gives
// them (ICompetitionsViewHost); the rows and the stage row are read again after
// each.

#include "competitions/view/ui/CompetitionsViewCommands.h"
#include "ResourceIds.h"

#include "competitions/AssistantCommands.h"
#include "competitions/config/ui/CompConfDlg.h"
#include "competitions/config/ui/TeamPlaySystemDlg.h"
#include "competitions/print/ui/ListPrint.h"
#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompListCommands.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/CompStages.h"
#include "competitions/view/CompViewColumns.h"
#include "competitions/view/CompViewServices.h"
#include "competitions/view/EntryFeeRequest.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "competitions/view/ui/CompetitionsViewHost.h"

#include "kit/ColumnModel.h"
#include "kit/ValueRequests.h"

#include "dao/DaoTransaction.h"
#include "docview/CmdUI.h"
#include "document/DocExchangeHost.h"
#include "document/ZorDoc.h"
#include "exchange/CompParamCommand.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"
#include "foundation/util/FeeText.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/UiPort.h"
#include "stringids/compview.h"
#include "ui/View.h"

#include <algorithm>

using namespace compview;

// Keeps a reference to the view, and the mapped functions capture this object, so the view must
// outlive it and the object must stay at its address. The mapping runs at once and already asks
// the view for its print functions, so the view has to be able to answer during construction.
CCompetitionsViewCommands::CCompetitionsViewCommands(ICompetitionsViewHost& view, const zor::kit::CommandMap& map)
    : m_view(view), m_map(map)
{
    mapCommands();
}

// Defined here and not in the header because deleting the printout needs the complete CListPrint,
// which the header only declares.
CCompetitionsViewCommands::~CCompetitionsViewCommands() = default;

CZorDoc* CCompetitionsViewCommands::storedDoc()
{
    CZorDoc* d = m_view.Document();
    // The document is tested first, so without one the open edit is not touched. Callers take null
    // as "do nothing".
    return d && m_view.FinishEdit() ? d : nullptr;
}

CCompListCommands CCompetitionsViewCommands::listCommands(CZorDoc& doc)
{
    // Made afresh for each command, so the document, the lookups and the tournament kind are those
    // of the moment.
    return CCompListCommands(doc, m_view.Lookups(), m_view.IsTeamTournament(), &m_view.Window());
}

QString CCompetitionsViewCommands::rowText(long id, int column)
{
    CRepListCtrl* list = m_view.List();
    const int row = list->FindItemID(id);
    // The list counts columns by visible position while callers pass the column's own number,
    // hence VisiblePos. Callers with an optional column check that it is shown first.
    return row >= 0 ? list->GetItemText(row, m_view.ListColumns().VisiblePos(column)) : QString();
}

void CCompetitionsViewCommands::mapCommands()
{
    for (const ColumnCommand& c : ColumnCommands()) {
        // Copied because the functions run long after the loop's reference is gone.
        const int column = c.column;
        // Both ids flip the column instead of setting a state, so choosing the show command for a
        // shown column hides it.
        m_map.command(c.show, [this, column] { m_view.ToggleColumn(column); });
        m_map.command(c.hide, [this, column] { m_view.ToggleColumn(column); });
        m_map.update(c.show, [this, column](CCmdUI* ui) {
            const CColumnModel& columns = m_view.ListColumns();
            // The second class depends on the first: with Class hidden, or in a mini championship,
            // its item is grey and unchecked even if the column itself counts as shown.
            if (column == Class2) {
                const bool enabled = columns.IsShown(Class) && !m_view.IsMiniChampionship();
                ui->Enable(enabled);
                ui->SetCheck(enabled && columns.IsShown(column));
                return;
            }
            ui->SetCheck(columns.IsShown(column));
        });
    }
    // These two read the selection and the columns each time a menu item is updated, not once at
    // mapping time.
    auto selected = [this] { return !m_view.SelectedIDs().isEmpty(); };
    auto selectedWith = [this](int column) {
        return !m_view.SelectedIDs().isEmpty() && m_view.ListColumns().IsShown(column);
    };

    const QList<QPair<unsigned, int>> modes = {{ID_CV_PLAYMODE_KO, PLAY_MODE_KO},
                                               {ID_CV_PLAYMODE_GROUPS, PLAY_MODE_GROUPS},
                                               {ID_CV_PLAYMODE_DOUBLE_KO, PLAY_MODE_DOUBLE_KO},
                                               {ID_CV_PLAYMODE_SWISS, PLAY_MODE_SWISS}};
    for (const auto& [id, mode] : modes) {
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
        const int m = mode;
        m_map.command(id, [this, m] { OnPlayMode(m); });
        m_map.update(id, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    }
    const QList<QPair<unsigned, int>> sets = {{ID_CV_WINSETS_2, 2}, {ID_CV_WINSETS_3, 3}, {ID_CV_WINSETS_4, 4}};
    for (const auto& [id, n] : sets) {
        const int value = n;
        m_map.command(id, [this, value] { OnWinSets(value); });
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(WinSets)); });
    }
    // The second number is the play system's code as SetPlaySystem takes it, not the item's
    // position: the third item passes 6, not 2.
    const QList<QPair<unsigned, int>> systems = {
        {ID_CV_PLAY_SYSTEM_2, 0}, {ID_CV_PLAY_SYSTEM_3, 1}, {ID_CV_PLAY_SYSTEM_4, 6}};
    for (const auto& [id, code] : systems) {
        const int value = code;
        m_map.command(id, [this, value] {
            if (m_view.FinishEdit())
                SetTeamPlaySystem(value);
        });
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Type)); });
    }
    m_map.command(ID_CV_MORE_PLAY_SYSTEMS, [this] { OnMorePlaySystems(); });
    m_map.update(ID_CV_MORE_PLAY_SYSTEMS, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Type)); });
    m_map.command(ID_CV_NEW_PLAY_SYSTEM, [this] { OnNewPlaySystem(); });
    m_map.command(ID_CV_EXTENDED_PLAYMODE, [this] { OnExtendedSettings(); });
    m_map.update(ID_CV_EXTENDED_PLAYMODE, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    // Runs the same handler as the play mode entry; only the enabling differs, as this one also
    // wants the Type column shown.
    m_map.command(ID_CV_EXTENDED_PLAY_SYSTEM, [this] { OnExtendedSettings(); });
    m_map.update(ID_CV_EXTENDED_PLAY_SYSTEM, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Type)); });

    m_map.command(ID_CV_START_SET, [this] { OnSetTime(true); });
    m_map.command(ID_CV_START_CLEAR, [this] { OnClearTime(true); });
    m_map.command(ID_CV_END_SET, [this] { OnSetTime(false); });
    m_map.command(ID_CV_END_CLEAR, [this] { OnClearTime(false); });
    for (unsigned id : {ID_CV_START_SET, ID_CV_START_CLEAR})
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Start)); });
    for (unsigned id : {ID_CV_END_SET, ID_CV_END_CLEAR})
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(End)); });
    m_map.command(ID_CV_FEE_SET, [this] { OnSetFee(); });
    m_map.command(ID_CV_FEE_CLEAR, [this] { OnClearFee(); });
    for (unsigned id : {ID_CV_FEE_SET, ID_CV_FEE_CLEAR})
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Fee)); });
    // The player and the team item share one handler, which chooses its dialog by the tournament
    // kind.
    for (unsigned id : {ID_CV_MAX_PLAYERS_SET, ID_CV_MAX_TEAMS_SET}) {
        m_map.command(id, [this] { OnSetLimit(); });
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Limit)); });
    }
    for (unsigned id : {ID_CV_MAX_PLAYERS_CLEAR, ID_CV_MAX_TEAMS_CLEAR}) {
        m_map.command(id, [this] { OnClearLimit(); });
        m_map.update(id, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(Limit)); });
    }
    m_map.command(ID_CV_MERGE, [this] { OnMerge(); });
    m_map.update(ID_CV_MERGE, [this](CCmdUI* ui) { ui->Enable(m_view.SelectedIDs().size() == 1); });
    m_map.command(ID_CV_UPDATE_STAGES, [this] { OnUpdateStages(); });
    m_map.command(ID_CV_FORM_NAMES, [this] { OnFormNames(); });
    m_map.update(ID_CV_FORM_NAMES, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    m_map.command(ID_CV_FEDERATION_PARAMS, [this] { OnFederationParams(); });
    // Only first stages take parameters from the interface file.
    m_map.update(ID_CV_FEDERATION_PARAMS, [this, selected](CCmdUI* ui) {
        const QList<long> ids = m_view.SelectedIDs();
        // One later stage in the selection is enough to disable the item: stages 1, 1, 2 give
        // false. An empty selection would pass none_of, so it is tested separately.
        ui->Enable(selected() &&
                   std::none_of(ids.begin(), ids.end(), [this](long id) { return m_view.RowStage(id) > 1; }));
    });
    // "Druckereinrichtung" sets up the list's one print function.
    m_view.OfferPrintFunctions({ID_CV_PRINT});
    m_map.command(ID_CV_PRINT, [this] { OnPrint(false); });
    m_map.command(ID_CV_PREVIEW, [this] { OnPrint(true); });
    // Printing takes the list as it stands, so a row must exist but none needs to be selected.
    for (unsigned id : {ID_CV_PRINT, ID_CV_PREVIEW})
        m_map.update(id, [this](CCmdUI* ui) { ui->Enable(m_view.List()->GetItemCount() >= 1); });
    m_map.command(ID_VIEW_REFRESH, [this] {
        // While the edit stays open nothing is read again, so the text being typed is not lost to
        // a refresh.
        if (m_view.FinishEdit())
            m_view.Reread();
    });
}

// The pattern of the simple commands: store the open edit, run the core command on the selection,
// read the rows again. If the edit cannot be stored, nothing is changed.
void CCompetitionsViewCommands::OnPlayMode(int mode)
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    listCommands(*d).SetPlayMode(m_view.SelectedIDs(), mode);
    m_view.Reread();
}

void CCompetitionsViewCommands::OnWinSets(int sets)
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    listCommands(*d).SetWinSets(m_view.SelectedIDs(), sets);
    m_view.Reread();
}

// Takes a play system's code. The fixed menu entries pass theirs directly, OnMorePlaySystems the
// one looked up from the chosen text.
void CCompetitionsViewCommands::SetTeamPlaySystem(int code)
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    listCommands(*d).SetPlaySystem(m_view.SelectedIDs(), code);
    m_view.Reread();
}

void CCompetitionsViewCommands::OnMorePlaySystems()
{
    const QList<long> ids = m_view.SelectedIDs();
    if (!storedDoc() || ids.isEmpty())
        return;
    const CItemList& systems = m_view.Lookups().PlaySystems();
    SelectComboboxRequest request;
    request.templateId = IDD_SELECT_PLAY_SYSTEM;
    // Filled in the order of the lookup list, so that a position in the items is also a position
    // in the systems when the answer is turned back into a code.
    for (int i = 0; i < systems.GetCount(); ++i)
        request.items << systems.GetText(i);
    // The first selected competition gives the preset. It is read from the row's cell, so this
    // works only while the column is shown.
    if (m_view.ListColumns().IsShown(Type))
        request.text = rowText(ids.first(), Type);
    if (zor::AskDialog(request) != IDOK)
        return;
    // The dialog answers with a text, so it is searched among the items; a text that matches none
    // gives -1 and changes nothing. With two equal texts the first one wins.
    const int index = int(request.items.indexOf(request.text));
    if (index < 0)
        return;
    SetTeamPlaySystem(int(systems.GetItemData(index)));
}

// Needs no selection and does not store an open edit first. After OK only the play systems are
// loaded again, so that the new one can be chosen; the rows are not reread.
void CCompetitionsViewCommands::OnNewPlaySystem()
{
    zor::compconf::CTeamPlaySystemDlg dlg(m_view.Document(), &m_view.Window());
    if (dlg.DoModal() == IDOK)
        if (CZorDoc* d = m_view.Document())
            m_view.Lookups().LoadPlaySystems(*d);
}

// Proposes the first selected competition's time and writes the answer to the whole selection.
// With three selected and 10:00 stored in the first, OK passes 10:00 for all three.
void CCompetitionsViewCommands::OnSetTime(bool start)
{
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = storedDoc();
    if (!d || ids.isEmpty())
        return;
    EnterDateTimeRequest request;
    request.templateId = start ? IDD_ENTER_START_TIME : IDD_ENTER_END_TIME;
    request.doc = d;
    {
        // The enclosing block ends the recordset's life before the dialog opens, so none stays
        // open while the user decides.
        CCompetitionsSet s(d, d->GetDatabase());
        s.m_strFilter = QStringLiteral("ID = %1").arg(ids.first());
        s.Open();
        // A reference to the member itself, because the recordset recognises a field by its
        // address; IsFieldNull on a copy would not find it.
        COleDateTime& t = start ? s.m_StartDate : s.m_EndTime;
        if (!s.IsEOF() && !s.IsFieldNull(&t))
            request.value = double(t);
    }
    if (zor::AskDialog(request) != IDOK)
        return;
    std::optional<COleDateTime> value;
    // Exactly 0.0 stands for "no time", both as the preset of an empty field and as the answer. It
    // becomes an empty optional, the same value OnClearTime passes.
    if (request.value != 0.0)
        value = COleDateTime(request.value);
    listCommands(*d).SetTime(ids, start ? CCompListCommands::Time::Start : CCompListCommands::Time::End, value);
    m_view.Reread();
}

void CCompetitionsViewCommands::OnClearTime(bool start)
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    listCommands(*d).SetTime(m_view.SelectedIDs(),
                             start ? CCompListCommands::Time::Start : CCompListCommands::Time::End, std::nullopt);
    m_view.Reread();
}

// Like OnSetTime, the first selected competition gives the proposal and the answer goes to the
// whole selection. A null fee leaves the proposal empty.
void CCompetitionsViewCommands::OnSetFee()
{
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = storedDoc();
    if (!d || ids.isEmpty())
        return;
    EnterEntryFeeRequest request;
    {
        CCompetitionsSet s(d, d->GetDatabase());
        s.m_strFilter = QStringLiteral("ID = %1").arg(ids.first());
        s.Open();
        if (!s.IsEOF() && !s.IsFieldNull(&s.m_EntryFee))
            request.value = zor::FormatFee(s.m_EntryFee);
    }
    if (zor::AskDialog(request) != IDOK)
        return;
    // NormalizeFee works on a copy, so the message can still quote the text as it was entered.
    QString shown = request.value;
    if (!NormalizeFee(shown)) {
        AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_FEE, request.value), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    listCommands(*d).SetFee(ids, shown);
    m_view.Reread();
}

void CCompetitionsViewCommands::OnClearFee()
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    // The empty text is passed directly, without the NormalizeFee check that an entered amount
    // goes through.
    listCommands(*d).SetFee(m_view.SelectedIDs(), QString());
    m_view.Reread();
}

void CCompetitionsViewCommands::OnSetLimit()
{
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = storedDoc();
    if (!d || ids.isEmpty())
        return;
    EnterIntegerRequest request;
    request.templateId = m_view.IsTeamTournament() ? IDD_ENTER_MAX_TEAMS : IDD_ENTER_MAX_PLAYERS;
    request.min = 1;
    request.max = kMaxFieldSize;
    // The largest allowed size is proposed unless the first competition has a limit above zero;
    // null and 0 both count as no limit.
    request.value = kMaxFieldSize;
    {
        CCompetitionsSet s(d, d->GetDatabase());
        s.m_strFilter = QStringLiteral("ID = %1").arg(ids.first());
        s.Open();
        if (!s.IsEOF() && !s.IsFieldNull(&s.m_MaxParticipCnt) && s.m_MaxParticipCnt > 0)
            request.value = s.m_MaxParticipCnt;
    }
    if (zor::AskDialog(request) != IDOK)
        return;
    // Bounded again after the dialog, so the core gets a value from 0 to kMaxFieldSize whatever
    // comes back. 0 is the value OnClearLimit passes.
    listCommands(*d).SetLimit(ids, qBound(0, request.value, kMaxFieldSize));
    m_view.Reread();
}

void CCompetitionsViewCommands::OnClearLimit()
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    listCommands(*d).SetLimit(m_view.SelectedIDs(), 0);
    m_view.Reread();
}

namespace {

// The one-stage competition's name and the round count after its settings were configured.
void settleConfigured(CCompetitionsSet& s)
{
    // DAO accepts field changes only between Edit and Update, and both need a current record, so
    // callers check IsEOF after their Requery.
    s.Edit();
    compview::SettleConfiguredStages(s);
    s.Update();
}

}  // namespace

// Opens one dialog per selected competition, in order, until "apply further" is chosen; the
// remaining ones then take the copied settings without a dialog. With four selected and the choice
// made in the second dialog, the third and fourth are pasted. Cancelling ends the loop but does
// not undo the competitions already done.
void CCompetitionsViewCommands::OnExtendedSettings()
{
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = storedDoc();
    if (!d || ids.isEmpty())
        return;
    bool applyFurther = false;
    // Each competition's settings announce themselves; the views hear of them once.
    CUpdatesHeld held(d, &m_view.Window());
    for (int i = 0; i < ids.size(); ++i) {
        CCompetitionsSet s(d, d->GetDatabase());
        s.m_strFilter = QStringLiteral("ID = %1").arg(ids[i]);
        s.Open();
        // A competition that no longer exists is passed over and the others still get their turn.
        if (s.IsEOF())
            continue;
        if (applyFurther && m_recordCopy.GetCount() > 0) {
            CDaoTransaction::RunWithRetries(d->GetDatabase(), [&](CDaoTransaction&) {
                // The block can run more than once, so each attempt begins by reading the record
                // again, which may have gone since it was opened.
                s.Requery();
                if (s.IsEOF())
                    return;
                // Pasting comes before settling, since the name and round count are worked out
                // from the new settings.
                m_recordCopy.PasteGameSettings(&s);
                settleConfigured(s);
                d->AnnounceChange(hint::Competitions | kStageSettings);
            });
            continue;
        }
        std::unique_ptr<zor::compconf::CCompConfDlg> dlg;
        if (m_view.IsTeamTournament()) {
            auto team = std::make_unique<zor::compconf::CTeamCompConfDlg>(d, &m_view.Window());
            // Only the first dialog lets the team kind be changed.
            team->m_bTeamKindEditable = i == 0;
            dlg = std::move(team);
        } else {
            dlg = std::make_unique<zor::compconf::CIndivCompConfDlg>(d, &m_view.Window());
        }
        dlg->m_pCompSet = &s;
        // With a single competition there is nothing to apply further to, so the choice is not
        // offered.
        dlg->m_nShowApplyFurther = ids.size() > 1 ? 1 : 0;
        if (dlg->DoModal() != IDOK)
            break;
        CDaoTransaction::RunWithRetries(d->GetDatabase(), [&](CDaoTransaction&) {
            s.Requery();
            if (s.IsEOF())
                return;
            settleConfigured(s);
            d->AnnounceChange(hint::Competitions | kStageSettings);
        });
        applyFurther = dlg->m_bApplyFurther;
        if (applyFurther) {
            // Read again so that the copy holds the settled record, not the state before the
            // transaction.
            s.Requery();
            if (!s.IsEOF())
                m_recordCopy.Copy(0, &s);
        }
    }
    // Runs after a cancel too, because earlier competitions in the loop may have been stored.
    m_view.Reread();
}

void CCompetitionsViewCommands::OnMerge()
{
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = storedDoc();
    if (!d || ids.size() != 1)
        return;
    // Only a competition that has not started and does not follow from another one may be merged.
    if (d->GetCompetitionStatus(ids.first()) != COMP_STATUS_NOT_STARTED || d->IsFollowUpCompetition(ids.first())) {
        AfxMessageBox(zor::FormatString(IDS_COMPVIEW_MERGE_STARTED, rowText(ids.first(), Name)),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!IAssistantCommands::Of(*d).MergeCompetitions(*d, ids.first(), &m_view.Window()))
        return;
    // The lookups come first, because the rows translate class codes into texts through them when
    // they are read again.
    m_view.Lookups().Load(*d, m_view.IsTeamTournament());
    m_view.Reread();
}

// Works on the whole tournament, not on the selection. Without a change there is neither an
// announcement nor a reread.
void CCompetitionsViewCommands::OnUpdateStages()
{
    CZorDoc* d = storedDoc();
    if (!d)
        return;
    bool changed = false;
    CDaoTransaction::RunWithRetries(d->GetDatabase(), [&](CDaoTransaction&) {
        changed = CCompetitionStages(d).UpdateCompetitionsList();
        if (changed)
            d->AnnounceChange(hint::Competitions, nullptr, &m_view.Window());
    });
    if (!changed)
        return;
    m_view.Reread();
    // The changed stages may have brought the first part competition or removed the last, so the
    // column's visibility is decided anew.
    m_view.UpdatePartCompetitionColumn();
}

void CCompetitionsViewCommands::OnFormNames()
{
    // Does not use storedDoc, as that would close the very edit whose name is to be formed.
    CZorDoc* d = m_view.Document();
    if (!d)
        return;
    CRepListCtrl* list = m_view.List();
    const CColumnModel& columns = m_view.ListColumns();
    if (list->IsEditing()) {
        // Only the open row's name editor changes.
        CCtrlElem* nameEditor = list->GetCtrlElem(columns.VisiblePos(Name));
        if (!nameEditor)
            return;
        // A hidden column has no editor, so its text comes back empty here and is filled from the
        // record below.
        auto editorText = [&](int column) {
            const CCtrlElem* e = columns.IsShown(column) ? list->GetCtrlElem(columns.VisiblePos(column)) : nullptr;
            return e ? e->GetText().trimmed() : QString();
        };
        const bool team = m_view.IsTeamTournament();
        const long id = long(list->GetItemData(list->GetEditItem()));
        QString cls = editorText(Class), cls2 = editorText(Class2), type = editorText(Type);
        // Only columns that are not shown are taken from the record; the others keep what is
        // typed, stored or not. A row without a positive id has no record to read.
        if (id > 0 && (!columns.IsShown(Class) || !columns.IsShown(Type) || !columns.IsShown(Class2))) {
            const CCompLookups& lookups = m_view.Lookups();
            CCompetitionsSet s(d, d->GetDatabase());
            s.m_strFilter = QStringLiteral("ID = %1").arg(id);
            s.Open();
            if (!s.IsEOF()) {
                if (!columns.IsShown(Class))
                    cls = lookups.ClassName(s.IsFieldNull(&s.m_ClassID) ? 0 : s.m_ClassID);
                // A missing second class must stay empty, as any text here would turn the name
                // into a mixed class.
                if (!columns.IsShown(Class2))
                    cls2 = s.IsFieldNull(&s.m_ClassID2) ? QString() : lookups.ClassName(s.m_ClassID2);
                if (!columns.IsShown(Type) || team)
                    type = TypeTexts().value(s.IsFieldNull(&s.m_CompType) ? 0 : s.m_CompType);
            }
        }
        if (team)
            type = TypeTexts().value(COMP_TYPE_TEAM);
        if (!cls2.isEmpty())
            cls = FormMixedClassName(cls, cls2, d->GetDocKind());
        // The stage part of the present name is kept and only the part before it is formed anew.
        const QString stage = CClassNames::GetPartCompName(nameEditor->GetText());
        // Class "Men A" with type "Singles" gives "Men A Singles"; without a type no trailing
        // blank is left. Only the editor's text changes, and the rows are not reread because the
        // edit is still open.
        nameEditor->SetText(NameCell(type.isEmpty() ? cls : cls + u' ' + type, stage));
        return;
    }
    listCommands(*d).FormNames(m_view.SelectedIDs(), columns.IsShown(Part));
    m_view.Reread();
}

void CCompetitionsViewCommands::OnFederationParams()
{
    const QList<long> ids = m_view.SelectedIDs();
    if (ids.isEmpty() || !m_view.FinishEdit())
        return;
    CZorDoc* d = m_view.Document();
    // Lives on the stack for the whole run, as the command works through it.
    CDocExchangeHost host(d);
    // The command's update hints refresh the rows and the class lists.
    CCompParamCommand(d, host).Run(ids);
}

void CCompetitionsViewCommands::OnPrint(bool preview)
{
    // Both functions take the same arguments, so the choice is only which one to call. The
    // printout is handed over as the owning pointer, so one made by the first call is kept for
    // later ones.
    if (m_view.FinishEdit())
        (preview ? listprint::PreviewListCommand : listprint::PrintListCommand)(m_view.Window(), m_print,
                                                                                listprint::ListKind::Competitions);
}
