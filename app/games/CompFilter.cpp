/*
 * Turns a choice in the competition box, the part box or the chooser into a CompID criterion, and
 * a confirmed choice back into the texts both boxes should select. Competition rows come in
 * through ICompFacts, whose document version opens a fresh recordset for each question.
 * FilterState keeps its criteria as four pieces that Criteria() joins with base in front, so the
 * later pieces can begin with " And ". Picking "all parts" rebuilds the criterion from compIDs, so
 * these must already hold the IDs of the event last selected.
 */
#include "games/CompFilter.h"

#include "competitions/CommonCompList.h"

#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "port/StringTable.h"
#include "stringids/games.h"
#include "foundation/names/ClassNames.h"

namespace gamelist {

std::optional<CompFacts> CDocCompFacts::Find(long id) const
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(id);
    set.Open();
    if (set.IsEOF())
        return std::nullopt;
    CompFacts f;
    f.id = set.m_ID;
    f.name = set.IsFieldNull(&set.m_Name) ? QString() : set.m_Name;
    f.commonName = set.IsFieldNull(&set.m_CommonName) ? QString() : set.m_CommonName;
    f.partCompetition = set.IsFieldNull(&set.m_PartCompetition) ? QString() : set.m_PartCompetition;
    // A null stage counts as 1, the stage that BoxTextsForChoice shows by its plain name. A null
    // NextCompID becomes 0, which is read there as "no further stage", hence a final.
    f.stage = set.IsFieldNull(&set.m_TourneyStage) ? 1 : set.m_TourneyStage;
    f.nextCompID = set.IsFieldNull(&set.m_NextCompID) ? 0 : set.m_NextCompID;
    return f;
}

int CDocCompFacts::CompetitionCount() const
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.Open();
    return int(set.GetRecordCount());
}

int CDocCompFacts::HighestStageOf(const QString& commonName) const
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    // The name is user text: quoted, so "Kids' Cup" reads as one literal.
    set.m_strFilter = QStringLiteral("CommonName = '%1'").arg(zor::dao::CriteriaText(commonName));
    set.m_strSort = QStringLiteral("TourneyStage Desc");
    set.Open();
    // Descending order puts nulls last, so a null in the first row means that no competition of
    // this name has a stage.
    if (set.IsEOF() || set.IsFieldNull(&set.m_TourneyStage))
        return 0;
    return set.m_TourneyStage;
}

int CDocCompFacts::MaxWinSets() const
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strSort = QStringLiteral("WinSets Desc");
    set.Open();
    int most = set.IsEOF() || set.IsFieldNull(&set.m_WinSets) ? 0 : set.m_WinSets;
    // The same recordset is asked a second time; the new filter and sort take effect with Requery.
    // With a highest WinSets of 3 and a highest deviating count of 4 the result is 4.
    set.m_strFilter = QStringLiteral("DevWinSetsCnt Is Not NULL");
    set.m_strSort = QStringLiteral("DevWinSetsCnt Desc");
    set.Requery();
    if (!set.IsEOF() && !set.IsFieldNull(&set.m_DevWinSetsCnt))
        most = qMax(most, int(set.m_DevWinSetsCnt));
    return most;
}

QList<CompBoxEntry> CompetitionBoxEntries(const CCommonCompList& events)
{
    QList<CompBoxEntry> entries;
    // The order matters: ShowAllGames selects index 0 and expects "all competitions" there.
    entries << CompBoxEntry{zor::LoadString(IDS_GL_ALL_COMPS), {kAllCompsEntry}}
            << CompBoxEntry{zor::LoadString(IDS_GL_SEVERAL_COMPS), {kSeveralCompsEntry}};
    for (const CCommonCompList::Group& g : events.Groups())
        entries << CompBoxEntry{g.name, g.ids};
    return entries;
}

QList<PartBoxEntry> PartBoxEntries(const QList<long>& ids, const ICompFacts& facts)
{
    QList<PartBoxEntry> entries;
    if (ids.isEmpty() || (ids.size() == 1 && (ids[0] == kAllCompsEntry || ids[0] == kSeveralCompsEntry)))
        return entries;
    // A single competition has parts to offer only if its part name is filled; several IDs get the
    // list without this test. IDs that are not found are left out of it.
    if (ids.size() == 1) {
        const std::optional<CompFacts> f = facts.Find(ids[0]);
        if (!f || f->partCompetition.isEmpty())
            return entries;
    }
    entries << PartBoxEntry{zor::LoadString(IDS_GL_ALL_PARTS), kAllPartsEntry};
    for (long id : ids)
        if (const std::optional<CompFacts> f = facts.Find(id))
            entries << PartBoxEntry{CClassNames::GetPartCompName(f->name), id};
    return entries;
}

QString CompCriteria(const QList<long>& ids)
{
    // The brackets keep the Or inside this piece: without them "base And CompID = 3 Or CompID = 5"
    // would let every game of competition 5 through, whatever base demands.
    QStringList parts;
    for (long id : ids)
        parts << QStringLiteral("CompID = %1").arg(id);
    // Empty brackets would be invalid SQL, and leaving the piece out would lift the restriction;
    // ID 0 avoids both.
    if (parts.isEmpty())
        parts << QStringLiteral("CompID = 0");
    return QStringLiteral(" And (") + parts.join(QStringLiteral(" Or ")) + QStringLiteral(")");
}

FilterState::FilterState(ListKind k) : kind(k), base(BaseCriteria(k)), result(InitialResultPart(k))
{}

// The base piece stays, so the list keeps its own kind of games. The flags are assigned whole,
// which also drops OnlyCallable, WalkOvers and CurrentRound. The chooser's last selection in
// chosen is kept.
void FilterState::ShowAllGames()
{
    compSel = 0;
    compIDs = {kAllCompsEntry};
    partSel = 0;
    comp.clear();
    list.clear();
    result = InitialResultPart(kind);
    flags = filter::AllGames;
}

void FilterState::SelectEvent(int index, const QList<long>& ids)
{
    compSel = index;
    partSel = 0;
    compIDs = ids;
    comp = CompCriteria(ids);
    // AllGames and Competitions exclude each other, while the other bits survive: AllGames with
    // OnlyCallable (0x5) becomes Competitions with OnlyCallable (0x6).
    flags = (flags & ~filter::AllGames) | filter::Competitions;
}

void FilterState::SelectPart(int index, long data)
{
    partSel = index;
    // compIDs keeps the IDs of the whole event, so that the user can go from one part back to all
    // parts.
    comp = data == kAllPartsEntry ? CompCriteria(compIDs) : CompCriteria({data});
    flags = (flags & ~filter::AllGames) | filter::Competitions;
}

// The box positions and compIDs stay as they were; the entries to select afterwards come from
// BoxTextsForChoice.
void FilterState::ChooseCompetitions(const QList<QPair<QString, long>>& competitions)
{
    chosen = competitions;
    QList<long> ids;
    for (const auto& c : competitions)
        ids << c.second;
    comp = CompCriteria(ids);
    flags = (flags & ~filter::AllGames) | filter::Competitions;
}

// AllGames is tested first. It resets the result piece by this list's own kind, not the source's;
// the Competitions case leaves list and result alone. With neither flag in the source just the box
// choices are taken over.
void FilterState::ApplyFrom(const FilterState& source, bool copyChosen)
{
    if (source.flags & filter::AllGames) {
        flags = filter::AllGames;
        comp.clear();
        list.clear();
        result = InitialResultPart(kind);
    } else if (source.flags & filter::Competitions) {
        flags = (flags & ~filter::AllGames) | filter::Competitions;
        comp = source.comp;
        if (copyChosen)
            chosen = source.chosen;
    }
    compSel = source.compSel;
    compIDs = source.compIDs;
    partSel = source.partSel;
}

QPair<QString, QString> BoxTextsForChoice(const QList<long>& chosen, const ICompFacts& facts,
                                          const QList<CompBoxEntry>& compBox)
{
    QString compText, partText;
    if (chosen.isEmpty())
        return {compText, partText};
    const QString several = zor::LoadString(IDS_GL_SEVERAL_COMPS);
    const QString all = zor::LoadString(IDS_GL_ALL_COMPS);
    std::optional<CompFacts> first, last;
    if (chosen.size() == facts.CompetitionCount()) {
        compText = all;
    } else {
        // Compares stages only: the first differing one makes the choice "several". Whether the
        // competitions form one event is settled by the search through compBox below.
        for (long id : chosen) {
            const std::optional<CompFacts> f = facts.Find(id);
            if (!f)
                continue;
            last = f;
            if (!first) {
                first = f;
            } else if (f->stage != first->stage) {
                compText = several;
                break;
            }
        }
        if (compText.isEmpty() && first) {
            const int s = first->stage;
            if (s == 1) {
                compText = first->name;
            } else {
                // A following competition marks an intermediate stage. Stage 2 goes without a
                // number when the highest stage is 3, as it is then the only intermediate one.
                // With a highest stage of 4, stage 2 is numbered 1 and stage 3 is numbered 2.
                const bool inter = last && last->nextCompID != 0;
                const QString finalWord = zor::LoadString(IDS_GL_STAGE_FINAL);
                const QString interWord = zor::LoadString(IDS_GL_STAGE_INTER);
                if (!inter)
                    compText = zor::FormatString(IDS_GL_STAGE_FORMAT, first->commonName, finalWord);
                else if (s == 2 && facts.HighestStageOf(first->commonName) == 3)
                    compText = zor::FormatString(IDS_GL_STAGE_FORMAT, first->commonName, interWord);
                if (compText.isEmpty())
                    compText = zor::FormatString(IDS_GL_STAGE_N_FORMAT, first->commonName, s - 1, interWord);
            }
        }
    }
    if (chosen.size() == 1) {
        if (const std::optional<CompFacts> f = facts.Find(chosen[0]))
            partText = CClassNames::GetPartCompName(f->name);
    } else if (compText != all) {
        // The text counts only if a box entry has the same text and as many IDs as were chosen.
        // Two of an event's three parts therefore end as "several" with no part text.
        for (const CompBoxEntry& e : compBox)
            if (e.text == compText && e.ids.size() == chosen.size())
                partText = zor::LoadString(IDS_GL_ALL_PARTS);
        if (partText.isEmpty())
            compText = several;
    }
    return {compText, partText};
}

}  // namespace gamelist
