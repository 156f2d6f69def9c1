/*
 * Builds a tournament file with seeded random entrants and plays its competitions to the end.
 * Records are written through the database of the open document, while Int and Text query the file
 * by its path. The calls build on each other: Clubs before Entrants if entrants are to have clubs,
 * Class for the ID that Competition stores, Entrants for an existing competition, then
 * PlayThrough. PlayThrough draws a stage, simulates it and calls itself for the stages that
 * follow. Draw and PlayThrough return an empty string on success and otherwise the reason for
 * stopping. The random numbers are used up in call order, so a replay needs the same seed and the
 * same calls.
 */
#include "TournamentMaker.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/FieldServices.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "progress/Results.h"
#include "runtime/Random.h"
#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include <QRegularExpression>

#include <initializer_list>
#include <utility>

namespace tourney {

namespace {

// PersonName picks from these arrays by index, so a change of their order or length renames the
// generated persons. They hold UTF-8 text and must be read with fromUtf8.
const char* const kLastNames[] = {"Müller",  "Schmidt", "Schneider",  "Fischer", "Weber",   "Meyer",    "Wagner",
                                  "Becker",  "Schulz",  "Hoffmann",   "Koch",    "Richter", "Klein",    "Wolf",
                                  "Neumann", "Schwarz", "Zimmermann", "Braun",   "Krüger",  "Hartmann", "Lange"};
const char* const kFirstNames[] = {"Anna", "Ben",   "Clara", "David", "Emma", "Felix", "Greta", "Hannes",
                                   "Ida",  "Jonas", "Karla", "Lukas", "Mia",  "Noah",  "Olga"};
const char* const kPlaces[] = {"Nordheim", "Südstadt", "Westerfeld", "Ostdorf", "Bergen", "Talhausen", "Seewald"};

using FieldValues = std::initializer_list<std::pair<const char*, COleVariant>>;

// Appends one record; nothing is stored until Update. It opens no transaction of its own, so the
// callers put their series of records into one.
void AddRecord(CDaoDatabase* db, const char* table, FieldValues values)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    rs.AddNew();
    for (const auto& v : values)
        rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
    rs.Update();
    rs.Close();
}

COleVariant Yes(bool b)
{
    return COleVariant::Bool(b);
}

// The caller chooses which value stands for "not set". Counts use 0, while fields such as
// TeamPlaySystem or NextPlayMode use -1, so that 0 can still be stored for them.
COleVariant OrNull(int value, int nullValue)
{
    return value == nullValue ? COleVariant::Null() : COleVariant(long(value));
}

// Runs through the last names first and moves to the next first name after each full pass. With 21
// last and 15 first names, i = 22 gives last name 22 % 21 = 1 and first name 22 / 21 = 1, the
// second of each. Names repeat after 315 persons. Entrants relies on the ", " between the parts to
// split them again.
QString PersonName(int i)
{
    constexpr int last = int(std::size(kLastNames));
    constexpr int first = int(std::size(kFirstNames));
    return QString::fromUtf8(kLastNames[i % last]) + QStringLiteral(", ") +
           QString::fromUtf8(kFirstNames[(i / last) % first]);
}

// The draw of one stage through the field of its play mode.
template <class Field> QString DrawWith(Field& field, long comp, int compType)
{
    // The steps build on each other: open the field, place the entrants, fill the gaps, save the
    // positions, write the games. The first one that fails ends the draw with its reason.
    if (!field.Open(comp, nullptr))
        return QStringLiteral("the field of %1 does not open").arg(comp);
    // A stage with a predecessor takes its entrants from there; only a first stage is drawn with
    // separation.
    if (field.GetPrevCompetition() > 0) {
        if (!field.FillFromPreviousStage())
            return QStringLiteral("%1 is not filled from stage %2")
                .arg(QString::number(comp), QString::number(field.GetPrevCompetition()));
    } else if (!field.DrawWithSeparation(compType)) {
        return QStringLiteral("the separated draw of %1 failed; queries %2; positions %3")
            .arg(QString::number(comp), field.Draw().QueriesRun().join(QLatin1Char(' ')),
                 field.DumpPositions().join(QLatin1Char(' ')));
    }
    // Jokers take the positions still empty, so this has to follow the placing of the entrants and
    // come before the positions are saved.
    field.FillEmptyWithJokers();
    if (!field.SavePositionsChecked())
        return QStringLiteral("the positions of %1 are not saved").arg(comp);
    if (!field.CreateMatches())
        return QStringLiteral("the games of %1 are not written").arg(comp);
    return QString();
}

}  // namespace

// The Configuration row goes into the file by raw SQL before the document opens it, so the
// document finds the tournament kind on opening. If opening fails, m_doc stays empty; the methods
// that write or play need it, while Int and Text get by with m_path.
TournamentMaker::TournamentMaker(const QString& fileName, int tourneyKind, unsigned seed) : m_kind(tourneyKind)
{
    zor::SRand(seed);
    m_path = zortest::NewTournamentFile(fileName);
    zortest::ExecRaw(m_path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TeamKind) "
                                            "VALUES ('12.0.0.0', %1, 0);")
                                 .arg(tourneyKind));
    // Set before the document is created, because the document receives these services in its
    // constructor.
    m_services.swissRounds = MakeSwitzerFieldRounds;
    m_doc = std::make_unique<CZorDoc>(&m_services);
    // The unique_ptr owns the document. As in MFC, a document with this flag set deletes itself on
    // closing, which would lead to a second delete here.
    m_doc->m_bAutoDelete = false;
    if (!m_doc->OnOpenDocument(m_path))
        m_doc.reset();
}

// Closes the document while it still exists; the members are destroyed only after this body. m_doc
// is empty if the file did not open.
TournamentMaker::~TournamentMaker()
{
    if (m_doc)
        m_doc->OnCloseDocument();
}

bool TournamentMaker::IsTeam() const
{
    return m_kind == TOURNEY_KIND_TEAM;
}

long long TournamentMaker::Int(const QString& sql) const
{
    return zortest::QueryRawInt(m_path, sql);
}

QString TournamentMaker::Text(const QString& sql) const
{
    return zortest::QueryRawText(m_path, sql);
}

// One more than the highest ID, so 41 leads to 42. Max over an empty table is NULL and gives 1.
long TournamentMaker::NextID(const char* table)
{
    CDaoRecordset rs(m_doc->GetDatabase());
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT Max(ID) AS M FROM [%1]").arg(QLatin1String(table)));
    const COleVariant v = rs.GetFieldValue(QStringLiteral("M"));
    return v.IsNullOrEmpty() ? 1 : long(v.ToLong()) + 1;
}

// The IDs start at 1 instead of coming from NextID, so this fits only a file whose three tables
// are still empty. With at least one club, districts and regions must be 1 or more, as both serve
// as divisors.
void TournamentMaker::Clubs(int clubs, int districts, int regions)
{
    CDaoDatabase* db = m_doc->GetDatabase();
    CDaoTransaction trans(db);
    for (int d = 1; d <= districts; ++d)
        AddRecord(db, "Districts",
                  {{"ID", COleVariant(long(d))}, {"District", COleVariant(QStringLiteral("Kreis %1").arg(d))}});
    for (int r = 1; r <= regions; ++r)
        AddRecord(db, "Regions",
                  {{"ID", COleVariant(long(r))}, {"Region", COleVariant(QStringLiteral("Bezirk %1").arg(r))}});
    for (int c = 1; c <= clubs; ++c) {
        // Clubs go round the districts, and districts round the regions. With 4 districts and 2
        // regions, club 7 gets district 6 % 4 + 1 = 3 and region 2 % 2 + 1 = 1. As the region
        // follows from the district, a district lies in one region only.
        const int district = (c - 1) % districts + 1;
        const int region = (district - 1) % regions + 1;
        // The places repeat after seven clubs; the number in the club name keeps the names
        // distinct.
        const QString place = QString::fromUtf8(kPlaces[(c - 1) % int(std::size(kPlaces))]);
        AddRecord(db, "Clubs",
                  {{"ID", COleVariant(long(c))},
                   {"Name", COleVariant(QStringLiteral("TTC %1 %2").arg(place, QString::number(c)))},
                   {"City", COleVariant(place)},
                   {"District", COleVariant(QStringLiteral("Kreis %1").arg(district))},
                   {"Region", COleVariant(QStringLiteral("Bezirk %1").arg(region))}});
    }
    trans.Commit();
    // Entrants draws club IDs from 1 to this number.
    m_clubs = clubs;
}

long TournamentMaker::Class(const QString& name)
{
    const long id = NextID("Classes");
    CDaoTransaction trans(m_doc->GetDatabase());
    AddRecord(m_doc->GetDatabase(), "Classes",
              {{"ID", COleVariant(id)}, {"Name", COleVariant(name)}, {"SingleCompetition", Yes(true)}});
    trans.Commit();
    return id;
}

// Writes the first stage together with the settings for its follow-up in the Next fields. A team
// tournament overrides the compType of the setup, and the follow-up stage gets the same winSets as
// the first.
long TournamentMaker::Competition(const QString& name, long classID, const StageSetup& s)
{
    const long id = NextID("Competitions");
    CDaoTransaction trans(m_doc->GetDatabase());
    AddRecord(m_doc->GetDatabase(), "Competitions",
              {{"ID", COleVariant(id)},
               {"Name", COleVariant(name)},
               {"CommonName", COleVariant(name)},
               {"ClassID", COleVariant(classID)},
               {"CompType", COleVariant(long(IsTeam() ? COMP_TYPE_TEAM : s.compType))},
               {"PlayMode", COleVariant(long(s.playMode))},
               {"TeamPlaySystem", OrNull(s.teamPlaySystem, -1)},
               {"WinSets", COleVariant(long(s.winSets))},
               {"GroupCnt", OrNull(s.groupCnt, 0)},
               {"RoundCnt", OrNull(s.roundCnt, 0)},
               {"Match3rdRank", Yes(s.third)},
               {"MatchesForRanks", OrNull(s.matchesForRanks, -1)},
               {"NextPlayMode", OrNull(s.nextPlayMode, -1)},
               {"NextWinSets", COleVariant(long(s.winSets))},
               {"NextGroupCnt", OrNull(s.nextGroupCnt, 0)},
               {"NextRoundCnt", OrNull(s.nextRoundCnt, 0)},
               {"NextMatch3rdRank", Yes(s.nextThird)},
               {"NextMatchesForRanks", OrNull(s.nextMatchesForRanks, -1)},
               {"LooserRounds", Yes(s.looserRounds)},
               {"LooserCompIDList", s.looserList.isEmpty() ? COleVariant::Null() : COleVariant(s.looserList)},
               {"TakeOverResults", Yes(s.takeOver)},
               {"TourneyStage", COleVariant(long(1))},
               {"Status", COleVariant(long(COMP_STATUS_NOT_STARTED))}});
    trans.Commit();
    return id;
}

// An individual entrant becomes a Persons and a CompPlayers record. A team becomes a Teams record,
// its Persons, a TeamSelections line-up and a CompTeams record. The competition must exist
// already, since its class and team play system are read first.
void TournamentMaker::Entrants(long comp, int count)
{
    CDaoDatabase* db = m_doc->GetDatabase();
    // Team size; in a team tournament the play system replaces this value.
    int players = 1;
    long classID = 0;
    {
        // The block ends the life of the recordset before the writing starts.
        CDaoRecordset rs(db);
        rs.Open(dbOpenSnapshot,
                QStringLiteral("SELECT TeamPlaySystem, ClassID FROM Competitions WHERE ID = %1").arg(comp));
        classID = long(rs.GetFieldValue(QStringLiteral("ClassID")).ToLong());
        if (IsTeam()) {
            int games = 0, doubles = 0, mixed = 0;
            CMatchesAdmin admin(m_doc.get());
            // Of the four results only players is used further on.
            admin.TeamGames().GetNumOfGamesAndPlayers(int(rs.GetFieldValue(QStringLiteral("TeamPlaySystem")).ToLong()),
                                                      games, players, doubles, mixed);
        }
    }
    // The IDs are read once and then counted up in the loop, so nothing else may add records to
    // these tables meanwhile.
    long person = NextID("Persons");
    long team = NextID("Teams");
    long entry = NextID(IsTeam() ? "CompTeams" : "CompPlayers");
    long lineUp = NextID("TeamSelections");
    CDaoTransaction trans(db);
    for (int i = 0; i < count; ++i) {
        // Maps the random range to 1..m_clubs; a number halfway with 10 clubs gives 1 + 5 = 6. The
        // multiplication must come first, because the integer division alone would give 0. Without
        // clubs no number is drawn, which shifts all later random values.
        const long club = m_clubs > 0 ? 1 + (zor::Rand() * m_clubs / (zor::kRandMax + 1)) : 0;
        const COleVariant clubValue = club > 0 ? COleVariant(club) : COleVariant::Null();
        if (!IsTeam()) {
            // Gives 1000 to 2199; a number halfway gives 1000 + 600 = 1600.
            const int ttr = 1000 + zor::Rand() * 1200 / (zor::kRandMax + 1);
            const QString name = PersonName(int(person));
            // Persons keeps the two name parts apart, CompPlayers the full name. The + 2 below
            // skips the comma and the blank.
            const int comma = int(name.indexOf(QLatin1Char(',')));
            AddRecord(db, "Persons",
                      {{"ID", COleVariant(person)},
                       {"Name", COleVariant(name.left(comma))},
                       {"PreName", COleVariant(name.mid(comma + 2))},
                       {"ClubID", clubValue},
                       {"ClassID", COleVariant(classID)},
                       {"TTRValue", COleVariant(long(ttr))},
                       {"Present", Yes(true)},
                       {"Sex", COleVariant(long(1))}});
            // The entry repeats the name and TTR value of the person it points to through PartID1.
            AddRecord(db, "CompPlayers",
                      {{"ID", COleVariant(entry)},
                       {"Name", COleVariant(name)},
                       {"PartID1", COleVariant(person)},
                       {"CompID", COleVariant(comp)},
                       {"TTRValue", COleVariant(long(ttr))},
                       {"Present", Yes(true)},
                       {"OnWaitingList", Yes(false)}});
            ++person;
            ++entry;
            // The rest of the loop body is for teams only.
            continue;
        }
        const QString teamName = QStringLiteral("Team %1").arg(team);
        // The team already names its line-up, whose record follows only after the players have
        // their IDs. Both are part of the same transaction.
        AddRecord(db, "Teams",
                  {{"ID", COleVariant(team)},
                   {"Name", COleVariant(teamName)},
                   {"ClubID", clubValue},
                   {"ClubID2", clubValue},
                   {"ClassID", COleVariant(classID)},
                   {"TeamSelectionID", COleVariant(lineUp)},
                   {"Present", Yes(true)}});
        QList<long> members;
        for (int p = 0; p < players; ++p) {
            const int ttr = 1000 + zor::Rand() * 1200 / (zor::kRandMax + 1);
            const QString name = PersonName(int(person));
            const int comma = int(name.indexOf(QLatin1Char(',')));
            AddRecord(db, "Persons",
                      {{"ID", COleVariant(person)},
                       {"Name", COleVariant(name.left(comma))},
                       {"PreName", COleVariant(name.mid(comma + 2))},
                       {"ClubID", clubValue},
                       {"TeamID", COleVariant(team)},
                       {"TTRValue", COleVariant(long(ttr))},
                       {"Present", Yes(true)},
                       {"Sex", COleVariant(long(1))}});
            members << person++;
        }
        {
            // Written without AddRecord, because the number of Single fields depends on the team
            // size and AddRecord takes a fixed list.
            CDaoRecordset rs(db);
            rs.Open(dbOpenDynaset, QStringLiteral("[TeamSelections]"));
            rs.AddNew();
            rs.SetFieldValue(QStringLiteral("ID"), COleVariant(lineUp));
            rs.SetFieldValue(QStringLiteral("TeamID"), COleVariant(team));
            // The line-up is filled up to Single6_ID. With 8 players the last two belong to the
            // team but not to the line-up.
            for (int p = 0; p < members.size() && p < 6; ++p)
                rs.SetFieldValue(QStringLiteral("Single%1_ID").arg(p + 1), COleVariant(members[p]));
            rs.Update();
        }
        AddRecord(db, "CompTeams",
                  {{"ID", COleVariant(entry)},
                   {"Name", COleVariant(teamName)},
                   {"PartID1", COleVariant(team)},
                   {"CompID", COleVariant(comp)},
                   {"Present", Yes(true)},
                   {"OnWaitingList", Yes(false)}});
        ++team;
        ++entry;
        ++lineUp;
    }
    {
        // ParticipCnt is set, not added to, so one call should bring all entrants of a
        // competition.
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(comp));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("ParticipCnt"), COleVariant(long(count)));
        rs.Update();
    }
    trans.Commit();
}

// Reads the play mode and hands the matching field to DrawWith. The field lives only for this one
// draw.
QString TournamentMaker::Draw(long comp)
{
    CDaoRecordset rs(m_doc->GetDatabase());
    rs.Open(dbOpenSnapshot,
            QStringLiteral("SELECT PlayMode, GroupCnt, CompType FROM Competitions WHERE ID = %1").arg(comp));
    if (rs.IsEOF())
        return QStringLiteral("no competition %1").arg(comp);
    const int mode = int(rs.GetFieldValue(QStringLiteral("PlayMode")).ToLong());
    const COleVariant groups = rs.GetFieldValue(QStringLiteral("GroupCnt"));
    // Competition stores a group count of 0 as NULL, which is turned back into 0 here.
    const int groupCnt = groups.IsNullOrEmpty() ? 0 : int(groups.ToLong());
    const int compType = int(rs.GetFieldValue(QStringLiteral("CompType")).ToLong());
    rs.Close();
    switch (mode) {
    case PLAY_MODE_KO: {
        CKoField field(m_doc.get());
        return DrawWith(field, comp, compType);
    }
    case PLAY_MODE_DOUBLE_KO: {
        CDoubleKoField field(m_doc.get());
        return DrawWith(field, comp, compType);
    }
    case PLAY_MODE_GROUPS: {
        CGroupField field(m_doc.get());
        return DrawWith(field, comp, compType);
    }
    case PLAY_MODE_SWISS:
        // Swiss with two or more groups needs the group field; a count of 0 or 1 means a single
        // field.
        if (groupCnt > 1) {
            CSwitzerGrpField field(m_doc.get());
            return DrawWith(field, comp, compType);
        } else {
            CSwitzerField field(m_doc.get());
            return DrawWith(field, comp, compType);
        }
    default: return QStringLiteral("play mode %1").arg(mode);
    }
}

// Plays depth first: a follow-up stage and everything that comes from it is finished before the
// next loser competition starts. The first failure ends the whole run.
QString TournamentMaker::PlayThrough(long comp)
{
    const QString drawn = Draw(comp);
    if (!drawn.isEmpty())
        return drawn;
    // A set number of qualifiers is written to every group of the competition after the draw and
    // before the simulation, so that the simulation runs with it.
    if (m_qualifiers.contains(comp)) {
        CDaoTransaction trans(m_doc->GetDatabase());
        CDaoRecordset rs(m_doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM SubCompetitions WHERE CompID = %1").arg(comp));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.Edit();
            rs.SetFieldValue(QStringLiteral("WinnerCnt"), COleVariant(long(m_qualifiers.value(comp))));
            rs.SetFieldValue(QStringLiteral("LooserCnts"), COleVariant::Null());  // shared out anew
            rs.Update();
        }
        trans.Commit();
    }
    const int mode = int(Int(QStringLiteral("SELECT PlayMode FROM Competitions WHERE ID = %1").arg(comp)));
    std::unique_ptr<CResults> sim;
    if (IsTeam())
        sim = std::make_unique<CTeamResults>(m_doc.get(), nullptr);
    else
        sim = std::make_unique<CIndividualResults>(m_doc.get(), nullptr);
    if (!sim->SimulateStage(comp, mode, 0))
        return QStringLiteral("the simulation of %1 stopped").arg(comp);
    // Entered before the following stages are played, so a competition reached by two ways is
    // played once. Only the loop below looks at this list; a direct call for a played competition
    // would draw it again.
    m_played << comp;
    // Despite its name, this is 1 when the competition is finished and 0 when it is not.
    const long open = long(Int(QStringLiteral("SELECT Count(*) FROM Competitions WHERE ID = %1 And Status = %2")
                                   .arg(QString::number(comp), QString::number(COMP_STATUS_FINISHED))));
    if (open != 1)
        return QStringLiteral("competition %1 is not finished after its simulation").arg(comp);
    // The stages the finished stage produced: its follow-up, then its loser competitions.
    QList<long> next;
    // Read only after the simulation, since finishing the stage is what produces its successors.
    const long following =
        long(Int(QStringLiteral("SELECT IfNull(NextCompID, 0) FROM Competitions WHERE ID = %1").arg(comp)));
    if (following > 0)
        next << following;
    const QString losers =
        Text(QStringLiteral("SELECT IfNull(LooserCompIDList, '') FROM Competitions WHERE ID = %1").arg(comp));
    // Any run of characters other than digits separates the IDs, so "12, 15;18" gives 12, 15 and
    // 18, and an empty list adds nothing.
    for (const QString& item : losers.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts))
        next << item.toLong();
    for (long n : next) {
        // Checked right before each call, because an earlier branch of this loop may have played
        // the competition in the meantime.
        if (m_played.contains(n))
            continue;
        const QString failed = PlayThrough(n);
        if (!failed.isEmpty())
            return failed;
    }
    return QString();
}

}  // namespace tourney
