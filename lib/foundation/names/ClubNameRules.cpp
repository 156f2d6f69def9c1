/*
 * Hands each question about a name straight to the static functions of CCityNames, while the
 * virtual methods let a derived class answer differently; Own() shares one constant instance.
 */
#include "foundation/names/ClubNameRules.h"

#include "foundation/names/CityNames.h"

QString CClubNameRules::DetCityName(const QString& clubName) const
{
    return CCityNames::DetCityName(clubName);
}

void CClubNameRules::SeparateCityNames(const QString& text, QStringList& words) const
{
    CCityNames::SeparateCityNames(text, words);
}

bool CClubNameRules::AreStringsSimilar(const QString& a, const QString& b) const
{
    return CCityNames::AreStringsSimilar(a, b);
}

const CClubNameRules& CClubNameRules::Own()
{
    static const CClubNameRules own;
    return own;
}
