#include "players/ui/IndivPlayersView.h"
#include "players/ui/PlayersViewCommands.h"
#include "ResourceIds.h"
#include "players/ui/PlayersPrint.h"

#include "players/EntryCommands.h"
#include "players/PersonChanges.h"
#include "players/PlayerChecks.h"
#include "players/PrintCommandRules.h"
#include "players/PlayersCommandIds.h"
#include "players/PlayersSettings.h"

#include "competitions/EntryValues.h"
#include "kit/RecordRows.h"
#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/Registry.h"
#include "kit/ListRecordWriter.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include "players/ui/PartnerAreaWidget.h"
#include "players/ui/PlayersMenus.h"
#include "ui/CommandIds.h"
#include "stringids/indivplayers.h"
#include "print/CanvasColour.h"

#include <QHeaderView>
#include <QMenu>

#include <optional>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {
constexpr int kPartnerAreaHeight = 112;
constexpr int kIndivMargin = 10;
// The form's space below the list that a height must exceed by 20 pixels before the layout changes.
constexpr int kLowestLayoutGap = 135;

}  // namespace

CIndivPlayersView::CIndivPlayersView(QWidget* parent) : CPlayersView(parent)
{
    m_columns.SetSection(QStringLiteral("ViewIndivPlayers"));
    m_listCtrl.SetCellBackground([this](int row, int listColumn) {
        const unsigned colour = CellColour(row, GetColumnFromVisiblePos(listColumn));
        return colour == indiv::kWhite ? QColor() : zor::canvas::ToQColor(colour);
    });

    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { m_pane.Show(); });
    // A column border dragged: the partner area follows the new widths.
    connect(m_listCtrl.GetHeaderCtrl(), &QHeaderView::sectionResized, this, [this] { layOutPartners(); });
    mapIndivCommands();
    mapPartnerCommands();
}

CIndivPlayersView::~CIndivPlayersView() = default;

ColumnFacts CIndivPlayersView::ReadFacts(CZorDoc* d, bool, const ClassKinds* known)
{
    ColumnFacts f = ReadColumnFacts(d, indiv::kStandard, indiv::kImportant, known);
    f.all = indiv::kAll;
    return f;
}

void CIndivPlayersView::readViewOptions()
{
    const QString section = QString::fromLatin1(kSection);
    m_marks.ReadColours(section);
    CRegistry reg;
    m_autoTypeColumns = reg.GetProfileInt(section, QStringLiteral("AutoCompTypeColumns"), 1) != 0;
}

void CIndivPlayersView::OnInitialUpdate()
{
    m_checks = CEntryChecks(doc());
    m_pane.ReadEntries();
    readViewOptions();
    CPlayersView::OnInitialUpdate();
    if (QMenu* paid = ColumnPopup(ColPaid))
        connect(paid, &QMenu::aboutToHide, this, [this] { m_paidPopupOpen = false; });
    m_pane.Widget()->ShowAddressButton(m_setup.IsMini());
    // While the columns do not follow the classes, the standard set's type bits are the stored ones.
    if (!m_autoTypeColumns)
        followClassOffers();
    m_pane.Show();
}

void CIndivPlayersView::mapIndivCommands()
{
    for (const cmd::ColumnToggle& t : cmd::kIndivColumnToggles) {
        const int column = t.column;
        MapCommand(t.show, [this, column] { Commands().ToggleColumn(column); });
        MapCommand(t.hide, [this, column] { Commands().ToggleColumn(column); });
        MapUpdate(t.show, [this, column](CCmdUI* ui) {
            ui->SetCheck(m_columns.IsShown(column));
            ui->Enable((m_columns.All() & Bit(column)) != 0);
        });
        MapUpdate(t.hide, [this, column](CCmdUI* ui) { ui->Enable(m_columns.IsShown(column)); });
    }
    MapCommand(ID_VIEW_REFRESH, [this] { OnRefresh(); });
    MapCommand(ID_EDIT_UNDO, [this] { onEditUndo(); });
    // The address list and its preview need a singles competition.
    for (unsigned id : {ID_PP_ADDRESS_LIST, ID_PP_ADDRESS_LIST_PREVIEW})
        MapUpdate(id, [this](CCmdUI* ui) {
            ui->Enable(CommandFacts().Get(QStringLiteral("singles competition"),
                                          [this] { return players::print::HasSinglesCompetition(doc()); }));
        });
    // Receipts and their preview need a selected row; in the "Bezahlt" pop-up one that has paid.
    for (unsigned id : {ID_PP_RECEIPTS, ID_PP_RECEIPTS_PREVIEW})
        MapUpdate(id, [this](CCmdUI* ui) {
            bool enable = false;
            for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0 && !enable;
                 row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
                enable = !m_paidPopupOpen || CellOf(row, ColPaid) == QLatin1String("1");
            ui->Enable(enable);
        });
    MapCommand(ID_PP_RECEIPTS, [this] { players::print::PrintReceiptsCommand(*this); });
    MapCommand(ID_PP_RECEIPTS_PREVIEW, [this] { players::print::PrintReceiptsCommand(*this, true); });
    MapCommand(ID_PP_ADDRESS_LIST, [this] { players::print::PrintAddressListCommand(*this); });
    MapCommand(ID_PP_ADDRESS_LIST_PREVIEW, [this] { players::print::PrintAddressListCommand(*this, true); });
    SetPrintFunctions(PrintFunctions() + QList<unsigned>{ID_PP_RECEIPTS, ID_PP_ADDRESS_LIST});
    const unsigned entryIds[] = {
        ID_PV_ANNOUNCED_SET, ID_PV_PRESENT_SET, ID_PV_PAID_SET,        ID_PV_ANNOUNCED_CLEAR, ID_PV_PRESENT_CLEAR,
        ID_PV_PAID_CLEAR,    ID_PV_SINGLES_SET, ID_PV_DOUBLES_SET,     ID_PV_MIXED_SET,       ID_PV_SINGLES_CLEAR,
        ID_PV_DOUBLES_CLEAR, ID_PV_MIXED_CLEAR, ID_PV_SINGLES_WAITING, ID_PV_DOUBLES_WAITING, ID_PV_MIXED_WAITING};
    for (unsigned id : entryIds)
        MapCommand(id, [this, id] { OnEntryCommand(id); });
    auto flagRule = [this](int column) {
        return
            [this, column](CCmdUI* ui) { ui->Enable(m_listCtrl.GetSelectedCount() > 0 && m_columns.IsShown(column)); };
    };
    MapUpdate(ID_PV_ANNOUNCED_SET, flagRule(ColAnnounced));
    MapUpdate(ID_PV_ANNOUNCED_CLEAR, flagRule(ColAnnounced));
    MapUpdate(ID_PV_PRESENT_SET, flagRule(ColPresent));
    MapUpdate(ID_PV_PRESENT_CLEAR, flagRule(ColPresent));
    MapUpdate(ID_PV_PAID_SET, flagRule(ColPaid));
    MapUpdate(ID_PV_PAID_CLEAR, flagRule(ColPaid));
    MapUpdate(ID_PV_SINGLES_SET, flagRule(ColSingles));
    MapUpdate(ID_PV_SINGLES_CLEAR, flagRule(ColSingles));
    MapUpdate(ID_PV_DOUBLES_SET, flagRule(ColDoubles));
    MapUpdate(ID_PV_DOUBLES_CLEAR, flagRule(ColDoubles));
    MapUpdate(ID_PV_MIXED_SET, flagRule(ColMixed));
    MapUpdate(ID_PV_MIXED_CLEAR, flagRule(ColMixed));
    for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
        MapUpdate(ID_PV_SINGLES_WAITING + unsigned(t), [this, t](CCmdUI* ui) {
            const QList<long> ids = SelectedRecordIDs();
            const indiv::CRowMarks::Row* info = ids.isEmpty() ? nullptr : m_marks.Of(ids.first());
            const bool enable = info && m_columns.IsShown(ColSingles + t) &&
                                (t == COMP_TYPE_SINGLES ? info->marks.plays[t] : info->partner[t]);
            ui->Enable(enable);
            ui->SetCheck(enable && info->marks.waiting[t]);
        });
    }
}

void CIndivPlayersView::OnActivateView(bool activate)
{
    // A partner chosen but not carried over yet is not lost when the window changes.
    if (!activate && persons() && !m_listCtrl.IsEditing())
        m_pane.ApplyPending();
    CPlayersView::OnActivateView(activate);
}

void CIndivPlayersView::ResizeListCtrl(int type, int cx, int cy)
{
    CPartnerAreaWidget* partners = m_pane.Widget();
    // A window too low for list and form (154 pixels or less) keeps the layout it has.
    if (cy - kLowestLayoutGap < 20)
        return;
    CPlayersView::ResizeListCtrl(type, cx, cy - kPartnerAreaHeight);
    partners->show();
    partners->setGeometry(kIndivMargin, cy - kPartnerAreaHeight, qMax(0, cx - 2 * kIndivMargin),
                          kPartnerAreaHeight - 4);
    layOutPartners();
}

void CIndivPlayersView::layOutPartners()
{
    const auto width = [this](int column) {
        return m_columns.IsShown(column) ? m_listCtrl.GetColumnWidth(m_columns.VisiblePos(column)) : 0;
    };
    m_pane.Widget()->LayOutByColumns(width(ColName) + width(ColPreName) + width(ColClub), width(ColClass));
}

// --- Rows and colours ------------------------------------------------------------------

int CIndivPlayersView::InsertRecordItem(int row, bool insert)
{
    const int used = CPlayersView::InsertRecordItem(row, insert);
    m_marks.Keep(*persons());
    return used;
}

unsigned CIndivPlayersView::CellColour(int row, int column) const
{
    if (row < 0 || row >= m_listCtrl.GetItemCount() || !m_columns.IsShown(column))
        return indiv::kWhite;
    const long id = long(m_listCtrl.GetItemData(row));
    // A duplicate being made has no record yet and shows no mark.
    if (id == 0 || Edit().IsDuplicating())
        return indiv::kWhite;
    return m_marks.Colour(id, column);
}

QString CIndivPlayersView::rowName(int row) const
{
    const QString name = CellOf(row, ColName);
    const QString first = CellOf(row, ColPreName);
    return first.isEmpty() ? name : QStringList{name, first}.join(QStringLiteral(", "));
}

// --- Commands ----------------------------------------------------------------------------

void CIndivPlayersView::OnEntryCommand(unsigned id)
{
    if (!CommitEdit())
        return;
    const QList<long> ids = SelectedRecordIDs();
    CZorDoc* d = doc();
    if (ids.isEmpty() || !d)
        return;
    m_checks = CEntryChecks(d);
    CEntryCommands commands(d, m_checks, this);
    EntryRun run;
    switch (id) {
    case ID_PV_ANNOUNCED_SET: run = commands.SetEntry(EntryField::Announced, ids); break;
    case ID_PV_PRESENT_SET: run = commands.SetEntry(EntryField::Present, ids); break;
    case ID_PV_PAID_SET: run = commands.SetEntry(EntryField::Paid, ids); break;
    case ID_PV_SINGLES_SET: run = commands.SetEntry(EntryField::Singles, ids); break;
    case ID_PV_DOUBLES_SET: run = commands.SetEntry(EntryField::Doubles, ids); break;
    case ID_PV_MIXED_SET: run = commands.SetEntry(EntryField::Mixed, ids); break;
    case ID_PV_ANNOUNCED_CLEAR: run = commands.ClearEntry(EntryField::Announced, ids); break;
    case ID_PV_PRESENT_CLEAR: run = commands.ClearEntry(EntryField::Present, ids); break;
    case ID_PV_PAID_CLEAR: run = commands.ClearEntry(EntryField::Paid, ids); break;
    case ID_PV_SINGLES_CLEAR: run = commands.ClearEntry(EntryField::Singles, ids); break;
    case ID_PV_DOUBLES_CLEAR: run = commands.ClearEntry(EntryField::Doubles, ids); break;
    case ID_PV_MIXED_CLEAR: run = commands.ClearEntry(EntryField::Mixed, ids); break;
    case ID_PV_SINGLES_WAITING: run = commands.ToggleWaitingList(COMP_TYPE_SINGLES, ids); break;
    case ID_PV_DOUBLES_WAITING: run = commands.ToggleWaitingList(COMP_TYPE_DOUBLES, ids); break;
    case ID_PV_MIXED_WAITING: run = commands.ToggleWaitingList(COMP_TYPE_MIXED, ids); break;
    default: return;
    }
    if (!run.changed.isEmpty() || run.entriesChanged) {
        RefillList(true);
        m_pane.Show();
    }
}

void CIndivPlayersView::OnRefresh()
{
    // The partner area's pending change first; open cell editors end the refresh.
    m_pane.ApplyPending();
    if (m_listCtrl.IsEditing())
        return;
    m_pane.ReadEntries();  // the entry states are looked up again
    OnViewRefresh();
    m_pane.Show();
}

// --- Editing and deleting ----------------------------------------------------------------

bool CIndivPlayersView::StoreEditedText(const QString& text, QString& result)
{
    if (!CPlayersView::StoreEditedText(text, result))
        return false;
    m_presentSwitchedOn = false;
    const int row = m_listCtrl.GetEditItem();
    const long id = row >= 0 && row < m_listCtrl.GetItemCount() ? long(m_listCtrl.GetItemData(row)) : 0;
    QStringList pieces = result.split(QLatin1Char('\t'));
    if (!checkRowClass(pieces, id))
        return false;
    result = pieces.join(QLatin1Char('\t'));
    if (!m_columns.IsShown(ColPresent) || id <= 0)
        return true;
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    int presentPiece = -1;
    QString name, first;
    for (int i = 0; i < pieces.size(); ++i) {
        const int column = GetColumnFromVisiblePos(i < order.size() ? order[i] : i);
        if (column == ColPresent)
            presentPiece = i;
        else if (column == ColName)
            name = pieces[i];
        else if (column == ColPreName)
            first = pieces[i];
    }
    if (presentPiece < 0)
        return true;
    const QString was = CellOf(row, ColPresent);
    const QString now = pieces[presentPiece];
    if (was == now)
        return true;
    m_checks = CEntryChecks(doc());
    m_checks.Begin(1);
    const QString participant = first.isEmpty() ? name : QStringList{name, first}.join(QStringLiteral(", "));
    m_checks.SetParticipantName(participant);
    bool keep = true;
    if (now == QLatin1String("0")) {
        zor::kit::CBasisRun run;
        keep =
            m_checks.RemoveFromCompetitions(id, IDS_IP_DRAWN_ABSENT, true, participant, run) != SkipRow && !run.Moved();
    } else {
        CPersonsSet person(doc(), doc()->GetDatabase());
        person.m_strFilter = QStringLiteral("ID = %1").arg(id);
        person.Open();
        // The class's competitions as the started-class question saw them.
        std::optional<zor::kit::CQuestionBasis> asked;
        if (!person.IsEOF()) {
            CZorDoc* d = doc();
            const long cls = IdOf(person, person.m_ClassID);
            zor::kit::CQuestionBasis basis([d, cls] { return QString::number(d->GetClassCompetitionStatus(cls, -1)); });
            if (IsRealID(cls) && basis.SeenText() != QString::number(COMP_STATUS_NOT_STARTED))
                asked = basis;
        }
        keep = person.IsEOF() || m_checks.CheckClassStarted(IdOf(person, person.m_ClassID)) == GoOn;
        m_presentSwitchedOn = keep;
        if (keep && asked)
            NoteRowAsked(ColPresent, now, *asked);
    }
    // A refused presence refuses the row: nothing of it is stored, the editors keep what was typed.
    return keep;
}

void CIndivPlayersView::WriteItemToRecord(int row)
{
    CPersonsSet& s = *persons();
    // The class and fee under the write lock, before this write (what the entries follow after the store).
    if (s.GetEditMode() != dbEditAdd) {
        m_storeOldClass = IsRealID(IdOf(s, s.m_ClassID)) ? s.m_ClassID : 0;
        m_storeOldPaid = s.m_Paid ? 1 : 0;
    }
    CPlayersView::WriteItemToRecord(row);
    // A new person starts with singles whether the "Einzel" column is shown or not:
    // without the column he would silently be missing from his class's singles.
    if (s.GetEditMode() != dbEditAdd || Edit().IsDuplicating() || m_columns.IsShown(ColSingles))
        return;
    CEntryChecks checks(doc());
    s.SetValue(s.m_PlaysSingle, checks.IsCompTypeOfClass(IdOf(s, s.m_ClassID), COMP_TYPE_SINGLES) ? 1 : 0);
}

void CIndivPlayersView::AfterRecordWritten(long id, bool added)
{
    {
        // The row's namesake check again under the write lock: a same-named
        // player another computer stored after the row was checked.
        CPersonsSet& s = *persons();
        const QString duplicate =
            players::DuplicateInClassText(doc(), id, s.m_Name, s.m_PreName, IdOf(s, s.m_ClubID), IdOf(s, s.m_ClassID));
        if (!duplicate.isEmpty()) {
            m_presentSwitchedOn = false;
            throw CListRecordWriter::Refusal{duplicate};
        }
    }
    CPlayersView::AfterRecordWritten(id, added);
    if (!m_presentSwitchedOn)
        return;
    m_presentSwitchedOn = false;
    CPersonsSet& s = *persons();
    CPersonChanges changes(doc());
    // Each reset announces itself inside the row's transaction.
    changes.ResetClassCompetitionStatus(IdOf(s, s.m_ClassID), COMP_TYPE_SINGLES);
    changes.ResetClassCompetitionStatus(IdOf(s, s.m_DoubleClassID), COMP_TYPE_DOUBLES);
    changes.ResetClassCompetitionStatus(IdOf(s, s.m_MixedClassID), COMP_TYPE_MIXED);
}

int CIndivPlayersView::QueryDeleteRecord(int row, long id)
{
    // A Cancel given for an earlier row of the run ends it.
    if (m_deleteQuestion.Answer() == IDCANCEL)
        return listview::StopRun;
    m_checks = CEntryChecks(doc());
    m_checks.Begin(int(m_listCtrl.GetSelectedCount()));
    m_checks.SetParticipantName(rowName(row));
    // A person drawn somewhere stays (the user may retire him there instead); one with
    // undrawn entries is asked about; one without entries goes without a question.
    zor::kit::CBasisRun run;
    const int r =
        m_checks.RemoveFromCompetitions(id, IDS_IP_DRAWN_DELETE, true, CellOf(row, ColName), run, &m_deleteQuestion);
    if (r == StopRun)
        return listview::StopRun;
    return r == SkipRow ? listview::KeepRow : listview::DeleteRow;
}

QString CIndivPlayersView::DeleteBasis(long id)
{
    // The person as the question named him; a drawn entry keeps him, undrawn ones go with him.
    return zor::rows::RecordBasis(doc()->GetDatabase(), QStringLiteral("Persons"), id) + u'\n' +
           zor::rows::RowsBasis(doc()->GetDatabase(), QStringLiteral("CompPlayers"),
                                QStringLiteral("PartID1 = %1 Or PartID2 = %1").arg(id),
                                {QStringLiteral("ID"), QStringLiteral("Position")});
}

void CIndivPlayersView::DeleteRecordData(long id)
{
    // Inside the run's transaction: the person's undrawn competition rows go with him.
    CZorDoc* d = doc();
    CCompPlayersSet rows(d, d->GetDatabase());
    rows.m_strFilter = QStringLiteral("(PartID1 = %1 Or PartID2 = %1) And Position Is Null").arg(id);
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext())
        rows.Delete();
    m_marks.Forget(id);
    CPlayersView::DeleteRecordData(id);
}

// --- Hints and the type columns -------------------------------------------------------------

void CIndivPlayersView::followClassOffers()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    const ColumnFacts facts = ReadFacts(d, false);
    m_setup.FollowClassOffers(facts.hasSingles, facts.hasDoubles, facts.hasMixed, m_autoTypeColumns);
    const bool offered[3] = {facts.hasSingles, facts.hasDoubles, facts.hasMixed};
    CRegistry reg;
    const unsigned stored =
        reg.GetProfileInt(m_columns.Section(), QStringLiteral("StandardColumns"), int(indiv::kStoredStandardDefault));
    const indiv::TypeColumns r =
        indiv::FollowClassOffers(m_columns.Hidden(), m_setup.Sets().standard, m_autoTypeColumns, offered, stored);
    m_setup.SetStandard(r.standard);
    // The "Standardspalten" command shows the type columns the classes offer now, not those
    // offered when the list was filled (it hid a just offered "Einzel" again).
    m_columns.ChangeStandardSet((m_columns.Standard() & ~indiv::kTypeColumns) | (r.standard & indiv::kTypeColumns));
    // The editors of the type columns follow the offers as well: rebuilt with the columns.
    ChangeHiddenColumns(r.hidden);
}

void CIndivPlayersView::OnUpdateHint(long hint, CObject* hintObject)
{
    if (!persons())
        return;
    const bool wasAuto = m_autoTypeColumns;
    if ((hint & hint::Participants) || ((hint & hint::sender::Players) && (hint & hint::Options)))
        readViewOptions();
    if ((hint & hint::Classes) || wasAuto != m_autoTypeColumns)
        followClassOffers();
    CPlayersView::OnUpdateHint(hint, hintObject);
    if (hint & hint::CompParticipants)
        m_pane.ReadEntries();
    if (hint & (hint::Participants | hint::CompParticipants | hint::sender::Players))
        m_pane.Show();
    m_listCtrl.viewport()->update();
}

void CIndivPlayersView::PrepareColumnMenu(int column)
{
    m_paidPopupOpen = column == ColPaid;
    CPlayersView::PrepareColumnMenu(column);
}

bool CIndivPlayersView::PreTranslateKey(QWidget* focus, int key)
{
    return m_pane.PreTranslateKey(focus, key);
}
