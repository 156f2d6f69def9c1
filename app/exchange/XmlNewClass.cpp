/*
 * Fills a new class record with its name and codes, and leaves the Update to the caller.
 */
#include "exchange/XmlNewClass.h"

#include "foundation/sets/ClassesSet.h"

namespace zor {

long AddNewXmlClass(CClassesSet& classes, const QString& name, const XmlClassCodes& codes)
{
    const long id = EditOrAddRecord(classes, false);
    classes.m_Name = name;
    WriteClassCodes(classes, codes);
    return id;
}

}  // namespace zor
