#pragma once
// Names of merged classes and competitions: the designation token of a name
// ("A-Klasse", "15") and the name of a class merged from a male and a female
// class with the name of its mixed competition.

#include <QString>

namespace assistant {

// The last token of the name that is shorter than 4 characters, contains
// "Klasse" or reads as a non-zero number (one beginning with '0', '8' or '9'
// gets a blank in front); empty when there is none. With type given, a token
// "Einzel", "Doppel", "Mixed" or "Mannschaft" goes there instead.
QString GetNameDesignation(const QString& name, QString* type = nullptr);

// The name of the class merged across sexes for the group code and the
// designation; mixedName receives the name of its mixed competition (left
// alone for group codes above 11, which give an empty name).
QString MakeMergedClassName(int groupCode, const QString& designation, QString& mixedName);

}  // namespace assistant
