#pragma once
// The name services the reference lists rely on: the place part of a club
// name, the place words of a text, and whether two names are one name in two
// spellings. They belong to the clubs record set; the lists reach them through
// this interface, so they stay free of the database. The rules of this class
// are the library's own (CCityNames); a list's owner may hand it others
// (CTTList::SetNameRules).

#include <QString>
#include <QStringList>

class CClubNameRules
{
public:
    virtual ~CClubNameRules() = default;

    virtual QString DetCityName(const QString& clubName) const;
    // Pieces between "/" and "-" that begin with a capital letter, appended to words.
    virtual void SeparateCityNames(const QString& text, QStringList& words) const;
    virtual bool AreStringsSimilar(const QString& a, const QString& b) const;

    // The library's own rules.
    static const CClubNameRules& Own();
};
