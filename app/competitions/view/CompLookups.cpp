/*
 * Holds the classes and, for teams, the play systems in memory, so that cells can be translated
 * between names, ids and codes without a query each. Loading fills the class list in record order
 * and a hash from id to list position; the lookups read only these and know nothing later than the
 * last load. The ClassInfo pointers they return point into the list, so none may be kept across
 * another LoadClasses.
 */
#include "competitions/view/CompLookups.h"

#include "competitions/view/CompCellRules.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ParticipantsSet.h"

#include <algorithm>

namespace compview {

void CCompLookups::Load(CZorDoc& doc, bool team)
{
    LoadClasses(doc);
    m_playSystems.ResetContent();
    if (team)
        LoadPlaySystems(doc);
}

void CCompLookups::LoadClasses(CZorDoc& doc)
{
    m_classes.clear();
    m_byId.clear();
    CClassesSet s(&doc, doc.GetDatabase());
    s.Open();
    for (; !s.IsEOF(); s.MoveNext()) {
        ClassInfo c;
        c.id = s.m_ID;
        c.name = s.m_Name;
        // A null group becomes -1 and a null stage 0; the fields below stay empty optionals, so
        // that "not given" differs from a stored 0.
        c.group = s.IsFieldNull(&s.m_GroupCode) ? -1 : s.m_GroupCode;
        c.stage = s.IsFieldNull(&s.m_Stage) ? 0 : s.m_Stage;
        if (!s.IsFieldNull(&s.m_Sex))
            c.sex = s.m_Sex;
        if (!s.IsFieldNull(&s.m_Age))
            c.age = s.m_Age;
        if (!s.IsFieldNull(&s.m_LowerDate))
            c.lowerDate = s.m_LowerDate;
        if (!s.IsFieldNull(&s.m_UpperDate))
            c.upperDate = s.m_UpperDate;
        if (!s.IsFieldNull(&s.m_TTRMin))
            c.ttrMin = s.m_TTRMin;
        if (!s.IsFieldNull(&s.m_TTRMax))
            c.ttrMax = s.m_TTRMax;
        // The size before the append is the position the class is about to get: 0 for the first.
        m_byId.insert(c.id, int(m_classes.size()));
        m_classes << c;
    }
}

void CCompLookups::LoadPlaySystems(CZorDoc& doc)
{
    m_playSystems.ResetContent();
    FillTeamPlaySystemList(&m_playSystems, &doc);
}

const ClassInfo* CCompLookups::ClassById(long id) const
{
    const int i = m_byId.value(id, -1);
    return i < 0 ? nullptr : &m_classes[i];
}

const ClassInfo* CCompLookups::ClassByName(const QString& name) const
{
    for (const ClassInfo& c : m_classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

const ClassInfo* CCompLookups::ClassOf(const QString& name, long chosen) const
{
    // The chosen id counts only while its class still bears the text; once the cell is typed over,
    // the name decides, and among namesakes the first one loaded wins.
    if (chosen > 0)
        if (const ClassInfo* c = ClassById(chosen); c && c->name == name)
            return c;
    return ClassByName(name);
}

int CCompLookups::ClassesNamed(const QString& name) const
{
    return int(
        std::count_if(m_classes.cbegin(), m_classes.cend(), [&name](const ClassInfo& c) { return c.name == name; }));
}

QString CCompLookups::ClassName(long id) const
{
    const ClassInfo* c = ClassById(id);
    return c ? c->name : QString();
}

long CCompLookups::PartnerClass(long classID) const
{
    const ClassInfo* c = ClassById(classID);
    if (!c || (c->sex && *c->sex == SEX_MIXED))
        return 0;
    const int partner = PartnerGroup(c->group);
    if (partner < 0)
        return 0;
    // A class without a sex may be the partner too; with several candidates the first one loaded
    // is taken.
    for (const ClassInfo& other : m_classes)
        if (other.id != c->id && other.group == partner && other.stage == c->stage &&
            (!other.sex || *other.sex < SEX_MIXED))
            return other.id;
    return 0;
}

int CCompLookups::PlaySystemCode(const QString& name) const
{
    const int i = m_playSystems.FindStringExact(-1, name);
    // The text found is compared again, so a match that is not identical gives -1.
    return i < 0 || m_playSystems.GetText(i) != name ? -1 : int(m_playSystems.GetItemData(i));
}

QString CCompLookups::PlaySystemName(int code) const
{
    const int i = m_playSystems.GetIndex((unsigned long)code);
    return i < 0 ? QString() : m_playSystems.GetText(i);
}

}  // namespace compview
