/*
 * Decides which class or classes a partner command concerns and whether it may run, and carries
 * out the consistency check and the pair assignment. The class methods give a PartnerClasses value
 * that Enabled, CheckConsistency and AssignPartners then take. AssignPartners gathers persons and
 * stored pairs into a request, lets the dialog change the pairs, filters the answer and hands it
 * to CPartnerChanges::StorePairs. A question basis, started before the first question and extended
 * before the dialog, goes along so that the store can notice data changed in between.
 */
#include "players/PartnerCommands.h"

#include "players/AssignPartnersRequest.h"
#include "players/EntryChecks.h"
#include "players/PartnerArea.h"
#include "players/PartnerChanges.h"
#include "players/PersonChanges.h"
#include "players/PlayerChecks.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/partners.h"

#include <QHash>
#include <QSet>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// With a name pointer it also fetches the class name. When the class is not found the string is
// left as it was, so callers start with an empty one.
bool classExists(CZorDoc* doc, long classID, QString* name = nullptr)
{
    if (!IsRealID(classID))
        return false;
    CClassesSet c(doc, doc->GetDatabase());
    c.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    c.Open();
    if (c.IsEOF())
        return false;
    if (name)
        *name = c.m_Name;
    return true;
}

}  // namespace

PartnerClasses CPartnerCommands::DoubleClasses(long barClass, long personID) const
{
    // An existing bar class wins over the person, who is then not read at all.
    if (classExists(m_pDoc, barClass))
        return {barClass, 0};
    PartnerPerson p;
    if (!CPartnerArea(m_pDoc).ReadPerson(personID, p))
        return {};
    return {p.doubleClass ? p.doubleClass : p.classID, 0};
}

PartnerClasses CPartnerCommands::MixedClasses(long barClass, long personID) const
{
    if (classExists(m_pDoc, barClass))
        return {barClass, GetMixedPairClass(m_pDoc, barClass)};
    PartnerPerson p;
    if (!CPartnerArea(m_pDoc).ReadPerson(personID, p))
        return {};
    // MixedClassID names the other side, so the person's side is found by going back from it. With
    // 10 and 20 joined and a MixedClassID of 20 the result is {10, 20}, even if his own ClassID is
    // neither of them.
    if (p.mixedClass)
        return {GetMixedPairClass(m_pDoc, p.mixedClass), p.mixedClass};
    if (!p.classID)
        return {};
    // If the class is joined with no other, second is not a real id and Enabled refuses the
    // command.
    return {p.classID, GetMixedPairClass(m_pDoc, p.classID)};
}

bool CPartnerCommands::Enabled(int compType, const PartnerClasses& classes) const
{
    if (!IsRealID(classes.first))
        return false;
    if (compType == COMP_TYPE_MIXED && !IsRealID(classes.second))
        return false;
    return CEntryChecks(m_pDoc).IsCompTypeOfClass(classes.first, compType);
}

bool CPartnerCommands::CommandsOffered(int compType, long barClass, long personID) const
{
    if (compType != COMP_TYPE_MIXED)
        return Enabled(compType, DoubleClasses(barClass, personID));
    // Looser than Enabled for mixed: no second class is asked for, and the person's stored mixed
    // class is tested itself, not its counterpart. The menu can therefore offer a command that
    // Enabled then refuses.
    long cls = barClass;
    if (!classExists(m_pDoc, barClass)) {
        PartnerPerson p;
        if (!CPartnerArea(m_pDoc).ReadPerson(personID, p))
            return false;
        cls = p.mixedClass ? p.mixedClass : p.classID;
    }
    return CEntryChecks(m_pDoc).IsCompTypeOfClass(cls, COMP_TYPE_MIXED);
}

QString CPartnerCommands::classesText(int compType, const PartnerClasses& classes, const char* separator) const
{
    QString first, second;
    // A class that does not exist adds nothing to the text, so a mixed command with one existing
    // class shows just that name without a separator.
    classExists(m_pDoc, classes.first, &first);
    if (compType == COMP_TYPE_MIXED && classExists(m_pDoc, classes.second, &second))
        return QStringList{first, second}.join(QLatin1String(separator));
    return first;
}

int CPartnerCommands::CheckConsistency(int compType, const PartnerClasses& classes)
{
    // A command that may not run answers PARTNERS_FAILED without a message, so the value alone
    // does not tell it from a check that failed.
    if (!Enabled(compType, classes))
        return CCompEntries::PARTNERS_FAILED;
    const bool mixed = compType == COMP_TYPE_MIXED;
    const int r =
        CCompEntries(m_pDoc).CheckPartners(compType, classes.first, mixed ? classes.second : zor::entries::kNullID);
    const QString name = classesText(compType, classes, "/");
    if (r == CCompEntries::PARTNERS_CONSISTENT)
        AfxMessageBox(zor::LoadString(mixed ? IDS_PT_MIXED_CONSISTENT : IDS_PT_DOUBLES_CONSISTENT).arg(name),
                      MB_OK | MB_ICONINFORMATION);
    else if (r == CCompEntries::PARTNERS_NONE)
        AfxMessageBox(zor::LoadString(mixed ? IDS_NONE_PRESENT_MIXED : IDS_NONE_PRESENT_DOUBLES).arg(name),
                      MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(
            zor::LoadString(mixed ? IDS_MIXED_PARTNERS_INCONSISTENT : IDS_DOUBLE_PARTNERS_INCONSISTENT).arg(name),
            MB_OK | MB_ICONSTOP);
    return r;
}

bool CPartnerCommands::AssignPartners(int compType, const PartnerClasses& classes, QList<long>* changed,
                                      bool* classesReset)
{
    if (!Enabled(compType, classes))
        return false;
    const bool mixed = compType == COMP_TYPE_MIXED;
    const QString typeName = zor::LoadString(mixed ? IDS_MIXED : IDS_DOUBLES);
    // The questions rest on how far the class's competition has got and on the
    // pairs the dialog shows: a draw or a pair stored meanwhile stops the store.
    zor::kit::CQuestionBasis basis([this, compType, &classes] {
        // classes is captured by reference, which holds because basis is a local of this call.
        return QString::number(m_pDoc->GetClassCompetitionStatus(classes.first, compType));
    });
    if (m_pDoc->GetClassCompetitionStatus(classes.first, compType) != COMP_STATUS_NOT_STARTED) {
        const QString text = zor::LoadString(IDS_PT_PAIRS_STARTED).arg(typeName, classesText(compType, classes, " / "));
        // No is the preselected button, so pressing Enter by mistake does not open the pairs of a
        // competition that has started.
        if (AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return false;
    }
    const int r =
        CCompEntries(m_pDoc).CheckPartners(compType, classes.first, mixed ? classes.second : zor::entries::kNullID);
    // Only PARTNERS_FAILED stops here. PARTNERS_NONE goes on to the dialog, since a class without
    // pairs is the plain case for assigning them.
    if (r == CCompEntries::PARTNERS_FAILED) {
        AfxMessageBox(zor::LoadString(mixed ? IDS_MIXED_PARTNERS_INCONSISTENT : IDS_DOUBLE_PARTNERS_INCONSISTENT)
                          .arg(classesText(compType, classes, "/")),
                      MB_OK | MB_ICONSTOP);
        return false;
    }

    AssignPartnersRequest request;
    request.compType = compType;
    QString first, second;
    classExists(m_pDoc, classes.first, &first);
    request.classNames << first;
    if (mixed && classExists(m_pDoc, classes.second, &second))
        request.classNames << second;
    CPartnerArea area(m_pDoc);
    QHash<long, QString> texts;
    // Texts are loaded for all persons, not just those of the classes. They label the lists below
    // and let StorePairs name a person who is gone.
    for (const PartnerCandidate& c : area.AllPersons())
        texts.insert(c.id, c.text);
    // The persons of a list: entered into the pair class, or of their own
    // class without a pair class yet. Someone playing in another class's
    // doubles is not listed here.
    struct Listed
    {
        long id;
        long partner;
    };
    auto read = [&](long own, long pairClass) {
        QList<Listed> list;
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        p.m_strFilter = QStringLiteral("%1 = %2 Or (%1 Is Null And ClassID = %3)")
                            .arg(mixed ? QStringLiteral("MixedClassID") : QStringLiteral("DoubleClassID"),
                                 QString::number(pairClass), QString::number(own));
        p.m_strSort = QStringLiteral("Name, PreName");
        p.Open();
        for (; !p.IsEOF(); p.MoveNext())
            list.append({p.m_ID, IdOf(p, mixed ? p.m_MixedPartnerID : p.m_DoublePartnerID)});
        return list;
    };
    // For joined classes 10 and 20, list1 takes persons with MixedClassID 20, or with none and
    // ClassID 10; list2 takes the same with the numbers swapped. Doubles need one list, where own
    // class and pair class are the same.
    const QList<Listed> list1 = mixed ? read(classes.first, classes.second) : read(classes.first, classes.first);
    const QList<Listed> list2 = mixed ? read(classes.second, classes.first) : QList<Listed>();
    // Gives the stored partner of a listed person, or 0 for someone not in the list, so a link to
    // a person outside the lists is not taken for a pair.
    auto partnerIn = [](const QList<Listed>& list, long id) {
        for (const Listed& l : list)
            if (l.id == id)
                return l.partner;
        return 0L;
    };
    // A stored pair: two listed persons pointing at each other (the first met in name order first).
    QSet<long> paired;
    for (const Listed& a : list1) {
        // In doubles both halves of a pair stand in list1, and the paired set keeps the second
        // half from adding it again: with 1 and 2 pointing at each other, 1 adds the pair and 2 is
        // skipped.
        if (!IsRealID(a.partner) || paired.contains(a.id))
            continue;
        if (partnerIn(mixed ? list2 : list1, a.partner) != a.id)
            continue;
        paired << a.id << a.partner;
        request.pairFirst << int(a.id);
        request.pairSecond << int(a.partner);
    }
    // The lists hold the persons without a partner and those of the stored pairs.
    auto fill = [&](const QList<Listed>& list, QList<int>& ids, QStringList& names) {
        for (const Listed& l : list) {
            // A person whose partner does not point back or is not listed is left out. He is not
            // offered in the dialog, and since persons is built from these lists, the store does
            // not reach his record either.
            if (IsRealID(l.partner) && !paired.contains(l.id))
                continue;
            ids << int(l.id);
            names << texts.value(l.id);
        }
    };
    fill(list1, request.firstIds, request.firstNames);
    if (mixed)
        fill(list2, request.secondIds, request.secondNames);
    QStringList listed;
    // Everyone read goes into the basis, also those whom fill left out, so a change to their links
    // stops the store as well.
    for (const QList<Listed>* list : {&list1, &list2})
        for (const Listed& l : *list)
            listed << QString::number(l.id);
    // Has to be added before the dialog opens, to stand for what the dialog shows. The list is
    // captured by copy because basis, declared earlier, outlives it. An empty list becomes 0,
    // since In with empty brackets is not valid SQL.
    basis.Add([this, mixed, listed] {
        return zor::rows::RowsBasis(
            m_pDoc->GetDatabase(), QStringLiteral("Persons"),
            QStringLiteral("ID In (%1)").arg(listed.isEmpty() ? QStringLiteral("0") : listed.join(u',')),
            mixed ? QStringList{QStringLiteral("MixedPartnerID"), QStringLiteral("MixedClassID"),
                                QStringLiteral("PlaysMixed")}
                  : QStringList{QStringLiteral("DoublePartnerID"), QStringLiteral("DoubleClassID"),
                                QStringLiteral("PlaysDouble")});
    });
    if (zor::AskDialog(request) != IDOK)
        return false;

    // Only persons of the lists may be paired.
    QList<long> persons;
    // Everyone collected here who ends up in no pair loses his partner, pair class and entry in
    // StorePairs.
    for (int id : request.firstIds)
        persons << id;
    for (int id : request.secondIds)
        persons << id;
    QList<QPair<long, long>> pairs;
    QSet<long> chosen;
    // The two lists are read side by side up to the shorter one. Of the answers 1-2, 2-3 and 4-4
    // only 1-2 is kept: 2 is already chosen and 4 is paired with himself. StorePairs needs this,
    // because it can hold just one partner per person.
    for (int i = 0; i < qMin(request.pairFirst.size(), request.pairSecond.size()); ++i) {
        const long a = request.pairFirst[i];
        const long b = request.pairSecond[i];
        if (a == b || !persons.contains(a) || !persons.contains(b) || chosen.contains(a) || chosen.contains(b))
            continue;
        chosen << a << b;
        pairs << qMakePair(a, b);
    }
    PartnerOutcome stored;
    // classes.first is the class whose status is reset and, for doubles, also the class stored
    // with each pair.
    if (!CPartnerChanges(m_pDoc).StorePairs(compType, persons, pairs, classes.first, stored, texts, &basis))
        return false;
    // Both outputs are optional and set only after a successful store; on a false return they keep
    // the caller's values.
    if (changed)
        *changed = stored.changed;
    if (classesReset)
        *classesReset = stored.classesReset;
    return true;
}
