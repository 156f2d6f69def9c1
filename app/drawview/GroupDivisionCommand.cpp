/*
 * Carries a change of a group stage's division from the dialog to the database and back into the
 * lists. Run lends the loaded field to the dialog, compares the field's group count before and
 * after, and writes the new count together with any renaming of the stage. StoreDivision puts an
 * edited division into the field, where Run then finds it. The field is thus the shared state
 * between them, and it can be ahead of the database until the write succeeds. The joker option
 * takes its own way, into the profile and the tournament record.
 */
#include "drawview/GroupDivisionCommand.h"
#include "drawview/DrawBoard.h"
#include "drawview/GroupsRequest.h"

#include "drawfields/GroupField.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/DialogRequest.h"

namespace zor::drawview {

namespace {

// What the division rests on: the stage's stored counts and names, its entries and whether it is drawn.
QString divisionBasis(CDaoDatabase* db, long compID)
{
    // For the other stages and the entries just the ID column is named: the basis is about which
    // rows exist, not about what else they hold.
    const QString of = QStringLiteral("CompID = %1").arg(compID);
    return zor::rows::RowsBasis(db, QStringLiteral("Competitions"), QStringLiteral("ID = %1").arg(compID),
                                {QStringLiteral("PlayMode"), QStringLiteral("NextPlayMode"), QStringLiteral("GroupCnt"),
                                 QStringLiteral("NextGroupCnt"), QStringLiteral("NextRoundCnt"), QStringLiteral("Name"),
                                 QStringLiteral("Status")}) +
           zor::rows::RowsBasis(db, QStringLiteral("SubCompetitions"), of, {QStringLiteral("ID")}) +
           zor::rows::RowsBasis(db, QStringLiteral("CompPlayers"), of, {QStringLiteral("ID")});
}

}  // namespace

GroupsSetup CGroupDivisionCommand::SetupOf(CGroupField& field, int nextPlayMode, bool takeOver, int nextMatchesForRanks)
{
    GroupsSetup s;
    s.entrants = field.ReadCompetition();
    // A Swiss stage may hold up to 128 entrants in a group; the other kinds are bound by the
    // division's own limit.
    s.maxGroupSize = field.GetFieldKind() == PLAY_MODE_SWISS ? 128 : CGroupDivision::kMaxGroupSize;
    s.looserRounds = field.HasLooserRounds();
    s.nextPlayMode = nextPlayMode;
    s.takeOver = takeOver;
    s.nextMatchesForRanks = nextMatchesForRanks;
    s.nextGroupCount = field.NextGroupCount();
    s.nextRoundCount = field.NextRoundCount();
    s.groups = field.Groups();
    return s;
}

bool CGroupDivisionCommand::ReadRegardJokers()
{
    CRegistry reg;
    return reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardJokers"), 0) != 0;
}

// The profile is written first and in any case; the tournament record follows only if its set is
// open and stands on a row.
void CGroupDivisionCommand::WriteRegardJokers(CZorDoc* doc, bool on)
{
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardJokers"), on ? 1 : 0);
    CTourneySet* set = doc ? doc->GetTourneySet() : nullptr;
    if (!set || !set->IsOpen() || set->IsBOF() || set->IsEOF())
        return;
    const qint32 before = set->IsFieldNull(&set->m_Flags1) ? 0 : qint32(set->m_Flags1);
    // Only the one bit changes: with 0x5 stored, switching on gives 0x20005 and switching off
    // gives 0x5 again.
    const qint32 after = on ? (before | kFlags1RegardJokers) : (before & ~kFlags1RegardJokers);
    // A null field is written even when the value stays 0, so that the choice is stored as made.
    if (after == before && !set->IsFieldNull(&set->m_Flags1))
        return;
    set->Edit();
    set->SetValue(set->m_Flags1, after);
    set->Update();
}

bool CGroupDivisionCommand::StoreDivision(CGroupField& field, const CGroupsEditor& editor, bool regardJokersShown,
                                          bool regardJokers)
{
    // Both are copied before SetGroups and CreatePositions replace them; ApplyGroupDivision needs
    // the old layout to carry the placed entrants over.
    const QList<GroupData> oldGroups = field.Groups();
    const QList<FieldElem> oldPositions = field.Positions();
    field.SetGroups(editor.PerGroup());
    const GroupsSetup& s = editor.Setup();
    if (s.nextPlayMode != PLAY_MODE_GROUPS && regardJokersShown)
        WriteRegardJokers(field.Document(), regardJokers);
    field.CreatePositions(s.entrants);
    // Having no positions is a failure only if there are entrants to place; an empty stage counts
    // as stored.
    if (field.GetPosCount() == 0 && s.entrants > 0)
        return false;
    field.ApplyGroupDivision(oldGroups, oldPositions);
    // An automatic count is stored as 0, which CGroupsEditor::Load reads back as automatic.
    field.SetNextCounts(editor.PreviewGroupAuto() ? 0 : editor.PreviewGroupCount(),
                        editor.PreviewRoundAuto() ? 0 : editor.PreviewRoundCount());
    return true;
}

void CGroupDivisionCommand::Run()
{
    auto* field = dynamic_cast<CGroupField*>(m.Field());
    if (!field || !m.IsGroupField())
        return;
    // The dialog works on the field, whose count stands for entries not yet written.
    GroupsRequest request;
    request.field = field;
    // -1 matches no play mode here, so a stage without a following one gets none of the preview
    // rules.
    request.nextPlayMode = m.Stage().hasNextPlayMode ? field->NextPlayMode() : -1;
    request.takeOver = m.Stage().takesOverResults;
    request.nextMatchesForRanks = m.Stage().nextMatchesForRanks;
    if (m.Stage().topPlayersQualified)
        for (int r = 0; r < m.Entrants().GetItemCount(); ++r)
            if (m.IsTopPlayerRow(r))
                ++request.topPlayers;
    // Must be read before the dialog opens, because its OK already changes the field.
    const int before = field->GetGroupCount();
    CDaoDatabase* db = m.Doc()->GetDatabase();
    const long compID = m.CompetitionID();
    // Taken before the question is asked, so that the write can be tied to the data the user
    // decided on. The lambda holds its own copies of the database pointer and the ID.
    const zor::kit::CQuestionBasis basis([db, compID] { return divisionBasis(db, compID); });
    if (zor::AskDialog(request) != IDOK)
        return;
    const int after = field->GetGroupCount();
    if (!zor::kit::WriteOnBasis(db, basis, [&](CDaoTransaction&) {
            field->WriteGroupCount(after);
            // The name changes only when the count crosses one: from 1 to 4 the final becomes an
            // intermediate round, from 4 to 1 the reverse, and from 4 to 6 it stays.
            const bool renamed = (after == 1 && before > 1 && field->RenameIntermediateToFinal()) ||
                                 (after > 1 && before == 1 && field->RenameFinalToIntermediate());
            if (renamed)
                m.Doc()->AnnounceChange(hint::Competitions);
        })) {
        // The dialog's division lives only in the field: the stage as stored is shown again.
        if (!m.LoadCompetition(kLoadReenter))
            m.ClearView();
        return;
    }
    // A different count means new, empty positions, so the number of placed seeds starts again at
    // 0.
    if (after != before) {
        field->CreatePositions(field->ReadCompetition());
        m.State().CountPlacedSeeds(0);
    }
    // Needed with an unchanged count too, since the dialog may have changed group sizes or moved
    // entrants.
    m.RefillLists();
}

}  // namespace zor::drawview
