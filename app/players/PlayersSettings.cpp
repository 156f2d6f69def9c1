/*
 * Collects what the players views must know before they build columns, partly from the profile and
 * partly from the tournament's document. Nothing is kept between calls, so each call reads the
 * current values again.
 */
#include "players/PlayersSettings.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/util/Registry.h"
#include "players/PlayerLookups.h"

namespace players {

// Mini championships have their own date setting, on by default where the normal one is off. Their
// TTR check is off without the profile being asked.
PlayersSettings ReadPlayersSettings(bool mini)
{
    CRegistry reg;
    const QString section = QString::fromLatin1(kSection);
    PlayersSettings s;
    s.showBirthDate = mini ? reg.GetProfileInt(section, QStringLiteral("ShowBirthdateForMinis"), 1) != 0
                           : reg.GetProfileInt(section, QStringLiteral("ShowBirthdate"), 0) != 0;
    s.checkBirthYear = reg.GetProfileInt(section, QStringLiteral("CheckBirthyear"), 1) != 0;
    s.checkTTR = !mini && reg.GetProfileInt(section, QStringLiteral("CheckTTRValues"), 1) != 0;
    return s;
}

// Returns 0 without a document.
int FederationStructure(CZorDoc* doc)
{
    CRegistry reg;
    const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString());
    return doc ? doc->GetFederationStructure(ruleSet, nullptr, false) : 0;
}

ColumnFacts ReadColumnFacts(CZorDoc* doc, unsigned standard, unsigned important, const ClassKinds* known)
{
    ColumnFacts f;
    f.standard = standard;
    f.important = important;
    // Without a document only the two column sets are filled; the rest keeps its defaults.
    if (!doc)
        return f;
    CRegistry reg;
    f.tourneyKind = doc->GetTourneyKind();
    f.miniChampionship = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    f.miniLevel = f.miniChampionship ? doc->GetMiniChampLevel() : 0;
    f.federationStructure = FederationStructure(doc);
    f.teamKind = doc->GetTeamKind();
    f.autoCompTypeColumns =
        reg.GetProfileInt(QString::fromLatin1(kSection), QStringLiteral("AutoCompTypeColumns"), 1) != 0;
    // The kinds of play are looked up for individual tournaments only. Kinds passed in by the
    // caller save the pass over the classes.
    if (f.tourneyKind == TOURNEY_KIND_INDIVIDUAL && known) {
        f.hasSingles = known->singles;
        f.hasDoubles = known->doubles;
        f.hasMixed = known->mixed;
    } else if (f.tourneyKind == TOURNEY_KIND_INDIVIDUAL) {
        CClassesSet classes(doc, doc->GetDatabase());
        classes.Open();
        for (; !classes.IsEOF(); classes.MoveNext()) {
            // One class with a kind is enough to set its flag for the whole tournament.
            f.hasSingles = f.hasSingles || classes.m_SingleCompetition;
            f.hasDoubles = f.hasDoubles || classes.m_DoubleCompetition;
            f.hasMixed = f.hasMixed || classes.m_MixedCompetition;
        }
    }
    return f;
}

}  // namespace players
