/*
 * Gathers the choices for merging one competition with others, then carries out the confirmed
 * answer. BuildRequest reads the competition m_id and searches the same table for partners: those
 * of its own group and sex, and one from the neighbouring group of the other sex. Apply settles
 * which classes the merged competition belongs to, adding or changing class records where the
 * sexes differ, and hands the class identifiers and the absorbed competitions to
 * CCompetitionMerger. Both methods open the competition afresh by m_id, so no record is kept
 * between the question and the answer.
 */
#include "assistant/CompMerge.h"

#include "assistant/CompetitionMerger.h"
#include "assistant/MergeNames.h"
#include "competitions/view/CompSetValues.h"

#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "port/StringTable.h"
#include "stringids/compview.h"

namespace assistant {

using compview::IdOf;
using compview::OpenWhere;

// Returns the request early in three cases: with only classes set when the competition is gone,
// and without the other-sex part when the sex text is neither of the two known words or no
// counterpart exists. An empty otherIds list is therefore a normal result.
PutTogetherRequest CCompMerge::BuildRequest()
{
    PutTogetherRequest r;
    r.classes = false;
    CCompetitionsExSet comp(&m_doc, m_doc.GetDatabase());
    OpenWhere(comp, QStringLiteral("ID = %1").arg(m_id));
    if (comp.IsEOF())
        return r;
    const QString name = comp.m_Name;
    // A null CompType counts as singles, here and in Apply, so both halves treat such a record
    // alike.
    const int type = comp.IsFieldNull(&comp.m_CompType) ? COMP_TYPE_SINGLES : comp.m_CompType;
    const short group = comp.m_GroupCode;
    const short stage = comp.m_Stage;
    // SQL never matches Null with an equals sign, so a missing SexCode needs its own Is Null
    // condition to find partners that lack it too.
    const QString sexCode = comp.IsFieldNull(&comp.m_SexCode) ? QStringLiteral("SexCode Is Null")
                                                              : QStringLiteral("SexCode = %1").arg(comp.m_SexCode);
    const QString sexText = comp.IsFieldNull(&comp.m_Sex) ? QString() : comp.m_Sex;
    SeedRequest(r, name);

    CCompetitionsExSet candidates(&m_doc, m_doc.GetDatabase());
    candidates.m_strSort = QStringLiteral("Stage");
    // Partners share group, type and sex code, have the same or a higher Stage, and carry a Status
    // of Null or 0. The competition itself is excluded, since it is the one that absorbs.
    OpenWhere(candidates, QStringLiteral("GroupCode = %1 And CompType = %2 And %3 And Stage >= %4 And ID <> %5 "
                                         "And (Status Is Null Or Status = 0)")
                              .arg(QString::number(group), QString::number(type), sexCode, QString::number(stage),
                                   QString::number(m_id)));
    for (; !candidates.IsEOF(); candidates.MoveNext()) {
        r.sameIds << int(candidates.m_ID);
        r.sameNames << candidates.m_Name;
    }

    const QString male = zor::LoadString(IDS_COMPVIEW_SEX_MALE);
    const QString female = zor::LoadString(IDS_COMPVIEW_SEX_FEMALE);
    if (sexText != male && sexText != female)
        return r;
    // Group codes come in pairs of an even code and the odd one after it. From group 3 the search
    // goes to group 2 with the male word, from group 2 to group 3 with the female word.
    const bool odd = group % 2 != 0;
    const int counterGroup = odd ? group - 1 : group + 1;
    const QString counterSex = odd ? male : female;
    // Unlike the first search, this one asks for exactly the same Stage, and only the first record
    // found is offered.
    OpenWhere(candidates, QStringLiteral("GroupCode = %1 And CompType = %2 And Sex = '%3' And Stage = %4 "
                                         "And ID <> %5 And (Status Is Null Or Status = 0)")
                              .arg(QString::number(counterGroup), QString::number(type),
                                   zor::dao::CriteriaText(counterSex), QString::number(stage), QString::number(m_id)));
    if (candidates.IsEOF())
        return r;
    r.otherIds << int(candidates.m_ID);
    r.otherNames << candidates.m_Name;
    QString typeWord;
    // The type word is split off before the merged name is built and put back behind it, so that
    // MakeMergedClassName works on the designation alone.
    const QString designation = GetNameDesignation(candidates.m_Name, &typeWord);
    r.otherProposal = MakeMergedClassName(counterGroup, designation, m_mixedName);
    if (!typeWord.isEmpty())
        r.otherProposal += QLatin1Char(' ') + typeWord;
    return r;
}

// The early returns for a missing competition or class come before the first write. After that the
// result is the one Merge reports.
bool CCompMerge::Apply(const PutTogetherRequest& answers)
{
    const QList<long> absorbed = Absorbed(answers);
    const bool different = answers.sexMode == PutTogetherRequest::Different;
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    CCompetitionsSet comp(&m_doc, m_doc.GetDatabase());
    OpenWhere(comp, QStringLiteral("ID = %1").arg(m_id));
    if (comp.IsEOF())
        return false;
    const int type = comp.IsFieldNull(&comp.m_CompType) ? COMP_TYPE_SINGLES : comp.m_CompType;
    const long ownClass = IdOf(comp, comp.m_ClassID);
    QList<long> targets;
    // Without a change of sex mode the existing classes stay the targets. A mixed competition can
    // belong to two classes, so its second one is added when it is set.
    if (!different) {
        if (ownClass > 0)
            targets << ownClass;
        if (type == COMP_TYPE_MIXED && IdOf(comp, comp.m_ClassID2) > 0)
            targets << comp.m_ClassID2;
    } else {
        // The class name is the answer without its last word: "U15 Singles" has its last blank at
        // 3 and gives "U15". A name without a blank is used whole.
        const qsizetype blank = answers.name.lastIndexOf(QLatin1Char(' '));
        const QString className = blank < 0 ? answers.name : answers.name.left(blank);
        CClassesSet own(&m_doc, m_doc.GetDatabase());
        OpenWhere(own, QStringLiteral("ID = %1").arg(ownClass));
        if (own.IsEOF())
            return false;
        // In a team tournament the competition's own class is renamed in place; no other class is
        // looked up or added.
        if (team) {
            own.Edit();
            own.SetValue(own.m_Name, className);
            own.Update();
            targets << ownClass;
        } else {
            CClassesSet target(&m_doc, m_doc.GetDatabase());
            OpenWhere(target, QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(className)));
            long targetID = 0;
            if (target.IsEOF()) {
                targetID = target.GetNextKeyID();
                target.AddNew();
                target.SetValue(target.m_ID, targetID);
                target.SetValue(target.m_Name, className);
                // The new class takes the even code of the pair: 3 becomes 2, and 2 stays 2.
                target.SetValue(target.m_GroupCode, short(own.m_GroupCode % 2 ? own.m_GroupCode - 1 : own.m_GroupCode));
                target.SetValue(target.m_Stage, own.m_Stage);
                // Limits that are Null in the own class are not set in the new one, so no limit
                // value is written where none existed.
                if (!own.IsFieldNull(&own.m_LowerDate))
                    target.SetValue(target.m_LowerDate, own.m_LowerDate);
                if (!own.IsFieldNull(&own.m_UpperDate))
                    target.SetValue(target.m_UpperDate, own.m_UpperDate);
                if (!own.IsFieldNull(&own.m_TTRMin))
                    target.SetValue(target.m_TTRMin, own.m_TTRMin);
                if (!own.IsFieldNull(&own.m_TTRMax))
                    target.SetValue(target.m_TTRMax, own.m_TTRMax);
                if (!own.IsFieldNull(&own.m_Age))
                    target.SetValue(target.m_Age, own.m_Age);
                target.SetValue(target.m_Sex, short(2));
                target.SetValue(target.m_SingleCompetition, 0);
                target.SetValue(target.m_DoubleCompetition, 0);
                target.SetValue(target.m_MixedCompetition, 0);
                target.Update();
                // After AddNew and Update the new record is not the current one in DAO. Reopening
                // by its identifier positions the set for the Edit below.
                OpenWhere(target, QStringLiteral("ID = %1").arg(targetID));
            } else {
                targetID = target.m_ID;
            }
            if (type == COMP_TYPE_SINGLES || type == COMP_TYPE_DOUBLES) {
                target.Edit();
                // Only the flag of the merged type is touched; mixed and other types leave both
                // classes' flags as they are.
                target.SetValue(type == COMP_TYPE_SINGLES ? target.m_SingleCompetition : target.m_DoubleCompetition, 1);
                target.Update();
                // When the name found is that of the own class, clearing the flag would undo the
                // value just set above.
                if (ownClass != targetID) {
                    own.Edit();
                    own.SetValue(type == COMP_TYPE_SINGLES ? own.m_SingleCompetition : own.m_DoubleCompetition, 0);
                    own.Update();
                }
            }
            targets << targetID;
        }
    }
    CCompetitionMerger merger(m_doc, different, answers.keepEmpty, m_mixedName);
    return merger.Merge(m_id, targets, absorbed, answers.name);
}

}  // namespace assistant
