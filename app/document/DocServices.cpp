#include "document/DocServices.h"

#include "document/ZorDoc.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamGamesSequencesSet.h"
#include "foundation/sets/TeamPlaySystemsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "strings/StringUtil.h"

#include <QDir>
#include <QThread>

#include <algorithm>

namespace {

CDocServices* s_current = nullptr;

CDocServices& defaultServices()
{
    static CDocServices services;
    return services;
}

struct BuiltIn
{
    int code;
    PlaySystemCounts counts;  // games, players, doubles, mixed, women, women's doubles
};

constexpr BuiltIn kBuiltIn[] = {
    {0, {5, 2, 1, 0, 0, 0}},  {10, {3, 2, 1, 0, 0, 0}}, {1, {9, 3, 0, 0, 0, 0}},  {2, {7, 3, 1, 0, 0, 0}},
    {3, {10, 3, 1, 0, 0, 0}}, {4, {7, 3, 1, 1, 1, 0}},  {5, {5, 3, 0, 0, 0, 0}},  {11, {10, 4, 2, 0, 0, 0}},
    {6, {14, 4, 2, 0, 0, 0}}, {7, {12, 4, 2, 0, 0, 0}}, {8, {10, 4, 2, 0, 0, 0}}, {9, {16, 6, 3, 0, 0, 0}},
    {12, {10, 4, 0, 2, 2, 0}},
};

int fieldNumber(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index].trimmed().toInt() : 0;
}

// Line 2 of the user's file "%3d_*.tmpls": players;doubles;mixed[;women[;women's doubles]],
// then one line per game.
bool readUserFile(int code, PlaySystemCounts& counts)
{
    CRegistry reg;
    const QString folder = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    if (folder.isEmpty())
        return false;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("%1_*.tmpls").arg(code, 3)}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return false;
    QStringList lines;
    if (!zor::ReadTextFileLines(QDir(folder).filePath(files.first()), lines) || lines.size() < 2)
        return false;
    const QStringList numbers = lines[1].split(QLatin1Char(';'));
    counts.players = fieldNumber(numbers, 0);
    counts.doubles = fieldNumber(numbers, 1);
    counts.mixed = fieldNumber(numbers, 2);
    counts.women = fieldNumber(numbers, 3);
    counts.womensDoubles = fieldNumber(numbers, 4);
    counts.games = 0;
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            ++counts.games;
    return true;
}

bool readStoredSystem(CZorDocument* doc, int code, PlaySystemCounts& counts)
{
    if (!doc || !doc->GetDatabase())
        return false;
    CTeamPlaySystemsSet systems(doc, doc->GetDatabase());
    systems.m_strFilter = QStringLiteral("ID = %1").arg(code);
    systems.Open();
    if (systems.IsEOF())
        return false;
    counts.players = systems.m_PlayerCnt;
    counts.doubles = systems.m_DoubleCnt;
    counts.mixed = systems.m_MixedCnt;
    counts.women = systems.IsFieldNull(&systems.m_FemaleCnt) ? 0 : systems.m_FemaleCnt;
    counts.womensDoubles = systems.IsFieldNull(&systems.m_FemDblCnt) ? 0 : systems.m_FemDblCnt;
    CTeamGamesSequencesSet games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("TeamPlaySystem = %1").arg(code);
    games.Open();
    counts.games = int(games.GetRecordCount());
    return true;
}

}  // namespace

CDocServices& CDocServices::Current()
{
    return s_current ? *s_current : defaultServices();
}

void CDocServices::SetCurrent(CDocServices* services)
{
    s_current = services;
}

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

void CDocServices::FillMonitorInfo(MonitorInfo&) {}

void CDocServices::LoadViewToolBar(unsigned) {}

CZorDoc* CDocServices::GetActiveDocument() const
{
    return CZorDoc::GetCurrent();
}

void CDocServices::Pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool CDocServices::BuiltInPlaySystem(int code, PlaySystemCounts& counts)
{
    for (const BuiltIn& b : kBuiltIn) {
        if (b.code == code) {
            counts = b.counts;
            return true;
        }
    }
    return false;
}

bool CDocServices::GetNumOfGamesAndPlayers(CZorDocument* doc, int code, PlaySystemCounts& counts)
{
    counts = PlaySystemCounts();
    if (BuiltInPlaySystem(code, counts))
        return true;
    // A tournament file keeps using its own copy of a user-defined system.
    if (readStoredSystem(doc, code, counts) || readUserFile(code, counts))
        return true;
    counts = PlaySystemCounts();
    return false;
}

int CDocServices::CalcSumOfResults(CZorDocument*, long, int, int)
{
    zor::ServiceNotBuilt(QStringLiteral("Ergebnissummen neu berechnen"));
    return 0;
}

QString CDocServices::GetTeamName(CZorDoc* doc, CTeamsSet& team)
{
    constexpr qsizetype kMaxEntryName = 120;
    QString name = team.m_Name;
    const QString unit =
        doc && !team.IsFieldNull(&team.m_ClubID) ? doc->UnitName(doc->GetTeamKind(), team.m_ClubID) : QString();
    if (!unit.isEmpty() && !name.contains(unit, Qt::CaseInsensitive))
        name += QStringLiteral(" (") + unit + QLatin1Char(')');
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
    const bool shortened =
        reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1) == 0;
    if (shortened && hasFirst) {
        // The shortest prefix that tells the first name from every namesake's.
        CPersonsSet namesakes(doc, doc->GetDatabase());
        namesakes.m_strFilter = QStringLiteral("ID <> %1").arg(personID);
        namesakes.Open();
        qsizetype length = 1;
        for (; !namesakes.IsEOF(); namesakes.MoveNext()) {
            if (namesakes.m_Name != persons.m_Name || namesakes.IsFieldNull(&namesakes.m_PreName))
                continue;
            const QString other = namesakes.GetFirstName();
            if (other == first)
                continue;
            while (length <= std::max(first.size(), other.size()) && first.left(length) == other.left(length))
                ++length;
        }
        if (length < first.size())
            first = first.left(length) + QLatin1Char('.');
    }
    QString name = last + QStringLiteral(", ") + first;
    if (clubID != 0) {
        CClubsSet clubs(doc, doc->GetDatabase());
        clubs.m_strFilter = QStringLiteral("ID = %1").arg(clubID);
        clubs.Open();
        if (!clubs.IsEOF())
            name += QStringLiteral(" (") + clubs.GetName() + QLatin1Char(')');
    }
    return name.left(kMaxEntryName);
}
