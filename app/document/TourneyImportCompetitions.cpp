// Competitions, participants and teams of another tournament file.

#include "TourneyImport.h"

#include "foundation/vocab/UpdateHints.h"
#include "Restore.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/WriteRetry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

namespace {

QString where(const char* field, long id)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(field), QString::number(id));
}

}  // namespace

int CTourneyImport::AskMissing(const Table& table, CDaoRecordset& src)
{
    if (m_nMissingAnswer == ANSWER_YES_ALL)
        return ANSWER_YES;
    if (m_nMissingAnswer == ANSWER_NO_ALL)
        return ANSWER_NO;
    ImportControlRequest request;
    request.caption = table.caption;
    request.table = table.name;
    request.id = src.GetFieldValue(CRestore::KeyOf(table.name)).ToInt64();
    AddRecordData(request.fields, request.values, src, table.name, m_pSource);
    m_nMissingAnswer = Answer({QStringLiteral("M"), table.name, QString::number(request.id)},
                              [&] { return zor::AskDialog(request); });
    switch (m_nMissingAnswer) {
    case ANSWER_YES:
    case ANSWER_YES_ALL:
        return ANSWER_YES;
    case ANSWER_NO:
    case ANSWER_NO_ALL:
        return ANSWER_NO;
    default:
        return ANSWER_CANCEL;
    }
}

bool CTourneyImport::HasRows(const QString& table, const QString& condition)
{
    CDaoRecordset set(m_pDB);
    set.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(Bracket(table), condition));
    return !set.IsEOF();
}

QList<long> CTourneyImport::DistinctValues(CDaoDatabase* db, const QString& sql, const QStringList& fields)
{
    QList<long> values;
    CDaoRecordset set(db);
    set.Open(dbOpenSnapshot, sql);
    for (; !set.IsEOF(); set.MoveNext())
        for (const QString& field : fields) {
            const COleVariant v = set.GetFieldValue(field);
            if (!v.IsNullOrEmpty() && !values.contains(v.ToLong()))
                values << v.ToLong();
        }
    return values;
}

long CTourneyImport::MapClub(long sourceClubId, bool create)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Clubs WHERE ID = %1").arg(sourceClubId));
    if (src.IsEOF())
        return 0;
    const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))))
        return dst.GetFieldValue(QStringLiteral("ID")).ToLong();
    if (!create)
        return 0;
    CClubsSet ids(m_pDoc, m_pDB);
    ids.Open();
    const long id = ids.GetNextKeyID();
    ids.Close();
    QHash<QString, COleVariant> overrides;
    overrides.insert(QStringLiteral("ID"), COleVariant(id));
    AddRecord(src, dst, QStringLiteral("Clubs"), {}, &overrides);
    return id;
}

QHash<QString, COleVariant> CTourneyImport::MappedClubs(CDaoRecordset& src, const QStringList& fields)
{
    QHash<QString, COleVariant> values;
    for (const QString& field : fields) {
        const long id = src.GetFieldValue(field).ToLong();
        const long mapped = id ? MapClub(id, false) : 0;
        values.insert(field, mapped ? COleVariant(mapped) : COleVariant::Null());
    }
    return values;
}

int CTourneyImport::ImportClubList(const QList<long>& ids)
{
    const Table& clubs = TableOf(QStringLiteral("Clubs"));
    QStringList afterId = CommonFields(clubs.name);
    afterId.removeAll(QStringLiteral("ID"));
    for (const long id : ids) {
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Clubs WHERE ID = %1").arg(id));
        if (src.IsEOF())
            continue;
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
        if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name)))
            || dst.FindFirst(where("ID", id))) {
            if (!MergeRecord(src, dst, clubs, {}, false, afterId))
                return 0;
        } else {
            AddRecord(src, dst, clubs.name);
        }
    }
    return 1;
}

int CTourneyImport::ImportTeamSelection(long id)
{
    if (id == 0)
        return 1;
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM TeamSelections WHERE ID = %1").arg(id));
    if (src.IsEOF())
        return 1;
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[TeamSelections]"));
    return MergeOrAdd(src, dst, TableOf(QStringLiteral("TeamSelections")));
}

int CTourneyImport::MergeAll(const QString& table, const QString& condition, const Rules& rules, bool ask,
                             const std::function<int(CDaoRecordset&, CDaoRecordset&, bool)>& after)
{
    const Table& t = TableOf(table);
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(Bracket(table), condition));
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, Bracket(table));
    for (; !src.IsEOF(); src.MoveNext()) {
        const long id = src.GetFieldValue(QStringLiteral("ID")).ToLong();
        bool added = false;
        if (dst.FindFirst(where("ID", id))) {
            if (!MergeRecord(src, dst, t, rules))
                return 0;
        } else {
            if (ask) {
                const int answer = AskMissing(t, src);
                if (answer == ANSWER_CANCEL)
                    return 0;
                if (answer == ANSWER_NO)
                    continue;
            }
            AddRecord(src, dst, table);
            added = true;
            dst.FindFirst(where("ID", id));
        }
        if (after && !after(src, dst, added))
            return 0;
    }
    return 1;
}

int CTourneyImport::ImportCompetition(long compId)
{
    switch (m_pDoc->GetTourneyKind()) {
    case 4:
        return ImportIndivCompetition(compId);
    case 3:
        return ImportTeamCompetition(compId);
    default:
        return 0;
    }
}

int CTourneyImport::ImportCompetitionHead(long compId, bool team, long& classId, int& compType,
                                          QList<long>& subComps)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(compId));
    if (src.IsEOF()) {
        Tell(zor::FormatString(IDS_COMPETITION_NOT_IN_SOURCE, m_pSource->GetName()));
        return 0;
    }
    compType = src.GetFieldValue(QStringLiteral("CompType")).ToLong();
    if (team != (compType >= COMP_TYPE_TEAM)) {
        const unsigned word = team ? (compType == COMP_TYPE_DOUBLES ? IDS_DOUBLES
                                      : compType == COMP_TYPE_MIXED ? IDS_MIXED
                                                                    : IDS_SINGLES)
                                   : IDS_TEAM;
        Tell(zor::FormatString(IDS_BAD_COMP_TYPE, zor::LoadString(word)));
        return 0;
    }
    Rules rules;
    rules.insert(QStringLiteral("Name"), Rule::CompName);
    for (const char* f : {"Status", "NextCompID", "LooserCompIDList", "RankOffset", "PrevOffset", "GroupCnt"})
        rules.insert(QLatin1String(f), Rule::NullGuarded);
    rules.insert(QStringLiteral("ParticipCnt"), Rule::ParticipCnt);
    {
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        if (!MergeOrAdd(src, dst, TableOf(QStringLiteral("Competitions")), rules))
            return 0;
    }
    classId = src.GetFieldValue(QStringLiteral("ClassID")).ToLong();
    {
        CDaoRecordset cls(m_pSource);
        cls.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Classes WHERE ID = %1").arg(classId));
        if (cls.IsEOF()) {
            Tell(zor::FormatString(IDS_CLASS_NOT_IN_SOURCE, m_pSource->GetName()));
            return 0;
        }
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        if (!MergeOrAdd(cls, dst, TableOf(QStringLiteral("Classes"))))
            return 0;
    }
    Rules status;
    status.insert(QStringLiteral("Status"), Rule::NullGuarded);
    subComps = DistinctValues(m_pSource, QStringLiteral("SELECT ID FROM SubCompetitions WHERE CompID = %1").arg(compId),
                              {QStringLiteral("ID")});
    return MergeAll(QStringLiteral("SubCompetitions"), where("CompID", compId), status, false);
}

int CTourneyImport::ImportIndivCompetition(long compId)
{
    const int result = RunInTransaction([&] {
        m_bEntered = false;
        long classId = 0;
        int compType = 0;
        QList<long> subComps;
        if (!ImportCompetitionHead(compId, false, classId, compType, subComps))
            return 0;
        const char* classField = compType == COMP_TYPE_DOUBLES ? "DoubleClassID"
                                : compType == COMP_TYPE_MIXED ? "MixedClassID"
                                                               : "ClassID";
        const QString players = where(classField, classId);
        if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + players,
                                           {QStringLiteral("ClubID")})))
            return 0;

        Rules persons;
        persons.insert(QStringLiteral("Active"), Rule::Skip);
        persons.insert(QStringLiteral("MultiStart"), Rule::Skip);
        persons.insert(QStringLiteral("ClubID"), Rule::Club);
        persons.insert(QStringLiteral("LicenseNum"), Rule::License);
        if (!m_bEntered) {
            for (const char* f : {"DoublePartnerID", "DoubleClassID", "MixedPartnerID", "MixedClassID"})
                persons.insert(QLatin1String(f), Rule::FillNull);
            for (const char* f : {"Present", "Paid", "Announced"})
                persons.insert(QLatin1String(f), Rule::FillZero);
        }
        {
            const Table& t = TableOf(QStringLiteral("Persons"));
            CDaoRecordset src(m_pSource);
            src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Persons WHERE ") + players);
            CLockedRecordset dst(m_pDB);
            dst.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            for (; !src.IsEOF(); src.MoveNext()) {
                if (dst.FindFirst(where("ID", src.GetFieldValue(QStringLiteral("ID")).ToLong()))) {
                    if (!MergeRecord(src, dst, t, persons))
                        return 0;
                    continue;
                }
                if (m_bEntered) {
                    const int answer = AskMissing(t, src);
                    if (answer == ANSWER_CANCEL)
                        return 0;
                    if (answer == ANSWER_NO)
                        continue;
                }
                const auto clubs = MappedClubs(src, {QStringLiteral("ClubID")});
                AddRecord(src, dst, t.name, {}, &clubs);
            }
        }

        Rules entries;
        entries.insert(QStringLiteral("PlayerID"), Rule::KeepSet);
        for (const char* f : {"Present", "Qualified", "HasGivenUp"})
            entries.insert(QLatin1String(f), Rule::FillZero);
        entries.insert(QStringLiteral("Registered"), Rule::Take);
        entries.insert(QStringLiteral("Rank"), Rule::FromHereOn);
        entries.insert(QStringLiteral("SubCompID"), Rule::NullGuarded);
        entries.insert(QStringLiteral("Position"), Rule::NullGuarded);
        if (!MergeAll(QStringLiteral("CompPlayers"), where("CompID", compId), entries,
                      HasRows(QStringLiteral("CompPlayers"), where("CompID", compId))))
            return 0;

        Rules games;
        for (const char* f : {"Table1", "Priority", "Printed"})
            games.insert(QLatin1String(f), Rule::Skip);
        games.insert(QStringLiteral("ResultWon"), Rule::FromHereOn);
        for (const long sub : std::as_const(subComps))
            if (!MergeAll(QStringLiteral("Games"), where("SubCompID", sub), games,
                          HasRows(QStringLiteral("Games"), where("SubCompID", sub))))
                return 0;
        return 1;
    });
    if (result)
        Publish(hint::EntrantData);
    return result;
}

int CTourneyImport::ImportTeamCompetition(long compId)
{
    const int result = RunInTransaction([&] {
        m_bEntered = false;
        long classId = 0;
        int compType = 0;
        QList<long> subComps;
        if (!ImportCompetitionHead(compId, true, classId, compType, subComps))
            return 0;
        const QString teamsOfClass = where("ClassID", classId);
        if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Teams WHERE ") + teamsOfClass,
                                           {QStringLiteral("ClubID"), QStringLiteral("ClubID2")})))
            return 0;

        Rules teams;
        teams.insert(QStringLiteral("Active"), Rule::Skip);
        teams.insert(QStringLiteral("MultiStart"), Rule::Skip);
        teams.insert(QStringLiteral("TeamSelectionID"), Rule::NullGuarded);
        teams.insert(QStringLiteral("ClubID"), Rule::Club);
        teams.insert(QStringLiteral("ClubID2"), Rule::Club);
        if (!m_bEntered)
            for (const char* f : {"Present", "Paid", "Announced"})
                teams.insert(QLatin1String(f), Rule::FillZero);
        Rules players;
        players.insert(QStringLiteral("Active"), Rule::Skip);
        players.insert(QStringLiteral("MultiStart"), Rule::Skip);
        players.insert(QStringLiteral("TeamID"), Rule::NullGuarded);
        for (const char* f : {"DoublePartnerID", "DoubleClassID", "MixedPartnerID", "MixedClassID"})
            players.insert(QLatin1String(f), Rule::FillNull);
        for (const char* f : {"Present", "Paid", "Announced"})
            players.insert(QLatin1String(f), Rule::FillZero);
        players.insert(QStringLiteral("ClubID"), Rule::Club);
        players.insert(QStringLiteral("LicenseNum"), Rule::License);
        Rules entries;
        entries.insert(QStringLiteral("PlayerID"), Rule::KeepSet);
        for (const char* f : {"Present", "HasGivenUp"})
            entries.insert(QLatin1String(f), Rule::FillZero);
        entries.insert(QStringLiteral("Registered"), Rule::Take);
        entries.insert(QStringLiteral("Rank"), Rule::FromHereOn);
        entries.insert(QStringLiteral("SubCompID"), Rule::NullGuarded);
        entries.insert(QStringLiteral("Position"), Rule::NullGuarded);

        const Table& teamTable = TableOf(QStringLiteral("Teams"));
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Teams WHERE ") + teamsOfClass);
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        for (; !src.IsEOF(); src.MoveNext()) {
            const long teamId = src.GetFieldValue(QStringLiteral("ID")).ToLong();
            if (dst.FindFirst(where("ID", teamId))) {
                if (!MergeRecord(src, dst, teamTable, teams))
                    return 0;
                dst.FindFirst(where("ID", teamId));
            } else {
                if (m_bEntered) {
                    const int answer = AskMissing(teamTable, src);
                    if (answer == ANSWER_CANCEL)
                        return 0;
                    if (answer == ANSWER_NO)
                        continue;
                }
                const auto clubs = MappedClubs(src, {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
                AddRecord(src, dst, teamTable.name, {}, &clubs);
                dst.FindFirst(where("ID", teamId));
            }
            if (!ImportTeamSelection(dst.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong()))
                return 0;
            // The team's players, and their entries of this competition only.
            const Table& personTable = TableOf(QStringLiteral("Persons"));
            CDaoRecordset ps(m_pSource);
            ps.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Persons WHERE ") + where("TeamID", teamId));
            CLockedRecordset pd(m_pDB);
            pd.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            for (; !ps.IsEOF(); ps.MoveNext()) {
                const long personId = ps.GetFieldValue(QStringLiteral("ID")).ToLong();
                if (pd.FindFirst(where("ID", personId))) {
                    if (!MergeRecord(ps, pd, personTable, players))
                        return 0;
                } else {
                    const auto clubs = MappedClubs(ps, {QStringLiteral("ClubID")});
                    AddRecord(ps, pd, personTable.name, {}, &clubs);
                }
                if (!MergeAll(QStringLiteral("CompPlayers"),
                              where("PartID1", personId) + QStringLiteral(" And ") + where("CompID", compId),
                              entries, false))
                    return 0;
            }
        }

        Rules compTeams;
        compTeams.insert(QStringLiteral("Rank"), Rule::FromHereOn);
        compTeams.insert(QStringLiteral("SubCompID"), Rule::NullGuarded);
        compTeams.insert(QStringLiteral("Position"), Rule::NullGuarded);
        if (!MergeAll(QStringLiteral("CompTeams"), where("CompID", compId), compTeams,
                      HasRows(QStringLiteral("CompTeams"), where("CompID", compId))))
            return 0;

        Rules matches;
        for (const char* f : {"Table1", "Table2", "Priority", "Printed"})
            matches.insert(QLatin1String(f), Rule::Skip);
        matches.insert(QStringLiteral("TeamSelectionID1"), Rule::NullGuarded);
        matches.insert(QStringLiteral("TeamSelectionID2"), Rule::NullGuarded);
        // [TeamMatches] has no "GamesWon": its result fields begin with ResultWon.
        matches.insert(QStringLiteral("ResultWon"), Rule::FromHereOn);
        Rules games;
        for (const char* f : {"Table1", "Priority", "Printed"})
            games.insert(QLatin1String(f), Rule::Skip);
        games.insert(QStringLiteral("ResultWon"), Rule::FromHereOn);
        const auto afterMatch = [&](CDaoRecordset&, CDaoRecordset& match, bool) {
            for (const char* f : {"TeamSelectionID1", "TeamSelectionID2"})
                if (!ImportTeamSelection(match.GetFieldValue(QLatin1String(f)).ToLong()))
                    return 0;
            return MergeAll(QStringLiteral("Games"),
                            where("TeamMatchID", match.GetFieldValue(QStringLiteral("ID")).ToLong()), games, false);
        };
        for (const long sub : std::as_const(subComps))
            if (!MergeAll(QStringLiteral("TeamMatches"), where("SubCompID", sub), matches,
                          HasRows(QStringLiteral("TeamMatches"), where("SubCompID", sub)), afterMatch))
                return 0;
        return 1;
    });
    if (result)
        Publish(hint::EntrantData | hint::Teams);
    return result;
}

int CTourneyImport::MatchClass(long classId, long& destClassId)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Classes WHERE ID = %1").arg(classId));
    if (src.IsEOF()) {
        Tell(zor::FormatString(IDS_CLASS_NOT_IN_SOURCE, m_pSource->GetName()));
        return 0;
    }
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
    const long group = src.GetFieldValue(QStringLiteral("GroupCode")).ToLong();
    const long stage = src.GetFieldValue(QStringLiteral("Stage")).ToLong();
    if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name)))
        || dst.FindFirst(QStringLiteral("GroupCode = %1 And Stage = %2").arg(QString::number(group), QString::number(stage)))) {
        destClassId = dst.GetFieldValue(QStringLiteral("ID")).ToLong();
        m_nMappedClass = destClassId != classId ? destClassId : 0;
        return 1;
    }
    destClassId = classId;
    m_nMappedClass = 0;
    return MergeOrAdd(src, dst, TableOf(QStringLiteral("Classes")));
}

int CTourneyImport::ImportParticipants(long classId)
{
    const int result = RunInTransaction([&] {
        long destClass = 0;
        if (!MatchClass(classId, destClass))
            return 0;
        const QString ofClass = where("ClassID", classId);
        if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass,
                                           {QStringLiteral("ClubID")})))
            return 0;
        static const QStringList skipped{
            QStringLiteral("DoublePartnerID"), QStringLiteral("DoubleClassID"), QStringLiteral("MixedPartnerID"),
            QStringLiteral("MixedClassID"),    QStringLiteral("Announced"),     QStringLiteral("Present"),
            QStringLiteral("Paid"),            QStringLiteral("Active"),        QStringLiteral("InternalNum"),
            QStringLiteral("StartNum"),        QStringLiteral("TeamID"),        QStringLiteral("MultiStart")};
        Rules rules;
        for (const QString& f : skipped)
            rules.insert(f, Rule::Skip);
        rules.insert(QStringLiteral("ClassID"), Rule::MappedClass);
        rules.insert(QStringLiteral("ClubID"), Rule::Club);
        rules.insert(QStringLiteral("LicenseNum"), Rule::License);
        const Table& t = TableOf(QStringLiteral("Persons"));
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass);
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !src.IsEOF(); src.MoveNext()) {
            if (dst.FindFirst(where("ID", src.GetFieldValue(QStringLiteral("ID")).ToLong()))) {
                if (!MergeRecord(src, dst, t, rules))
                    return 0;
                continue;
            }
            auto values = MappedClubs(src, {QStringLiteral("ClubID")});
            values.insert(QStringLiteral("ClassID"), COleVariant(destClass));
            AddRecord(src, dst, t.name, skipped, &values);
        }
        return 1;
    });
    m_nMappedClass = 0;
    if (result)
        Publish(hint::EntrantData);
    return result;
}

int CTourneyImport::ImportTeams(long classId, bool withPlayers)
{
    const int result = RunInTransaction([&] {
        long destClass = 0;
        if (!MatchClass(classId, destClass))
            return 0;
        const QString ofClass = where("ClassID", classId);
        QList<long> clubs = DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Teams WHERE ") + ofClass,
                                           {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
        if (withPlayers)
            for (long id : DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass,
                                          {QStringLiteral("ClubID")}))
                if (!clubs.contains(id))
                    clubs << id;
        if (!ImportClubList(clubs))
            return 0;

        // Only the fields before Announced take part.
        QStringList teamFields;
        for (const QString& f : CommonFields(QStringLiteral("Teams"))) {
            if (f == QLatin1String("Announced"))
                break;
            teamFields << f;
        }
        QStringList later = CommonFields(QStringLiteral("Teams"));
        for (const QString& f : std::as_const(teamFields))
            later.removeAll(f);
        Rules rules;
        rules.insert(QStringLiteral("ClassID"), Rule::MappedClass);
        rules.insert(QStringLiteral("ClubID"), Rule::Club);
        rules.insert(QStringLiteral("ClubID2"), Rule::Club);
        Rules players;
        players.insert(QStringLiteral("Active"), Rule::Skip);
        players.insert(QStringLiteral("MultiStart"), Rule::Skip);
        players.insert(QStringLiteral("TeamID"), Rule::NullGuarded);
        for (const char* f : {"DoublePartnerID", "DoubleClassID", "MixedPartnerID", "MixedClassID"})
            players.insert(QLatin1String(f), Rule::FillNull);
        for (const char* f : {"InternalNum", "Present", "Paid", "Announced"})
            players.insert(QLatin1String(f), Rule::FillZero);
        players.insert(QStringLiteral("ClubID"), Rule::Club);
        players.insert(QStringLiteral("LicenseNum"), Rule::License);

        const Table& t = TableOf(QStringLiteral("Teams"));
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Teams WHERE ") + ofClass);
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        for (; !src.IsEOF(); src.MoveNext()) {
            const long teamId = src.GetFieldValue(QStringLiteral("ID")).ToLong();
            long selection = 0;
            if (dst.FindFirst(where("ID", teamId))) {
                selection = dst.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong();
                // The class rule also holds for a class matched to itself.
                if (!MergeRecord(src, dst, t, rules, false, teamFields))
                    return 0;
            } else {
                auto values = MappedClubs(src, {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
                values.insert(QStringLiteral("ClassID"), COleVariant(destClass));
                AddRecord(src, dst, t.name, later, &values);
                selection = src.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong();
            }
            if (!withPlayers)
                continue;
            if (!ImportTeamSelection(selection))
                return 0;
            const Table& pt = TableOf(QStringLiteral("Persons"));
            CDaoRecordset ps(m_pSource);
            ps.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Persons WHERE ") + where("TeamID", teamId));
            CLockedRecordset pd(m_pDB);
            pd.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            for (; !ps.IsEOF(); ps.MoveNext()) {
                if (pd.FindFirst(where("ID", ps.GetFieldValue(QStringLiteral("ID")).ToLong()))) {
                    if (!MergeRecord(ps, pd, pt, players))
                        return 0;
                } else {
                    const auto clubsOf = MappedClubs(ps, {QStringLiteral("ClubID")});
                    AddRecord(ps, pd, pt.name, {}, &clubsOf);
                }
            }
        }
        return 1;
    });
    m_nMappedClass = 0;
    if (result)
        Publish(hint::EntrantData | hint::Teams);
    return result;
}
