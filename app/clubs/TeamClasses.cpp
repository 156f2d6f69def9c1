/*
 * Keeps an in-memory table of class names by ID, which Load fills and the lookups search without
 * touching the file again.
 */
#include "clubs/TeamClasses.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"

#include <algorithm>

void CTeamClasses::Load(CZorDoc* d)
{
    // Emptied first, so classes deleted since the last Load disappear.
    m_names.clear();
    CClassesSet classes(d, d->GetDatabase());
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext())
        m_names.insert(classes.m_ID, classes.m_Name);
}

long CTeamClasses::IdOf(const QString& name) const
{
    if (name.isEmpty())
        return 0;
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return 0;
}

int CTeamClasses::Named(const QString& name) const
{
    return int(std::count(m_names.cbegin(), m_names.cend(), name));
}
