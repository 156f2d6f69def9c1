// Competition names, stage numbers and stage texts from the chain of
// competitions that feed one another.

#include "foundation/document/CompetitionStages.h"
#include "foundation/document/StoreEdit.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/JetSql.h"
#include "foundation/names/ClassNames.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/RecordsetDocument.h"
#include "strings/Collation.h"
#include "strings/StringUtil.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using zor::dao::CriteriaText;

// One competition set over the whole table with its own sort.
void openCompetitions(CCompetitionsSet& set, const QString& sort, const QString& filter = QString())
{
    // Sort and filter must be set before Open, which builds its query from them.
    set.m_strSort = sort;
    set.m_strFilter = filter;
    set.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
}

// The record set finds the field by the address of its member, so member must point into this same
// set.
bool isNull(const CDaoRecordset& set, const void* member)
{
    return set.IsFieldNull(member);
}

// A first stage of several round-robin groups.
bool isGroupStage(const CCompetitionsSet& c)
{
    return !isNull(c, &c.m_PlayMode) && c.m_PlayMode == 1 && !isNull(c, &c.m_GroupCnt) && c.m_GroupCnt > 1;
}

// A null stage counts as the first (entrants enter it directly).
short stageOf(const CCompetitionsSet& c)
{
    return isNull(c, &c.m_TourneyStage) ? short(1) : c.m_TourneyStage;
}
// The text with the characters of set removed from both ends.
QString trimChars(const QString& text, const QString& set)
{
    // "(A)" trimmed of "()" gives "A"; a text made up wholly of set's characters ends empty, as
    // start stops at end.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && set.contains(text.at(start)))
        ++start;
    while (end > start && set.contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// Events are recognised by this comparison between neighbouring rows, so the rows must come sorted
// by common name with equal names together.
bool sameName(const QString& a, const QString& b)
{
    return zor::CollateNoCase(a, b) == 0;
}

// The stage text of a competition: its stage, the highest stage of its event, whether it is a stage of
// several round-robin groups (play mode 1) or of several groups of any round-robin mode.
QString stageText(int stage, int highest, bool groupStage, bool anyGroups)
{
    // With a highest stage of 3 the texts are "Vorrunde" (if in groups), "Zwischenrunde" and
    // "Endrunde". With 4, stages 2 and 3 become "1. Zwischenrunde" and "2. Zwischenrunde". A
    // highest stage that is itself a group stage is no "Endrunde" and falls through to the
    // intermediate texts.
    if (stage == 1)
        return anyGroups ? QStringLiteral("Vorrunde") : QString();
    if (stage == highest && !groupStage)
        return QStringLiteral("Endrunde");
    if (stage == 2 && highest <= 3)
        return QStringLiteral("Zwischenrunde");
    return QStringLiteral("%1. Zwischenrunde").arg(stage - 1);
}

bool anyGroups(const CCompetitionsSet& c)
{
    // The same test as StageRow::AnyGroups. StagesToMend foretells the writes of checkFinalStages
    // only while the two agree, as do isGroupStage and StageRow::GroupStage.
    return !isNull(c, &c.m_PlayMode) && c.m_PlayMode != 0 && c.m_PlayMode != 2 && !isNull(c, &c.m_GroupCnt) &&
           c.m_GroupCnt > 1;
}

using StageRow = CCompetitionStages::StageRow;

}  // namespace

// The database must be given here; unlike the members that fall back to the document's, this
// static function has none to fall back on.
QList<StageRow> CCompetitionStages::ReadStageRows(CDaoDatabase* db)
{
    QList<StageRow> rows;
    zor::dao::Statement read = db->GetConnection().Prepare(
        QStringLiteral("SELECT CommonName, TourneyStage, PlayMode, GroupCnt, TourneyStageText, ID, Name, "
                       "PartCompetition FROM [Competitions] ORDER BY CommonName COLLATE ZORTEXT, TourneyStage, "
                       "RankOffset"));
    // Null stays apart from 0, and the value is narrowed to short like the stage field that the
    // mend writes. The column numbers follow the SELECT list and the order of StageRow's fields,
    // so a new column has to be placed in all three.
    const auto number = [&read](int col) {
        return read.IsNull(col) ? std::nullopt : std::optional<int>(int(short(read.Int64(col))));
    };
    while (read.Step())
        rows << StageRow{!read.IsNull(0), read.Text(0),        number(1),    number(2),   number(3),
                         read.Text(4),    long(read.Int64(5)), read.Text(6), read.Text(7)};
    return rows;
}

bool CCompetitionStages::CheckFinalTourneyStage(CDaoDatabase* db)
{
    return checkFinalStages(db);
}

bool CCompetitionStages::FinalStagesToMend(CDaoDatabase* db)
{
    if (!db)
        db = m_doc->GetDatabase();
    return StagesToMend(ReadStageRows(db));
}

// Runs both passes of checkFinalStages on the rows without writing. The list is taken by value
// because it is sorted anew here.
bool CCompetitionStages::StagesToMend(QList<StageRow> rows)
{
    // The columns the mend reads, by one statement (two record sets over the whole table and a find per event
    // were most of opening the placings), with the mend's rules in its order: each event's stages from the
    // highest (the mend's own sort, the rank offsets' order kept among equal stages).
    std::stable_sort(rows.begin(), rows.end(), [](const StageRow& a, const StageRow& b) {
        // Rows without a common name come first, and within an event null stages come last, after
        // stage 1.
        if (a.named != b.named)
            return !a.named;
        if (const int c = zor::CollateNoCase(a.name, b.name); c != 0)
            return c < 0;
        return a.stage && (!b.stage || *a.stage > *b.stage);
    });
    const auto groupStageOf = [&rows](const QString& name, int stage) {
        return std::any_of(rows.begin(), rows.end(), [&](const StageRow& r) {
            // A null stage doesn't match here, although Stage() counts it as 1: the criteria of
            // the mend compare the stored field, and null equals nothing there.
            return r.named && sameName(r.name, name) && r.stage == stage && r.GroupStage();
        });
    };
    QString current;
    int expectedFinal = 0;
    int highest = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const StageRow& r = rows.at(i);
        // The first row needs its own test, since its name may be empty like the initial current.
        if (i == 0 || !sameName(r.name, current)) {
            current = r.name;
            // The first row of an event carries its highest stage. If a group stage has that
            // number, the final must come one later: a highest group stage 2 makes 3 the expected
            // final.
            expectedFinal = r.Stage();
            if (groupStageOf(current, expectedFinal))
                ++expectedFinal;
        }
        if (r.Stage() > 1 && r.Stage() < expectedFinal && !r.GroupStage())
            return true;
    }
    // Reached only when no number needs changing, so the texts can be judged by the numbers as
    // they are. The test for i == 0 matters again, as current still holds the last event of the
    // loop above.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const StageRow& r = rows.at(i);
        if (i == 0 || !sameName(r.name, current)) {
            current = r.name;
            highest = r.Stage();
        }
        if (r.text != stageText(r.Stage(), highest, r.GroupStage(), r.AnyGroups()))
            return true;
    }
    return false;
}

bool CCompetitionStages::checkFinalStages(CDaoDatabase* db)
{
    if (!db)
        db = m_doc->GetDatabase();
    bool changed = false;
    // A second set for the searches, so that FindFirst doesn't move the record the loop stands on.
    CCompetitionsSet lookup(m_doc, db);
    openCompetitions(lookup, QString());
    CCompetitionsSet comps(m_doc, db);
    openCompetitions(comps, QStringLiteral("CommonName, TourneyStage Desc, RankOffset"));

    // Stages between the first and the last of an event are the final stage's
    // number too, unless they are group stages.
    QString current;
    bool first = true;
    int expectedFinal = 0;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        if (first || !sameName(comps.m_CommonName, current)) {
            first = false;
            current = comps.m_CommonName;
            expectedFinal = stageOf(comps);
            if (lookup.FindFirst(QStringLiteral("CommonName = '%1' And TourneyStage = %2 And PlayMode = 1 And "
                                                "GroupCnt Is Not Null And GroupCnt > 1")
                                     .arg(CriteriaText(current), QString::number(expectedFinal))))
                ++expectedFinal;
        }
        const int stage = stageOf(comps);
        // Of the stages 4, 3 and 2 with groups in stage 2 only, 3 becomes 4 and 2 stays. Stage 1
        // is left alone too.
        if (stage > 1 && stage < expectedFinal && !isGroupStage(comps)) {
            comps.Edit();
            comps.m_TourneyStage = short(expectedFinal);
            // The store stands before the ||; the other way round, a first change would keep later
            // records from being written.
            changed = zor::document::StoreEdit(comps) || changed;
        }
    }

    // Renumbering can change the order within an event, and the next loop takes the highest stage
    // from its first row, so the records are read again.
    comps.Requery();
    first = true;
    int highest = 0;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        if (first || !sameName(comps.m_CommonName, current)) {
            first = false;
            current = comps.m_CommonName;
            highest = stageOf(comps);
        }
        const int stage = stageOf(comps);
        const QString text = stageText(stage, highest, isGroupStage(comps), anyGroups(comps));
        // Writing only on a difference keeps a second run from reporting a change.
        if (comps.m_TourneyStageText != text) {
            comps.Edit();
            comps.m_TourneyStageText = text;
            changed = zor::document::StoreEdit(comps) || changed;
        }
    }
    return changed;
}

// Works in three steps that build on one another: split the names and count the stages, let
// CheckFinalTourneyStage correct numbers and texts, then compose the names from the results.
bool CCompetitionStages::UpdateCompetitionsList(CDaoDatabase* db)
{
    if (!db)
        db = m_doc->GetDatabase();
    bool changed = false;
    CCompetitionsSet lookup(m_doc, db);
    openCompetitions(lookup, QString());
    CCompetitionsSet comps(m_doc, db);
    openCompetitions(comps, QString());
    // The longest chain of predecessors there can be; references in a circle end here.
    const long maxChain = comps.GetRecordCount();

    for (; !comps.IsEOF(); comps.MoveNext()) {
        QString common = comps.m_Name;
        QString part;
        const int pos = CClassNames::FindPosTourneyStageText(comps.m_Name);
        if (pos >= 0) {
            // If pos is at the bracket, "Herren (1.-8. Platz)" splits into "Herren" and "1.-8.
            // Platz". A part without a leading number, such as "Endrunde", is a stage text and not
            // kept as part.
            common = zor::TrimRight(comps.m_Name.left(pos));
            part = trimChars(comps.m_Name.mid(pos), QStringLiteral("()"));
            if (zor::LeadingNumber(part) == 0)
                part.clear();
        }
        int stage = 1;
        QSet<long> seen{comps.m_ID};
        // Walks back through the feeders, one stage per step, following the first one found. If A
        // feeds B and B feeds C, C finds B and then A and ends at stage 3.
        for (long id = comps.m_ID; stage <= maxChain && lookup.FindFirst(FeederCriteria(id)); ++stage) {
            id = lookup.m_ID;
            // Breaking skips the ++stage, so a competition that feeds itself stays at stage 1.
            if (seen.contains(id))
                break;
            seen.insert(id);
        }
        // stageOf hides a null stage as 1, so null is tested separately; the number has to be
        // stored because the filters below look for TourneyStage = 1.
        if (comps.m_CommonName != common || stageOf(comps) != stage || isNull(comps, &comps.m_TourneyStage) ||
            comps.m_PartCompetition != part) {
            comps.Edit();
            comps.m_CommonName = common;
            comps.m_TourneyStage = short(stage);
            comps.m_PartCompetition = part;
            changed = zor::document::StoreEdit(comps) || changed;
        }
    }

    // Must run before the names are built, which use the stage texts it writes.
    if (CheckFinalTourneyStage(db))
        changed = true;

    CCompetitionsSet firsts(m_doc, db);
    openCompetitions(firsts, QString(), QStringLiteral("TourneyStage = 1"));
    CCompetitionsSet event(m_doc, db);
    // An event with two first-stage competitions comes up twice; once its names are stored, the
    // second round finds nothing to change.
    for (; !firsts.IsEOF(); firsts.MoveNext()) {
        const QString common = firsts.m_CommonName;
        const QString nameCriteria = QStringLiteral("CommonName = '%1'").arg(CriteriaText(common));
        event.m_strFilter = nameCriteria;
        event.m_strSort = QStringLiteral("TourneyStage Desc, RankOffset");
        if (event.IsOpen())
            event.Requery();
        else
            event.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        // One competition with a loser list makes the whole event one of placements, whose later
        // stages are named by places and not by stage text.
        const bool placements =
            event.FindFirst(QStringLiteral("LooserCompIDList Is Not Null And LooserCompIDList <> ''"));

        event.m_strSort = QStringLiteral("CommonName, TourneyStage, RankOffset");
        for (int stage = 1;; ++stage) {
            event.m_strFilter = QStringLiteral("%1 And TourneyStage = %2").arg(nameCriteria, QString::number(stage));
            event.Requery();
            if (event.IsEOF())
                break;
            for (; !event.IsEOF(); event.MoveNext()) {
                QString part;
                QString name = common;
                if (placements && stage > 1) {
                    const int count = isNull(event, &event.m_ParticipCnt) ? 0 : event.m_ParticipCnt;
                    int firstPlace = 1;
                    int lastPlace = count;
                    // The offset is the number of places before this competition: 8 entrants with
                    // offset 8 play for "9.-16. Platz", with a null offset for "1.-8. Platz".
                    if (!isNull(event, &event.m_RankOffset)) {
                        firstPlace = event.m_RankOffset + 1;
                        lastPlace = count + event.m_RankOffset;
                    }
                    part = QStringLiteral("%1.-%2. Platz").arg(QString::number(firstPlace), QString::number(lastPlace));
                    name += QStringLiteral(" (") + part + u')';
                } else if (!event.m_TourneyStageText.isEmpty()) {
                    name += QStringLiteral(" (") + event.m_TourneyStageText + u')';
                }
                // part is empty outside placement stages, so an outdated part is cleared here.
                // Neither field written belongs to the filter or sort, so storing doesn't move
                // records under the loop.
                if (event.m_Name != name || event.m_PartCompetition != part) {
                    event.Edit();
                    event.m_Name = name;
                    event.m_PartCompetition = part;
                    changed = zor::document::StoreEdit(event) || changed;
                }
            }
        }
    }
    return changed;
}

// The four patterns cover the id as whole list, first, last and middle item: for 12 these are
// "12", "12;40;", "40;12" and "40;12;7;". One arg call fills every %1.
QString CCompetitionStages::LooserListCriteria(long id)
{
    // The list holds "id;" per competition; an item is the whole text between separators.
    return QStringLiteral("(LooserCompIDList = '%1' Or LooserCompIDList Like '%1;*' Or "
                          "LooserCompIDList Like '*;%1' Or LooserCompIDList Like '*;%1;*')")
        .arg(id);
}

// The Or is not bracketed as a whole, so a caller that joins more conditions with And must add the
// brackets.
QString CCompetitionStages::FeederCriteria(long id)
{
    return QStringLiteral("NextCompID = %1 Or %2").arg(QString::number(id), LooserListCriteria(id));
}
