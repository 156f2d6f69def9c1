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
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QHash>
#include <QSet>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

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
    if (p.mixedClass)
        return {GetMixedPairClass(m_pDoc, p.mixedClass), p.mixedClass};
    if (!p.classID)
        return {};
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

QString CPartnerCommands::classesText(int compType, const PartnerClasses& classes, const char* separator) const
{
    QString first, second;
    classExists(m_pDoc, classes.first, &first);
    if (compType == COMP_TYPE_MIXED && classExists(m_pDoc, classes.second, &second))
        return QStringList{first, second}.join(QLatin1String(separator));
    return first;
}

int CPartnerCommands::CheckConsistency(int compType, const PartnerClasses& classes)
{
    if (!Enabled(compType, classes))
        return CCompEntries::PARTNERS_FAILED;
    const bool mixed = compType == COMP_TYPE_MIXED;
    const int r = CCompEntries(m_pDoc).CheckPartners(compType, classes.first,
                                                      mixed ? classes.second : zor::entries::kNullID);
    const QString name = classesText(compType, classes, "/");
    if (r == CCompEntries::PARTNERS_CONSISTENT)
        AfxMessageBox(zor::LoadString(mixed ? IDS_PT_MIXED_CONSISTENT : IDS_PT_DOUBLES_CONSISTENT).arg(name),
                      MB_OK | MB_ICONINFORMATION);
    else if (r == CCompEntries::PARTNERS_NONE)
        AfxMessageBox(zor::LoadString(mixed ? IDS_NONE_PRESENT_MIXED : IDS_NONE_PRESENT_DOUBLES).arg(name),
                      MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(zor::LoadString(mixed ? IDS_MIXED_PARTNERS_INCONSISTENT : IDS_DOUBLE_PARTNERS_INCONSISTENT).arg(name),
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
    if (m_pDoc->GetClassCompetitionStatus(classes.first, compType) != COMP_STATUS_NOT_STARTED) {
        const QString text = zor::LoadString(IDS_PT_PAIRS_STARTED).arg(typeName, classesText(compType, classes, " / "));
        if (AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return false;
    }
    const int r = CCompEntries(m_pDoc).CheckPartners(compType, classes.first,
                                                      mixed ? classes.second : zor::entries::kNullID);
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
    QSet<long> seen;
    auto fill = [&](long cls, QList<int>& ids, QStringList& names) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        p.m_strFilter = QStringLiteral("ClassID = %1").arg(cls);
        p.m_strSort = QStringLiteral("Name, PreName");
        p.Open();
        QHash<long, QString> texts;
        for (const PartnerCandidate& c : area.AllPersons())
            texts.insert(c.id, c.text);
        for (; !p.IsEOF(); p.MoveNext()) {
            ids << int(p.m_ID);
            names << texts.value(p.m_ID);
            const long partner = IdOf(p, mixed ? p.m_MixedPartnerID : p.m_DoublePartnerID);
            if (IsRealID(partner) && !seen.contains(p.m_ID) && !seen.contains(partner)) {
                seen << p.m_ID << partner;
                request.pairFirst << int(p.m_ID);
                request.pairSecond << int(partner);
            }
        }
    };
    fill(classes.first, request.firstIds, request.firstNames);
    if (mixed)
        fill(classes.second, request.secondIds, request.secondNames);
    if (zor::AskDialog(request) != IDOK)
        return false;

    // Only persons of the classes shown may be paired.
    QList<long> persons;
    for (int id : request.firstIds)
        persons << id;
    for (int id : request.secondIds)
        persons << id;
    QList<QPair<long, long>> pairs;
    QSet<long> paired;
    for (int i = 0; i < qMin(request.pairFirst.size(), request.pairSecond.size()); ++i) {
        const long a = request.pairFirst[i];
        const long b = request.pairSecond[i];
        if (a == b || !persons.contains(a) || !persons.contains(b) || paired.contains(a) || paired.contains(b))
            continue;
        paired << a << b;
        pairs << qMakePair(a, b);
    }
    PartnerOutcome stored;
    if (!CPartnerChanges(m_pDoc).StorePairs(compType, persons, pairs, classes.first, stored))
        return false;
    if (changed)
        *changed = stored.changed;
    if (classesReset)
        *classesReset = stored.classesReset;
    return true;
}
