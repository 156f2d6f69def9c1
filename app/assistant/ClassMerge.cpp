/*
 * Merges tournament classes into the selected one, which keeps its ID and takes its name from the
 * answers. BuildRequest lists the classes that may join, Refusal tests the answers and Apply
 * writes them. Apply goes type by type: it finds or copies a base competition for the selected
 * class, collects the competitions to absorb and hands both to CCompetitionMerger. A merge across
 * sexes leaves mixed out of that loop; dissolveMixed then breaks it up and turns its pairs into
 * doubles where it can. An ID of 0 means none.
 */
#include "assistant/ClassMerge.h"

#include "assistant/CompetitionMerger.h"
#include "assistant/MergeNames.h"
#include "assistant/MergeRecords.h"
#include "competitions/view/CompDeleter.h"
#include "competitions/view/CompSetValues.h"

#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/merge.h"

namespace assistant {

using compview::IdOf;
using compview::OpenWhere;

namespace {
QString classCompFilter(long classID, int type)
{
    // A mixed competition can name the class in either of two fields. The parentheses make the
    // type test hold for both: without them And would bind first, and ClassID alone would match
    // competitions of other types.
    if (type == COMP_TYPE_MIXED)
        return QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And CompType = %2")
            .arg(QString::number(classID), QString::number(type));
    return QStringLiteral("ClassID = %1 And CompType = %2").arg(QString::number(classID), QString::number(type));
}

QString typeWordOf(int type)
{
    switch (type) {
    case COMP_TYPE_SINGLES: return zor::LoadString(IDS_SINGLES);
    case COMP_TYPE_DOUBLES: return zor::LoadString(IDS_DOUBLES);
    case COMP_TYPE_MIXED: return zor::LoadString(IDS_MIXED);
    default: return zor::LoadString(IDS_TEAM);
    }
}
}  // namespace

// Fills the dialog's lists: classes of the same group as sameIds, at most one counterpart of the
// other sex as otherIds. If the selected class is missing, the request goes back with nothing but
// its classes flag set.
PutTogetherRequest CClassMerge::BuildRequest()
{
    PutTogetherRequest r;
    r.classes = true;
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    OpenWhere(cls, QStringLiteral("ID = %1").arg(m_id));
    if (cls.IsEOF())
        return r;
    const QString name = cls.m_Name;
    const short group = cls.m_GroupCode;
    const short stage = cls.m_Stage;
    const bool sexNull = cls.IsFieldNull(&cls.m_Sex);
    const short sex = sexNull ? 0 : cls.m_Sex;
    SeedRequest(r, name);

    CClassesSet candidates(&m_doc, m_doc.GetDatabase());
    candidates.m_strSort = QStringLiteral("Stage");
    const QString sexSame = sexNull ? QString() : QStringLiteral("Sex = %1 And ").arg(sex);
    // The same group and sex, and the same stage or a higher one. For class 9 with group 4, sex 1
    // and stage 2 this reads GroupCode = 4 And Sex = 1 And Stage >= 2 And ID <> 9. A class without
    // a sex drops that condition.
    OpenWhere(candidates, QStringLiteral("GroupCode = %1 And %2Stage >= %3 And ID <> %4")
                              .arg(QString::number(group), sexSame, QString::number(stage), QString::number(m_id)));
    for (; !candidates.IsEOF(); candidates.MoveNext()) {
        r.sameIds << int(candidates.m_ID);
        r.sameNames << candidates.m_Name;
    }

    // A class already of another kind, such as mixed, has no opposite sex to offer. One with a
    // null sex goes on and is matched by group and stage alone.
    if (!sexNull && sex != SEX_FEMALE && sex != SEX_MALE)
        return r;
    // Group codes come in pairs of an even number and the odd one after it, one for each sex: 4
    // gives 5, and 5 gives 4.
    const int counterGroup = group % 2 == 0 ? group + 1 : group - 1;
    const QString sexOther = sexNull ? QString() : QStringLiteral("Sex = %1 And ").arg(1 - sex);
    // Unlike the list above, the counterpart must have exactly the same stage, and only the first
    // match is offered.
    OpenWhere(candidates,
              QStringLiteral("GroupCode = %1 And %2Stage = %3 And ID <> %4")
                  .arg(QString::number(counterGroup), sexOther, QString::number(stage), QString::number(m_id)));
    if (candidates.IsEOF())
        return r;
    r.otherIds << int(candidates.m_ID);
    r.otherNames << candidates.m_Name;
    r.otherProposal = MakeMergedClassName(counterGroup, GetNameDesignation(candidates.m_Name), m_mixedName);
    return r;
}

// Returns 0 to accept the answers, otherwise the string ID of the message. Only the name clash
// fills text, with the name in question.
unsigned CClassMerge::Refusal(const PutTogetherRequest& answers, QString& text)
{
    // Within one sex the merged class may take any name; across sexes no class, the selected one
    // included, may bear it yet (compared ignoring case).
    if (answers.sexMode != PutTogetherRequest::Different)
        return 0;
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    OpenWhere(cls, QStringLiteral("ID = %1").arg(m_id));
    if (cls.IsEOF())
        return 0;  // missing: Apply finds nothing to do
    if (cls.m_MixedCompetition)
        return IDS_MERGE_CLASS_HAS_MIXED;
    // The set holds just the selected class so far; without its filter the requery brings in the
    // whole table for the name comparison.
    cls.m_strFilter.clear();
    cls.Requery();
    if (!NameTaken(cls, answers.name, [](long) { return false; }))
        return 0;
    text = answers.name;
    return IDS_MERGE_CLASS_EXISTS;
}

long CClassMerge::baseCompetition(long classID, int type)
{
    CCompetitionsSet comp(&m_doc, m_doc.GetDatabase());
    // Sorting makes the choice definite: of several competitions of the type, the one with the
    // lowest ID is the base.
    comp.m_strSort = QStringLiteral("ID");
    OpenWhere(comp, classCompFilter(classID, type));
    return comp.IsEOF() ? 0 : comp.m_ID;
}

long CClassMerge::copyCompetition(long compID, long fromClass, long toClass)
{
    CCompetitionsSet source(&m_doc, m_doc.GetDatabase());
    OpenWhere(source, QStringLiteral("ID = %1").arg(compID));
    if (source.IsEOF())
        return 0;
    CCompetitionsSet copy(&m_doc, m_doc.GetDatabase());
    OpenWhere(copy, QStringLiteral("ID = 0"));
    const long id = copy.GetNextKeyID();
    copy.AddNew();
    CopyFieldsExcept(source, copy, {QStringLiteral("ID")});
    copy.SetFieldValue(QStringLiteral("ID"), COleVariant(id));
    // The new class takes the field in which the old one stood. For a mixed competition the link
    // to the other class is thus copied unchanged.
    if (IdOf(source, source.m_ClassID) == fromClass)
        copy.SetFieldValue(QStringLiteral("ClassID"), COleVariant(toClass));
    else if (IdOf(source, source.m_ClassID2) == fromClass)
        copy.SetFieldValue(QStringLiteral("ClassID2"), COleVariant(toClass));
    copy.Update();
    return id;
}

// Returns false only when the selected class no longer exists; nothing has been written by then.
bool CClassMerge::Apply(const PutTogetherRequest& answers)
{
    const QList<long> absorbedClasses = Absorbed(answers);
    const bool different = answers.sexMode == PutTogetherRequest::Different;
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    OpenWhere(cls, QStringLiteral("ID = %1").arg(m_id));
    if (cls.IsEOF())
        return false;
    cls.Edit();
    cls.SetValue(cls.m_Name, answers.name);
    if (different) {
        cls.SetValue(cls.m_Sex, short(SEX_MIXED));
        // A class merged across sexes takes the even code of its pair, so 5 becomes 4 and 4 stays.
        if (cls.m_GroupCode % 2 != 0)
            cls.SetValue(cls.m_GroupCode, short(cls.m_GroupCode - 1));
    }
    cls.Update();
    const short groupCode = cls.m_GroupCode;

    QList<int> types;
    if (team)
        types = {COMP_TYPE_TEAM};
    else if (different)
        types = {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES};
    else
        types = {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES, COMP_TYPE_MIXED};
    for (int type : types) {
        long baseID = baseCompetition(m_id, type);
        if (!baseID) {
            // The selected class lacks this type, so the first absorbed class that has it supplies
            // a copy as the base. The source keeps its own ID and is therefore still collected
            // below as a competition to absorb.
            for (long other : absorbedClasses) {
                if (const long source = baseCompetition(other, type)) {
                    baseID = copyCompetition(source, other, m_id);
                    if (type <= COMP_TYPE_MIXED) {
                        // The class now has a competition of this type, and its flag must say so.
                        OpenWhere(cls, QStringLiteral("ID = %1").arg(m_id));
                        cls.Edit();
                        cls.SetValue(type == COMP_TYPE_SINGLES   ? cls.m_SingleCompetition
                                     : type == COMP_TYPE_DOUBLES ? cls.m_DoubleCompetition
                                                                 : cls.m_MixedCompetition,
                                     1);
                        cls.Update();
                    }
                    break;
                }
            }
            if (!baseID)
                continue;
        }
        // Within one sex the base's own classes are the targets, which for a mixed competition can
        // be two. Across sexes everything goes to the selected class.
        QList<long> targets;
        if (different) {
            targets << m_id;
        } else {
            CCompetitionsSet base(&m_doc, m_doc.GetDatabase());
            OpenWhere(base, QStringLiteral("ID = %1").arg(baseID));
            if (IdOf(base, base.m_ClassID) > 0)
                targets << base.m_ClassID;
            if (type == COMP_TYPE_MIXED && IdOf(base, base.m_ClassID2) > 0)
                targets << base.m_ClassID2;
        }
        QList<long> absorbed;
        // Two absorbed classes can share one mixed competition, and it can even be the base
        // itself, so repeats and the base are left out.
        for (long other : absorbedClasses)
            if (const long comp = baseCompetition(other, type); comp && comp != baseID && !absorbed.contains(comp))
                absorbed << comp;
        QString name;
        // A mixed competition is named by group code and designation, the others by the new class
        // name followed by the type word.
        if (type == COMP_TYPE_MIXED) {
            QString unused;
            name = MakeMergedClassName(groupCode, GetNameDesignation(answers.name), unused) + QLatin1Char(' ') +
                   typeWordOf(type);
        } else {
            name = answers.name + QLatin1Char(' ') + typeWordOf(type);
        }
        CCompetitionMerger merger(m_doc, different, answers.keepEmpty, m_mixedName);
        merger.Merge(baseID, targets, absorbed, name);
    }
    // Comes after singles and doubles are merged, since it looks for namesakes in the merged class
    // and asks whether they already play doubles.
    if (different)
        dissolveMixed(answers.keepEmpty);
    return true;
}

// Ends the merged class's mixed competition. A pair becomes a doubles pair if both partners have a
// free namesake in the merged class; either way the mixed entries are cleared.
void CClassMerge::dissolveMixed(bool keepEmpty)
{
    CCompetitionsSet mixed(&m_doc, m_doc.GetDatabase());
    OpenWhere(mixed, classCompFilter(m_id, COMP_TYPE_MIXED));
    if (mixed.IsEOF())
        return;
    const long mixedID = mixed.m_ID;
    // Kept in locals because the class IDs are needed again after the competition has been
    // deleted.
    const long classes[2] = {IdOf(mixed, mixed.m_ClassID), IdOf(mixed, mixed.m_ClassID2)};
    CCompetitionMerger stages(m_doc, true, keepEmpty);
    stages.DeleteStages(mixedID);
    CCompPlayersSet rows(&m_doc, m_doc.GetDatabase());
    DeleteWhere(rows, QStringLiteral("CompID = %1").arg(mixedID));

    // A namesake in the merged class that plays no doubles yet.
    auto freeNamesake = [&](CPersonsSet& person) -> long {
        CPersonsSet namesake(&m_doc, m_doc.GetDatabase());
        OpenWhere(namesake, NamesakeFilter(person, m_id));
        // The conditional binds more loosely than the Or, so 0 stands for both no namesake and one
        // who already plays doubles.
        return namesake.IsEOF() || namesake.m_PlaysDouble ? 0 : namesake.m_ID;
    };
    for (long classID : classes) {
        for (long id : PersonIdsOfClass(m_doc, classID)) {
            CPersonsSet person(&m_doc, m_doc.GetDatabase());
            OpenWhere(person, QStringLiteral("ID = %1").arg(id));
            if (person.IsEOF() || !person.m_PlaysMixed)
                continue;
            const long own = freeNamesake(person);
            if (own && !person.IsFieldNull(&person.m_MixedPartnerID)) {
                CPersonsSet partner(&m_doc, m_doc.GetDatabase());
                OpenWhere(partner, QStringLiteral("ID = %1").arg(person.m_MixedPartnerID));
                const long other = partner.IsEOF() ? 0 : freeNamesake(partner);
                // Both partners need a namesake, and not the same one, or a person would be paired
                // with itself. Once the pair is written both play doubles, so meeting the second
                // partner later does not write it again.
                if (other && other != own) {
                    CPersonsSet pair(&m_doc, m_doc.GetDatabase());
                    // Each side names the other: with 12 and 31, record 12 gets partner 31, then
                    // record 31 gets partner 12.
                    for (const auto& [a, b] : {std::pair{own, other}, std::pair{other, own}}) {
                        OpenWhere(pair, QStringLiteral("ID = %1").arg(a));
                        pair.Edit();
                        pair.SetValue(pair.m_PlaysDouble, 1);
                        pair.SetValue(pair.m_DoublePartnerID, b);
                        pair.SetValue(pair.m_DoubleClassID, m_id);
                        pair.Update();
                    }
                }
            }
            OpenWhere(person, QStringLiteral("ID = %1").arg(id));
            // ClearEntry decides whether the record goes too: it is deleted only on a true result.
            if (!person.IsEOF() && compview::ClearEntry(person, COMP_TYPE_MIXED))
                person.Delete();
        }
    }
    CClassesSet cls(&m_doc, m_doc.GetDatabase());
    for (long classID : classes) {
        if (classID <= 0)
            continue;
        OpenWhere(cls, QStringLiteral("ID = %1").arg(classID));
        if (cls.IsEOF())
            continue;
        cls.Edit();
        cls.SetValue(cls.m_MixedCompetition, 0);
        cls.Update();
    }
    compview::CCompDeleter deleter(m_doc, false);
    deleter.Delete(mixedID);
    // The selected class is never deleted here, and keepEmpty spares the other one as well.
    for (long classID : classes)
        if (classID > 0 && classID != m_id && !keepEmpty)
            DeleteClassWhenUnused(m_doc, classID);
}

}  // namespace assistant
