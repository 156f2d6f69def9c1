#pragma once
// A class the XML imports add for a competition element's class name.

#include "exchange/XmlReadingSupport.h"

#include <QString>

class CClassesSet;

namespace zor {

// A new class named name with the codes of its name, left in AddNew; returns its key.
long AddNewXmlClass(CClassesSet& classes, const QString& name, const XmlClassCodes& codes);

}  // namespace zor
