/*
 * Supplies plain default rules for club and city names and lets a program put its own rules in
 * their place.
 */
#include "foundation/ClubNameRules.h"

#include "strings/StringUtil.h"

namespace {
const CClubNameRules* g_rules = nullptr;

// Capital letters of the 8-bit code page: A-Z and 0xC0..0xDD.
bool isCapital(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDD);
}
}  // namespace

QString CClubNameRules::DetCityName(const QString& clubName) const
{
    return clubName;
}

void CClubNameRules::SeparateCityNames(const QString& text, QStringList& words) const
{
    // Of "Berlin/west" only "Berlin" is added, as the other piece starts with a small letter.
    for (const QString& piece : zor::SplitEveryDelimiter(text, QStringLiteral("/-"))) {
        if (!piece.isEmpty() && isCapital(piece.at(0)))
            words << piece;
    }
}

bool CClubNameRules::AreStringsSimilar(const QString& a, const QString& b) const
{
    return !a.isEmpty() && !b.isEmpty() && zor::CompareNoCase(a, b) == 0;
}

const CClubNameRules& CClubNameRules::Current()
{
    static const CClubNameRules plain;
    return g_rules ? *g_rules : plain;
}

// The rules are not copied and must outlive their use; null brings back the plain ones.
void CClubNameRules::SetCurrent(const CClubNameRules* rules)
{
    g_rules = rules;
}
