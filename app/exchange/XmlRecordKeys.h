#pragma once
// How the XML imports add or update a record by its key: the found record
// is edited, else a new one takes the next free key.

#include "exchange/XmlReadingSupport.h"

#include <QString>

class CClassesSet;

namespace zor {

// A new record with the next free key, left in AddNew; returns the key.
template <class Set> long AddNewWithNextKey(Set& set)
{
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.m_ID = id;
    return id;
}

// The found record in Edit, else a new one (AddNewWithNextKey); returns its key.
template <class Set> long EditOrAddNew(Set& set, bool found)
{
    if (!found)
        return AddNewWithNextKey(set);
    set.Edit();
    return set.m_ID;
}

// A new class named name with the codes of its name, left in AddNew; returns its key.
long AddNewXmlClass(CClassesSet& classes, const QString& name, const XmlClassCodes& codes);

}  // namespace zor
