/*
 * Gives the document working defaults for the services it asks of the rest of the program. The
 * dialog folder goes to and from the registry, the numbers of a play system and the standings sums
 * come from a match administration object made for each call, and entry names are put together
 * from the records. The class holds no data of its own, so what lasts between calls lies in the
 * registry or the tournament database.
 */
#include "document/DocServices.h"

#include "document/ZorDoc.h"
#include "foundation/names/FirstNamePrefix.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "document/TeamBuilder.h"

#include <QThread>

#include <algorithm>

bool CDocServices::MergeTournamentFiles(CZorDoc*, const QString&)
{
    zor::ServiceNotBuilt(QStringLiteral("Turnierdateien zusammenführen"));
    return false;
}

QString CDocServices::GetDefaultFolder() const
{
    CRegistry reg;
    return reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorDefPath"));
}

void CDocServices::SetDefaultFolder(const QString& folder)
{
    CRegistry reg;
    reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorDefPath"), folder);
}

void CDocServices::FillMonitorInfo(MonitorInfo&)
{}

void CDocServices::LoadViewToolBar(unsigned)
{}

CZorDoc* CDocServices::GetActiveDocument() const
{
    return CZorDoc::GetCurrent();
}

void CDocServices::Pause(int milliseconds)
{
    // The calling thread sleeps and handles no events meanwhile. The value must not be negative:
    // the cast would turn it into a huge wait.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool CDocServices::GetNumOfGamesAndPlayers(CZorDocument* doc, int code, PlaySystemCounts& counts)
{
    // Cleared first, so that numbers of an earlier call cannot survive a failed lookup.
    counts = PlaySystemCounts();
    CMatchesAdmin admin(doc);
    return admin.TeamGames().GetNumOfGamesAndPlayers(code, counts.games, counts.players, counts.doubles, counts.mixed,
                                                     &counts.women, &counts.womensDoubles);
}

int CDocServices::CalcSumOfResults(CZorDocument* doc, long subCompID, int playMode, int round)
{
    if (!doc || !doc->GetDatabase())
        return 0;
    CMatchesAdmin admin(doc);
    return admin.CalcSumOfResults(subCompID, playMode, round);
}

QString CDocServices::GetTeamName(CZorDoc* doc, CTeamsSet& team)
{
    constexpr qsizetype kMaxEntryName = 120;
    QString name = team.m_Name;
    // Without a document or a club number the unit stays empty and the team name stands alone.
    const QString unit = doc && !team.IsFieldNull(&team.m_ClubID)
                             ? CTeamBuilder(doc).UnitName(doc->GetTeamKind(), team.m_ClubID)
                             : QString();
    // Case is ignored: with the unit "TTC Nord", the team "ttc nord II" stays as it is, while
    // "Adler" becomes "Adler (TTC Nord)".
    if (!unit.isEmpty() && !name.contains(unit, Qt::CaseInsensitive))
        name += QStringLiteral(" (") + unit + QLatin1Char(')');
    // The cut comes last, so an overlong entry loses its end, the closing parenthesis included.
    return name.left(kMaxEntryName);
}

QString CDocServices::GetPlayerName(CZorDocument* doc, long personID)
{
    constexpr qsizetype kMaxEntryName = 120;
    if (!doc || !doc->GetDatabase())
        return QString();
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    persons.Open();
    if (persons.IsEOF())
        return QString();
    const QString last = persons.GetLastName();
    QString first = persons.GetFirstName();
    const bool hasFirst = !persons.IsFieldNull(&persons.m_PreName);
    const long clubID = persons.IsFieldNull(&persons.m_ClubID) ? 0 : persons.m_ClubID;

    CRegistry reg;
    // A missing setting reads as 1, the full first name; only a stored 0 shortens.
    const bool shortened = reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1) == 0;
    if (shortened && hasFirst) {
        // The shortest prefix that tells the first name from every namesake's.
        CPersonsSet namesakes(doc, doc->GetDatabase());
        // The filter leaves out only the person; whether the others share the family name is
        // decided in the loop.
        namesakes.m_strFilter = QStringLiteral("ID <> %1").arg(personID);
        namesakes.Open();
        // The length is handed from one namesake to the next; with no namesake it stays at one
        // letter.
        qsizetype length = 1;
        for (; !namesakes.IsEOF(); namesakes.MoveNext()) {
            if (namesakes.m_Name != persons.m_Name || namesakes.IsFieldNull(&namesakes.m_PreName))
                continue;
            length = zor::GrowFirstNamePrefix(first, namesakes.GetFirstName(), length);
        }
        first = zor::ShortFirstName(first, length);
    }
    QString name = last + QStringLiteral(", ") + first;
    if (clubID != 0) {
        CClubsSet clubs(doc, doc->GetDatabase());
        clubs.m_strFilter = QStringLiteral("ID = %1").arg(clubID);
        clubs.Open();
        // A club number without a record leaves the name without parentheses.
        if (!clubs.IsEOF())
            name += QStringLiteral(" (") + clubs.GetName() + QLatin1Char(')');
    }
    return name.left(kMaxEntryName);
}
