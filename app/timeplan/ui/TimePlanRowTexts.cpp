#include "timeplan/ui/TimePlanRowTexts.h"

#include "timeplan/ParticipantTexts.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimePlanHost.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "drawfields/KoField.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <utility>

using namespace zor::timeplan;

namespace {
long entryOf(long id, bool isNull)
{
    return isNull ? 0 : id;
}
}  // namespace

CTimePlanRowTexts::CTimePlanRowTexts(ITimePlanHost& view) : m_view(view)
{}

CTimePlanRowTexts::~CTimePlanRowTexts() = default;

QPair<QString, QString> CTimePlanRowTexts::sidesOf(const TimePlanRow& g)
{
    const long ref1 = entryOf(g.refId1, g.refId1Null);
    const long ref2 = entryOf(g.refId2, g.refId2Null);
    // Entries made since the names were read (a follow-up filled by a result) are read once more.
    const QPair<QString, QString> sides = m_sideNames.Of(m_view.doc()->GetDatabase(), m_view.IsTeam(), ref1, ref2);
    // Only two known names can be of one club; placeholders never are.
    m_sameClub.Note(g.id, sides.first, sides.second, ref1, ref2);
    return sides;
}

QStringList CTimePlanRowTexts::Texts(const TimePlanRow& g, bool showOnly)
{
    CZorDoc* doc = m_view.doc();
    auto [sideA, sideB] = sidesOf(g);
    int takenOver = g.resultTakenOver;
    if (sideA.isEmpty() || sideB.isEmpty()) {
        bool played = true;
        const QPair<QString, QString> placeholders = Placeholders(g.LabelInput(), &played);
        if (sideA.isEmpty())
            sideA = placeholders.first;
        if (sideB.isEmpty())
            sideB = placeholders.second;
        // A Swiss game the stage takes over from its groups is not played: marked as such.
        // A refresh of named rows only shows it; the next rebuild stores it.
        const bool marked = takenOver != 0;
        if (marked == played && (showOnly || CTimePlanStore(doc).SetResultTakenOver(g.id, !played)))
            takenOver = played ? 0 : 1;
    }
    if (takenOver != 0)
        m_takenOver.insert(g.id);
    else
        m_takenOver.remove(g.id);
    if (m_view.IsTeam() && !g.exchangeTeamABNull && g.exchangeTeamAB)
        std::swap(sideA, sideB);
    const QString comp = g.CompetitionText();
    const QString part = g.PartText();
    QString round;
    if (g.playMode == PLAY_MODE_KO)
        round = CKoField::GetRoundShortName(g.round, g.participCnt, g.firstPlaceNull ? 1 : g.firstPlace,
                                            g.prevOffsetNull ? 0 : g.prevOffset);
    else if (g.playMode == PLAY_MODE_DOUBLE_KO)
        round = CGameLabel::RoundCode(g.LabelInput());
    else
        round = QString::number(g.round);
    return {
        g.startTimeNull ? QString() : doc->FormatStartTime(g.startTime),
        g.plannedTable1Null ? QString() : QString::number(g.plannedTable1),
        g.plannedTable2Null ? QString() : QString::number(g.plannedTable2),
        comp,
        part,
        round,
        g.matchNumNull ? QString() : QString::number(g.matchNum),
        sideA,
        QStringLiteral("-"),
        sideB,
    };
}

void CTimePlanRowTexts::NoteRow(const TimePlanRow& g)
{
    sidesOf(g);
    m_takenOver.remove(g.id);
}

CParticipantTexts& CTimePlanRowTexts::Previews()
{
    if (!m_previews)
        m_previews = std::make_unique<CParticipantTexts>(m_view.doc());
    return *m_previews;
}

QPair<QString, QString> CTimePlanRowTexts::Placeholders(const GameLabelInput& game, bool* played)
{
    return Previews().Texts(game, played);
}

void CTimePlanRowTexts::KeepOutOfSelection(int row)
{
    CRepListCtrl* list = m_view.List();
    if (!m_takenOver.contains(long(list->GetItemData(row))))
        return;
    // Out of the selection change first: the list is still handing it out.
    QMetaObject::invokeMethod(
        &m_view.Window(),
        [this, list, row] {
            if (row < list->GetItemCount() && m_takenOver.contains(long(list->GetItemData(row))))
                list->SetItemState(row, 0, LVIS_SELECTED);
        },
        Qt::QueuedConnection);
}

void CTimePlanRowTexts::ReadSameClubs()
{
    if (CZorDoc* d = m_view.doc())
        m_sameClub.Reload(d, m_view.IsTeam(), gamelist::CSameClubMarks::TeamKeys::OneClubWhenSame);
}

void CTimePlanRowTexts::StartOver()
{
    m_sideNames.Clear();
    m_takenOver.clear();
    // Previews of an unchanged file say what they said (building them was most of a refill).
    if (m_previews)
        m_previews->ResetIfFileChanged();
}

void CTimePlanRowTexts::GamesChanged(const QString& table, const QString& ids)
{
    // Asked only when previews were made: the statement is the cost of a refresh of named rows.
    if (m_previews) {
        QSet<long> comps;
        zor::dao::Statement named = m_view.doc()->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT DISTINCT CompID FROM [%1] WHERE ID IN (%2)").arg(table, ids));
        while (named.Step())
            comps.insert(named.IsNull(0) ? 0 : long(named.Int64(0)));
        m_previews->Forget(comps);
    }
}
