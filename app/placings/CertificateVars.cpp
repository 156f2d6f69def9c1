/*
 * Turns one placed entry into a table of named text values for a certificate and draws that table.
 * CertificateCount and CertificateRow translate between entry rows and pages; the resulting row
 * and second flag have their counterparts in the request given to Build. Build reads the entry,
 * follows it to its competition and classes, and lets one helper per topic write into the shared
 * table. The person or team helper also fills an EntryClubs, which the club helper needs, so it
 * runs first. Variables without data stay empty, and the plain form skips them.
 */
#include "placings/CertificateVars.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "kit/RecordRows.h"

#include "stringids/placings.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "dao/DaoRecordset.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "foundation/document/CompetitionStages.h"

#include <QHash>
#include <QSet>

namespace zor::placings {

namespace {

using zor::rows::ById;
using zor::rows::CurrentRow;
using zor::rows::IsNull;
using zor::rows::Number;
using zor::rows::PersonName;
using zor::rows::ReadRecord;
using zor::rows::Record;
using zor::rows::Text;

// Numbers start at 1, so 0 can mean "no variable" in setTeamVars. The order must match kVarNames,
// because setVar writes to index var - 1 while the names are filled in array order.
enum Var {
    VTourneyName = 1,
    VTitle,
    VSubTitle,
    VYear,
    VCityDate,
    VCity,
    VDate,
    VClass,
    VCompType,
    VCompDetail,
    VComp,
    VNumber,
    VRank,
    VPart1,
    VPart2,
    VPart,
    VClub1,
    VClub2,
    VClub,
    VStartDate,
    VEndDate,
    VTeam,
    VPlayer1,
    VPlayer2,
    VPlayer3,
    VPlayer4,
    VPlayer5,
    VPlayer6,
    VTeamStrength,
    VPlaySystem,
    VTeamLetter,
    VDistrict,
    VRegion,
    VAlternative,
    VStage,
    VCompDate,
    VCompTime
};

// One string id per Var, in the same order: entry 0 names VTourneyName, the last one VCompTime. A
// new variable needs its place in both lists, or values appear under the wrong names.
const unsigned kVarNames[kTextVarCount] = {
    IDS_PL_VAR_TOURNEY_NAME,  IDS_PL_VAR_TITLE,        IDS_PL_VAR_SUBTITLE,     IDS_PL_VAR_YEAR,
    IDS_PL_VAR_CITY_DATE,     IDS_PL_VAR_CITY,         IDS_PL_VAR_DATE,         IDS_PL_VAR_CLASS,
    IDS_PL_VAR_COMP_TYPE,     IDS_PL_VAR_COMP_DETAIL,  IDS_PL_VAR_COMP,         IDS_PL_VAR_NUMBER,
    IDS_PL_VAR_RANK,          IDS_PL_VAR_PARTICIPANT1, IDS_PL_VAR_PARTICIPANT2, IDS_PL_VAR_PARTICIPANT,
    IDS_PL_VAR_CLUB1,         IDS_PL_VAR_CLUB2,        IDS_PL_VAR_CLUB,         IDS_PL_VAR_START_DATE,
    IDS_PL_VAR_END_DATE,      IDS_PL_VAR_TEAM,         IDS_PL_VAR_PLAYER1,      IDS_PL_VAR_PLAYER2,
    IDS_PL_VAR_PLAYER3,       IDS_PL_VAR_PLAYER4,      IDS_PL_VAR_PLAYER5,      IDS_PL_VAR_PLAYER6,
    IDS_PL_VAR_TEAM_STRENGTH, IDS_PL_VAR_PLAY_SYSTEM,  IDS_PL_VAR_TEAM_LETTER,  IDS_PL_VAR_DISTRICT,
    IDS_PL_VAR_REGION,        IDS_PL_VAR_ALTERNATIVE,  IDS_PL_VAR_STAGE,        IDS_PL_VAR_COMP_DATE,
    IDS_PL_VAR_COMP_TIME,
};

QString dateText(const COleVariant& v, const char* pattern)
{
    // A missing date gives an empty text instead of a formatted default date.
    if (v.IsNullOrEmpty())
        return QString();
    return v.ToDateTime().Format(QString::fromLatin1(pattern));
}

QString joined(const QString& first, const QString& second)
{
    // Equal or missing second parts add nothing: "North" and "North" give "North", "North" and
    // "South" give "North / South".
    if (second.isEmpty() || second == first)
        return first;
    return first + QStringLiteral(" / ") + second;
}

}  // namespace

int CertificateCount(int rows, int firstCompType, bool onePerPlayer)
{
    // Pairs get one certificate per partner, teams only when onePerPlayer is set; 5 doubles rows
    // give 10 certificates. CertificateRow must use the same condition, or pages and rows drift
    // apart.
    const bool twice = firstCompType == COMP_TYPE_DOUBLES || firstCompType == COMP_TYPE_MIXED ||
                       (firstCompType == COMP_TYPE_TEAM && onePerPlayer);
    return twice ? rows * 2 : rows;
}

// Pages count from 1, rows from 0. With two certificates per row, pages 3 and 4 both give row 1,
// and only page 4 sets second; with one per row, page 4 gives row 3. A null second is allowed.
int CertificateRow(int page, int firstCompType, bool onePerPlayer, bool* second)
{
    const bool twice = firstCompType == COMP_TYPE_DOUBLES || firstCompType == COMP_TYPE_MIXED ||
                       (firstCompType == COMP_TYPE_TEAM && onePerPlayer);
    if (second)
        *second = twice && page % 2 == 0;
    return twice ? (page - 1) / 2 : page - 1;
}

// Returns date and time as one text with a bar between them, which Build splits again, or an
// invalid variant when no start is found. The competition's own start wins; a later stage without
// one takes the start of the first stage that leads to it.
QVariant CCertificateVars::CompetitionStart(long compId)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    const auto startOf = [](const Record& comp) -> QVariant {
        if (IsNull(comp, "StartDate"))
            return {};
        return comp.value(QStringLiteral("StartDate")).ToDateTime().Format(QStringLiteral("%d.%m.%Y|%H:%M"));
    };
    const Record comp = ById(db, QStringLiteral("Competitions"), compId);
    if (comp.isEmpty())
        return {};
    // A first stage has nothing before it, so without a date of its own startOf gives the invalid
    // result here.
    if (!IsNull(comp, "StartDate") || Number(comp, "TourneyStage") <= 1)
        return startOf(comp);
    // Back through the stages to the first: its NextCompID, or a whole item of its loser list.
    QSet<long> visited{compId};
    long current = compId;
    for (;;) {
        const Record feeder =
            ReadRecord(db, QStringLiteral("Competitions"), CCompetitionStages::FeederCriteria(current));
        // No competition leads to this one, so the first stage can't be reached and the start
        // stays unknown.
        if (feeder.isEmpty())
            return {};
        current = Number(feeder, "ID");
        if (visited.contains(current))
            return {};  // the chain returns to itself
        visited.insert(current);
        // Only the first stage's date is taken: if stage 3 has none, a date on stage 2 is passed
        // over and the walk goes on to stage 1.
        if (Number(feeder, "TourneyStage") <= 1)
            return startOf(feeder);
    }
}

namespace {

void setVar(TextVarTable& t, int var, const QString& value)
{
    // Indexes straight into the list, so Build must have sized it before any helper runs, and var
    // must be a Var, not 0.
    t.values[var - 1] = value;
}

// The clubs the entry's persons or team name: the entry's, and the first two players' of a team.
struct EntryClubs
{
    long club1 = 0;
    long club2 = 0;
    // Filled only by setTeamVars, from the first two players in certificate order, and read only
    // for selection teams.
    long playerClub1 = 0;
    long playerClub2 = 0;
};

// The competition's name with and without its stage; a team competition's strength and play system.
void setCompetitionVars(TextVarTable& t, CZorDocument& doc, const Record& comp, bool team)
{
    const QString compName = Text(comp, "Name");
    setVar(t, VCompDetail, compName);
    {
        // The base name ends before the first bracket, and the loop drops the blanks left there:
        // "Open A (Final)" becomes "Open A". A name without a bracket is kept, apart from trailing
        // blanks.
        const int open = compName.indexOf(QLatin1Char('('));
        QString base = open >= 0 ? compName.left(open) : compName;
        while (!base.isEmpty() && base.back().isSpace())
            base.chop(1);
        setVar(t, VComp, base);
    }
    if (!team)
        return;
    QString system;
    system = TeamPlaySystemName(&doc, int(Number(comp, "TeamPlaySystem")));
    // The strength is simply the first three characters of the system's name, and the play system
    // is what stands in its brackets. A text such as "6er (Bund)" would give "6er" and "Bund";
    // without a bracket the whole name is the play system.
    setVar(t, VTeamStrength, system.left(3));
    const int open = system.indexOf(QLatin1Char('('));
    QString inner = open >= 0 ? system.mid(open + 1) : system;
    if (open >= 0 && inner.endsWith(QLatin1Char(')')))
        inner.chop(1);
    setVar(t, VPlaySystem, inner);
}

// The persons of a player's or pair's entry (the partner first on a pair's second certificate).
void setPersonVars(TextVarTable& t, CDaoDatabase* db, const Record& entry, const Record& cls,
                   const CertificateRequest& rq, EntryClubs& clubs)
{
    long first = Number(entry, "PartID1");
    long second = Number(entry, "PartID2");
    // Swapping the ids before any lookup makes names, clubs and VAlternative all follow the person
    // this certificate is for.
    if (rq.firstCompType != COMP_TYPE_SINGLES && rq.second)
        std::swap(first, second);
    if (const Record p = ById(db, QStringLiteral("Persons"), first); !p.isEmpty()) {
        setVar(t, VPart1, PersonName(p));
        setVar(t, VPlayer1, PersonName(p));
        // The first person's sex selects the alternative. If it is not recorded, the parity of the
        // class's group code decides: even gives "1", odd gives "0".
        if (!IsNull(p, "Sex"))
            setVar(t, VAlternative, QString::number(Number(p, "Sex")));
        else
            setVar(t, VAlternative, Number(cls, "GroupCode") % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        clubs.club1 = Number(p, "ClubID");
    }
    if (const Record p = ById(db, QStringLiteral("Persons"), second); !p.isEmpty()) {
        setVar(t, VPart2, PersonName(p));
        setVar(t, VPlayer2, PersonName(p));
        clubs.club2 = Number(p, "ClubID");
    }
}

// A team entry: the team, its letter and its six strongest players (the
// second player first on the second certificate of one per player).
void setTeamVars(TextVarTable& t, CDaoDatabase* db, const Record& entry, const CertificateRequest& rq,
                 EntryClubs& clubs)
{
    const Record teamRec = ById(db, QStringLiteral("Teams"), Number(entry, "PartID1"));
    QString teamName = Text(teamRec, "Name");
    setVar(t, VTeamLetter, Text(teamRec, "TeamLetter"));
    clubs.club1 = Number(teamRec, "ClubID");
    // The team's second club counts only when it has a first one.
    if (clubs.club1 > 0)
        clubs.club2 = Number(teamRec, "ClubID2");
    QList<Record> players;
    // Without a team id above 0 no recordset is opened, and the player variables stay empty.
    if (const long teamId = Number(teamRec, "ID"); teamId > 0 && db) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("TeamID = %1").arg(teamId);
        // Descending rating together with the limit of six below yields the strongest players, the
        // best one first.
        rs.m_strSort = QStringLiteral("TTRValue Desc");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !rs.IsEOF() && players.size() < 6; rs.MoveNext()) {
            players << CurrentRow(rs);
        }
    }
    if (rq.onePerPlayer && rq.second) {
        if (players.size() >= 2)
            players.swapItemsAt(0, 1);
        // The clubs change places only if there is a second, different one; otherwise club1 would
        // lose its value to an empty id.
        if (clubs.club2 > 0 && clubs.club1 != clubs.club2)
            std::swap(clubs.club1, clubs.club2);
        // Turns the two halves of a double name round to match the swapped clubs: in "North /
        // South" the cut is 5, so the text from 8 comes first and gives "South / North". A name
        // without the separator stays as it is.
        const int cut = teamName.indexOf(QStringLiteral(" / "));
        if (cut >= 0)
            teamName = teamName.mid(cut + 3) + QStringLiteral(" / ") + teamName.left(cut);
    }
    setVar(t, VTeam, teamName);
    // The first two players fill both a participant and a player variable; 0 marks the others,
    // which have no second target.
    const int vars[6][2] = {{VPart1, VPlayer1}, {VPart2, VPlayer2}, {VPlayer3, 0},
                            {VPlayer4, 0},      {VPlayer5, 0},      {VPlayer6, 0}};
    for (int i = 0; i < players.size(); ++i) {
        setVar(t, vars[i][0], PersonName(players.at(i)));
        if (vars[i][1])
            setVar(t, vars[i][1], PersonName(players.at(i)));
    }
    // Read after the swap above, so the player clubs are in the same order as the printed names.
    if (!players.isEmpty())
        clubs.playerClub1 = Number(players.at(0), "ClubID");
    if (players.size() > 1)
        clubs.playerClub2 = Number(players.at(1), "ClubID");
    // Teams have a fixed value here, apart from the "0" and "1" that a missing sex gives in
    // setPersonVars.
    setVar(t, VAlternative, QStringLiteral("2"));
}

// Clubs: the first club names district and region; the second adds what differs.
void setClubVars(TextVarTable& t, CDaoDatabase* db, const EntryClubs& clubs, bool selectionTeams, int firstCompType)
{
    // District and region come from the entry's own clubs even for selection teams, whose printed
    // club names are those of the players' clubs instead.
    const Record c1 = ById(db, QStringLiteral("Clubs"), clubs.club1);
    const Record c2 = ById(db, QStringLiteral("Clubs"), clubs.club2);
    const QString name1 =
        Text(ById(db, QStringLiteral("Clubs"), selectionTeams ? clubs.playerClub1 : clubs.club1), "Name");
    QString name2 = Text(ById(db, QStringLiteral("Clubs"), selectionTeams ? clubs.playerClub2 : clubs.club2), "Name");
    // Two members of the same club show it once: VClub2 stays empty and joined returns the first
    // name alone.
    if (name2 == name1)
        name2.clear();
    setVar(t, VClub1, name1);
    if (firstCompType != COMP_TYPE_SINGLES)
        setVar(t, VClub2, name2);
    setVar(t, VClub, joined(name1, name2));
    setVar(t, VDistrict, joined(Text(c1, "District"), Text(c2, "District")));
    setVar(t, VRegion, joined(Text(c1, "Region"), Text(c2, "Region")));
}

// The tournament's name, title, year, place and dates.
void setTourneyVars(TextVarTable& t, CZorDocument& doc, CDaoDatabase* db)
{
    const Record config = ReadRecord(db, QStringLiteral("Configuration"), QString());
    // VDate and the city line carry the day the table is built, not a day of the tournament; the
    // tournament's own dates go to VStartDate and VEndDate.
    const QString today = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    setVar(t, VTourneyName, doc.GetTourneyName());
    setVar(t, VTitle, Text(config, "TourneyTitle"));
    setVar(t, VSubTitle, Text(config, "TourneySubTitle"));
    setVar(t, VYear, Text(config, "TourneyYear"));
    setVar(t, VCityDate, zor::FormatString(IDS_PL_CITY_DATE, Text(config, "TourneyCity"), today));
    setVar(t, VCity, Text(config, "TourneyCity"));
    setVar(t, VDate, today);
    setVar(t, VStartDate, dateText(config.value(QStringLiteral("TourneyStartDate")), "%d.%m.%Y"));
    setVar(t, VEndDate, dateText(config.value(QStringLiteral("TourneyEndDate")), "%d.%m.%Y"));
}

}  // namespace

TextVarTable CCertificateVars::Build(const CertificateRequest& rq)
{
    TextVarTable t;
    for (unsigned id : kVarNames)
        t.names << zor::LoadString(id);
    // One empty text per variable, so the helpers can assign by index in whatever order and what
    // they leave out stays empty.
    t.values = QStringList(kTextVarCount);

    CDaoDatabase* db = m_doc.GetDatabase();
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    // The tournament's kind, not the requested competition type, decides which table entryId
    // belongs to.
    const QString entryTable = team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    const Record entry = ById(db, entryTable, rq.entryId);
    const Record comp = ById(db, QStringLiteral("Competitions"), Number(entry, "CompID"));

    setCompetitionVars(t, m_doc, comp, team);
    const QVariant start = CompetitionStart(Number(comp, "ID"));
    if (start.isValid()) {
        const QString s = start.toString();
        setVar(t, VCompDate, s.section(QLatin1Char('|'), 0, 0));
        setVar(t, VCompTime, s.section(QLatin1Char('|'), 1, 1));
    }

    // Place.
    int place = int(Number(entry, "Rank"));
    // The offset shifts the place only when the request's maxGroupCount is 1: rank 2 with offset 8
    // becomes 10. VNumber and VRank both use the shifted place.
    if (rq.maxGroupCount == 1 && !IsNull(comp, "RankOffset"))
        place += int(Number(comp, "RankOffset"));
    setVar(t, VNumber, QString::number(place));
    setVar(t, VRank, zor::FormatString(IDS_PL_PLACE_TEXT, place));

    // Class.
    const Record cls = ById(db, QStringLiteral("Classes"), Number(comp, "ClassID"));
    QString className = Text(cls, "Name");
    // A competition of two classes takes a person's missing sex from the second one's group.
    Record sexClass = cls;
    if (const Record cls2 = ById(db, QStringLiteral("Classes"), Number(comp, "ClassID2")); !cls2.isEmpty()) {
        className += QStringLiteral(" / ") + Text(cls2, "Name");
        sexClass = cls2;
    }
    setVar(t, VClass, className);
    if (!cls.isEmpty() && !IsNull(cls, "Stage"))
        setVar(t, VStage, QString::number(Number(cls, "Stage")));

    EntryClubs clubs;
    if (!team)
        setPersonVars(t, db, entry, sexClass, rq, clubs);
    else
        setTeamVars(t, db, entry, rq, clubs);
    // In a team tournament with a team kind other than 0, the players' clubs are named instead of
    // the team's.
    const bool selectionTeams = team && m_doc.GetTeamKind() != 0;
    setClubVars(t, db, clubs, selectionTeams, rq.firstCompType);

    setTourneyVars(t, m_doc, db);
    const unsigned types[] = {IDS_PL_TYPE_SINGLES, IDS_PL_TYPE_DOUBLES, IDS_PL_TYPE_MIXED, IDS_PL_TYPE_TEAM};
    // The type indexes the array above, so the array's order must follow the type numbers; a value
    // outside 0 to 3 leaves VCompType empty.
    if (rq.firstCompType >= 0 && rq.firstCompType <= 3)
        setVar(t, VCompType, zor::LoadString(types[rq.firstCompType]));
    // Built from values already in the table, so it has to come after the person or team helper,
    // whose swap for the second certificate it thereby takes over.
    QString participant = t.Value(VPart1);
    if (rq.firstCompType != COMP_TYPE_SINGLES)
        participant += QStringLiteral(" / ") + t.Value(VPart2);
    setVar(t, VPart, participant);
    return t;
}

// Rank and participant stand centred at the top, then each filled variable gets a "name: value"
// line. Lower positions have smaller y values: the first line is at -700, the next printed one at
// -755.
void CPlainCertificateForm::Draw(zor::canvas::ICanvas& canvas, const TextVarTable& vars, int width, int)
{
    canvas.SetFont(200, true);
    canvas.TextCentred(width / 2, -300, vars.Value(VRank));
    canvas.SetFont(160, true);
    canvas.TextCentred(width / 2, -450, vars.Value(VPart));
    canvas.SetFont(100, false);
    int y = -700;
    for (int i = 0; i < vars.names.size(); ++i) {
        // Skipped before y moves, so empty variables leave no gaps in the list.
        if (vars.values.value(i).isEmpty())
            continue;
        canvas.Text(0, y, vars.names.at(i) + QStringLiteral(": ") + vars.values.at(i));
        y -= 55;
    }
}

// The caller owns the form and always gets one: the plain form steps in both when no maker is set
// and when the maker returns null for this formKind.
std::unique_ptr<ICertificateForm> MakeCertificateForm(CertificateFormMaker maker, CZorDocument& doc, int formKind)
{
    if (maker)
        if (auto form = maker(doc, formKind))
            return form;
    return std::make_unique<CPlainCertificateForm>();
}

}  // namespace zor::placings
