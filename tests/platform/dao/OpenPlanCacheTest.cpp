// Record sets opened again on the same statement take the translation and
// columns made the first time (the connection's plans) and prepared
// statements from its cache: the rows are those of a fresh translation, for
// other literals in the filter, after a change of the tables or queries, with
// parameters and the clock, and with several sets open at once.

#include "DaoTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"

#include <gtest/gtest.h>

namespace {

QString planPersonsFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("plans.zorx"));
    daotest::ExecRaw(
        path, QStringLiteral(
                  "CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT, ClubID LONG, Present YESNO,"
                  " BirthDate DATETIME);"
                  "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                  "INSERT INTO Persons VALUES (1, 'Adler', 10, -1, 36526.0), (2, 'Becker', 10, 0, NULL),"
                  " (3, 'O''Neill', 20, -1, 36527.5), (4, 'Meier', 20, 0, 30000.0), (5, 'Zander', NULL, -1, 80000.0);"
                  "CREATE TABLE Clubs (ID LONG, Name TEXT(40) COLLATE ZORTEXT, City TEXT(40) COLLATE ZORTEXT);"
                  "CREATE UNIQUE INDEX Clubs_PrimaryKey ON Clubs (ID);"
                  "INSERT INTO Clubs VALUES (10, 'TTC Zülpich', 'Zülpich'), (20, 'SV Aachen', 'Aachen');"));
    return path;
}

QList<int> planIds(CDaoDatabase& db, const QString& sql, const QString& filter, const QString& sort = QString(),
                   int type = dbOpenDynaset)
{
    CDaoRecordset rs(&db);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.Open(type, sql);
    QList<int> out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.GetFieldValue(0).ToLong();
    return out;
}

const QString kPlanJoin = QStringLiteral(
    "SELECT Persons.ID, Persons.Name, Clubs.City FROM Persons INNER JOIN Clubs ON Persons.ClubID = Clubs.ID");

}  // namespace

TEST(DaoOpenPlans, OtherLiteralsOfOneShapeReadTheirOwnRows)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    struct Case
    {
        QString sql;
        QString filter;
        int type;
        QList<int> rows;
    };
    const QList<Case> cases = {
        {QStringLiteral("[Persons]"), QStringLiteral("ClubID = 10"), dbOpenDynaset, {1, 2}},
        {QStringLiteral("[Persons]"), QStringLiteral("ClubID = 20"), dbOpenDynaset, {3, 4}},
        {QStringLiteral("[Persons]"), QStringLiteral("ClubID = 30"), dbOpenDynaset, {}},
        {QStringLiteral("[Persons]"), QStringLiteral("Name = 'O''Neill'"), dbOpenDynaset, {3}},
        {QStringLiteral("[Persons]"), QStringLiteral("Name = 'adler'"), dbOpenDynaset, {1}},
        {QStringLiteral("[Persons]"), QStringLiteral("Present = Yes And ClubID = 10"), dbOpenDynaset, {1}},
        {QStringLiteral("[Persons]"), QStringLiteral("Present = No And ClubID = 20"), dbOpenDynaset, {4}},
        {QStringLiteral("[Persons]"), QStringLiteral("BirthDate > #2000-01-01#"), dbOpenDynaset, {3, 5}},
        {QStringLiteral("[Persons]"), QStringLiteral("BirthDate > #2100-01-01#"), dbOpenDynaset, {5}},
        {QStringLiteral("[Persons]"), QStringLiteral("ID In (1, 4)"), dbOpenDynaset, {1, 4}},
        {QStringLiteral("[Persons]"), QStringLiteral("ID In (2, 5)"), dbOpenDynaset, {2, 5}},
        {QStringLiteral("[Persons]"), QStringLiteral("ID = 2.5"), dbOpenDynaset, {}},
        {kPlanJoin, QStringLiteral("Clubs.City = 'Aachen'"), dbOpenDynaset, {3, 4}},
        {kPlanJoin, QStringLiteral("Clubs.City = 'Zülpich'"), dbOpenDynaset, {1, 2}},
        {kPlanJoin, QStringLiteral("Clubs.City = 'Zülpich'"), dbOpenSnapshot, {1, 2}},
        {kPlanJoin, QStringLiteral("Clubs.City = 'Aachen'"), dbOpenSnapshot, {3, 4}},
    };
    // Twice over: the second round finds every plan made.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(planIds(db, c.sql, c.filter, QStringLiteral("Persons.ID"), c.type), c.rows)
                << qPrintable(c.sql) << " / " << qPrintable(c.filter) << " round " << round;
    // Literals do not make plans of their own: one per statement, shape and kind.
    EXPECT_LT(db.GetConnection().CachedPlans(), int(cases.size()));
}

TEST(DaoOpenPlans, ChangedTablesAndQueriesAreTranslatedAgain)
{
    const QString path = planPersonsFile();
    CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = 10")), (QList<int>{1, 2}));

    // A field added through the layer is a column of the next set.
    {
        CDaoTableDef td(&db);
        td.Open(QStringLiteral("Persons"));
        td.CreateField(daotest::Field("Rating", dbLong));
    }
    {
        CDaoRecordset rs(&db);
        rs.m_strFilter = QStringLiteral("ClubID = 20");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        EXPECT_EQ(rs.GetFieldCount(), 6);
        EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("Rating")).IsNullOrEmpty());
    }

    // Another instance makes the table anew with other columns and rows, and
    // adds a table the file did not have.
    daotest::ExecRaw(path, QStringLiteral("DROP TABLE Persons;"
                                          "CREATE TABLE Persons (ID LONG, ClubID LONG, Name TEXT(30) COLLATE ZORTEXT);"
                                          "INSERT INTO Persons VALUES (7, 10, 'Neu'), (8, 20, 'Anders');"
                                          "CREATE TABLE Halls (ID LONG, Name TEXT(30) COLLATE ZORTEXT);"
                                          "INSERT INTO Halls VALUES (1, 'Halle 1');"));
    {
        CDaoRecordset rs(&db);
        rs.m_strFilter = QStringLiteral("ClubID = 10");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        EXPECT_EQ(rs.GetFieldCount(), 3);
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).ToString(), QStringLiteral("Neu"));
    }
    EXPECT_EQ(planIds(db, kPlanJoin, QStringLiteral("Clubs.City = 'Aachen'")), (QList<int>{8}));
    EXPECT_EQ(planIds(db, QStringLiteral("[Halls]"), QString()), (QList<int>{1}));

    // A stored query changed by its text reads by the new text.
    CDaoQueryDef q(&db);
    q.Create(QStringLiteral("ByClub"), QStringLiteral("SELECT ID FROM Persons WHERE ClubID = 10"));
    q.Append();
    EXPECT_EQ(planIds(db, QStringLiteral("[ByClub]"), QString()), (QList<int>{7}));
    q.SetSQL(QStringLiteral("SELECT ID FROM Persons WHERE ClubID = 20"));
    EXPECT_EQ(planIds(db, QStringLiteral("[ByClub]"), QString()), (QList<int>{8}));

    // A column gone makes the same text fail as it would the first time.
    daotest::ExecRaw(path, QStringLiteral("DROP TABLE Persons; CREATE TABLE Persons (ID LONG, Name TEXT(30));"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = 10")); }),
              3061);
}

TEST(DaoOpenPlans, ParametersAndTheClockAreBoundOnEveryOpen)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    const QString byClub =
        QStringLiteral("PARAMETERS WantedClub Long; SELECT ID FROM Persons WHERE ClubID = [WantedClub] ORDER BY ID");
    for (long club : {10L, 20L, 10L}) {
        CDaoRecordset rs(&db);
        rs.SetParamValue(QStringLiteral("WantedClub"), COleVariant(club));
        rs.Open(dbOpenSnapshot, byClub);
        QList<int> got;
        for (; !rs.IsEOF(); rs.MoveNext())
            got << rs.GetFieldValue(0).ToLong();
        EXPECT_EQ(got, club == 10 ? (QList<int>{1, 2}) : (QList<int>{3, 4}));
    }
    {
        CDaoRecordset rs(&db);
        EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Open(dbOpenSnapshot, byClub); }), 3061);  // no value given
    }
    // Date() is today's on every open; only the far future lies beyond it.
    EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("BirthDate > Date()"), QStringLiteral("ID")),
              (QList<int>{5}));
    EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("BirthDate > Date()"), QStringLiteral("ID")),
              (QList<int>{5}));
}

TEST(DaoOpenPlans, SetsOpenAtOnceAndErrorsAsBefore)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    // Two sets on one table at once: each has statements of its own.
    CDaoRecordset a(&db), b(&db);
    a.m_strFilter = QStringLiteral("ClubID = 10");
    b.m_strFilter = QStringLiteral("ClubID = 20");
    a.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    b.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    QList<int> seen;
    for (; !a.IsEOF(); a.MoveNext(), b.MoveNext())
        seen << a.GetFieldValue(0).ToLong() << b.GetFieldValue(0).ToLong();
    EXPECT_EQ(seen, (QList<int>{1, 3, 2, 4}));

    // A filter the first time refuses is refused every time, with its number.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(
            daotest::EngineErrorOf([&] { planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = = 1")); }),
            3075);
        EXPECT_EQ(
            daotest::EngineErrorOf([&] { planIds(db, QStringLiteral("[Persons]"), QStringLiteral("Nowhere = 1")); }),
            3061);
        EXPECT_EQ(daotest::EngineErrorOf([&] { planIds(db, QStringLiteral("[Nobody]"), QStringLiteral("ID = 1")); }),
                  3078);
    }
}

TEST(DaoOpenPlans, CachesStayBounded)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    // Every sort text makes a plan (and statements) of its own.
    for (int i = 0; i < zor::dao::Connection::kPlanCacheMax + 40; ++i) {
        const QString sort = QStringLiteral("ID + %1").arg(i);
        EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = 20"), sort), (QList<int>{3, 4}));
    }
    EXPECT_LE(db.GetConnection().CachedPlans(), zor::dao::Connection::kPlanCacheMax);
    EXPECT_LE(db.GetConnection().CachedStatements(), 256);
}

namespace {

// Two kinds of set on one statement, binding other fields in another order
// (with and without brackets, one name made at run time): each takes its
// own columns from the plan they share.
class PlanNameSet : public CDaoRecordset
{
public:
    explicit PlanNameSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 3; }
    QString GetDefaultSQL() override { return QStringLiteral("[Persons]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
        DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
        DFX_Long(pFX, QStringLiteral("[ClubID]"), m_ClubID);
    }
    long m_ID = 0;
    QString m_Name;
    long m_ClubID = 0;
};

class PlanClubSet : public CDaoRecordset
{
public:
    explicit PlanClubSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; }
    QString GetDefaultSQL() override { return QStringLiteral("[Persons]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, QStringLiteral("ClubID"), m_ClubID);
        DFX_Long(pFX, QString::fromLatin1(" [id] "), m_ID);
    }
    long m_ClubID = 0;
    long m_ID = 0;
};

}  // namespace

TEST(DaoOpenPlans, SetsBindingOtherFieldsShareAPlan)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PlanNameSet names(&db);
        names.m_strFilter = QStringLiteral("ID = 3");
        names.Open();
        ASSERT_FALSE(names.IsEOF());
        EXPECT_EQ(names.m_ID, 3);
        EXPECT_EQ(names.m_Name, QStringLiteral("O'Neill"));
        EXPECT_EQ(names.m_ClubID, 20);

        PlanClubSet clubs(&db);
        clubs.m_strFilter = QStringLiteral("ID = 1");
        clubs.Open();
        ASSERT_FALSE(clubs.IsEOF());
        EXPECT_EQ(clubs.m_ID, 1);
        EXPECT_EQ(clubs.m_ClubID, 10 + round);
        // A write through the second kind goes to its own column.
        clubs.Edit();
        clubs.m_ClubID = 11 + round;
        clubs.Update();

        names.m_strFilter = QStringLiteral("ID = 1");
        names.Requery();
        EXPECT_EQ(names.m_Name, QStringLiteral("Adler"));
        EXPECT_EQ(names.m_ClubID, 11 + round);
    }
}

namespace {

// A row as the file holds it now, through a set of its own.
QString planRow(CDaoDatabase& db, int id)
{
    CDaoRecordset rs(&db);
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, ClubID, Present FROM Persons"));
    if (rs.IsEOF())
        return QStringLiteral("-");
    QStringList out;
    for (int i = 0; i < 3; ++i) {
        const COleVariant v = rs.GetFieldValue(i);
        out << (v.IsNullOrEmpty() ? QStringLiteral("null") : v.ToString());
    }
    return out.join(u'|');
}

}  // namespace

// The statements a plan keeps for writes are chosen by the columns each write
// changes: sets of one plan binding other fields, or none, writing other
// columns one after the other, each write only its own; the kept update still
// finds a row another connection changed.
TEST(DaoOpenPlans, WritesOnOnePlanTakeTheirOwnStatements)
{
    const QString path = planPersonsFile();
    CDaoDatabase db;
    db.Open(path);
    struct Write
    {
        int kind;  // 0: PlanNameSet, 1: PlanClubSet, 2: unbound, by SetFieldValue
        int id;
        QString name;  // empty: not written
        long clubId;   // 0: not written
        QString row;   // Name|ClubID|Present afterwards
    };
    // Each set kind writes each set of columns, in turn with the others.
    const QList<Write> writes = {
        {0, 1, QStringLiteral("Adler-A"), 0, QStringLiteral("Adler-A|10|True")},
        {0, 2, QString(), 30, QStringLiteral("Becker|30|False")},
        {1, 3, QString(), 40, QStringLiteral("O'Neill|40|True")},
        {0, 4, QStringLiteral("Meier-B"), 50, QStringLiteral("Meier-B|50|False")},
        {2, 5, QStringLiteral("Zander-C"), 0, QStringLiteral("Zander-C|null|True")},
        {2, 1, QString(), 60, QStringLiteral("Adler-A|60|True")},
        {0, 2, QStringLiteral("Becker-D"), 0, QStringLiteral("Becker-D|30|False")},
        {1, 4, QString(), 70, QStringLiteral("Meier-B|70|False")},
        {2, 3, QStringLiteral("O'Neill-E"), 41, QStringLiteral("O'Neill-E|41|True")},
        {0, 5, QString(), 80, QStringLiteral("Zander-C|80|True")},
        {2, 2, QStringLiteral("Becker-F"), 0, QStringLiteral("Becker-F|30|False")},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(QStringLiteral("set %1, row %2").arg(w.kind).arg(w.id).toStdString());
        const QString filter = QStringLiteral("ID = %1").arg(w.id);
        if (w.kind == 0) {
            PlanNameSet s(&db);
            s.m_strFilter = filter;
            s.Open();
            s.Edit();
            if (!w.name.isEmpty())
                s.m_Name = w.name;
            if (w.clubId)
                s.m_ClubID = w.clubId;
            s.Update();
        } else if (w.kind == 1) {
            PlanClubSet s(&db);
            s.m_strFilter = filter;
            s.Open();
            s.Edit();
            s.m_ClubID = w.clubId;
            s.Update();
        } else {
            CDaoRecordset s(&db);
            s.m_strFilter = filter;
            s.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            s.Edit();
            if (!w.name.isEmpty())
                s.SetFieldValue(QStringLiteral("Name"), COleVariant(w.name));
            if (w.clubId)
                s.SetFieldValue(QStringLiteral("ClubID"), COleVariant(w.clubId));
            s.Update();
        }
        EXPECT_EQ(planRow(db, w.id), w.row);
    }

    // Another connection changes the name after the set read the row: the
    // kept statement of a club write finds it and writes nothing.
    PlanNameSet s(&db);
    s.m_strFilter = QStringLiteral("ID = 3");
    s.Open();
    s.Edit();
    s.m_ClubID = 99;
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Anders' WHERE ID = 3"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3197);
    EXPECT_EQ(planRow(db, 3), QStringLiteral("Anders|41|True"));
}

// Another connection's commit of rows keeps the plans; one of the catalog's rows (a stored query's text) drops
// the schema known.
TEST(DaoOpenPlans, AnotherConnectionsRowsKeepThePlansItsCatalogRowsDoNot)
{
    const QString path = planPersonsFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoQueryDef q(&db);
    q.Create(QStringLiteral("ByClub"), QStringLiteral("SELECT ID FROM Persons WHERE ClubID = 10"));
    q.Append();
    EXPECT_EQ(planIds(db, QStringLiteral("[ByClub]"), QString()), (QList<int>{1, 2}));
    EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = 20")), (QList<int>{3, 4}));
    const int plans = db.GetConnection().CachedPlans();
    ASSERT_GE(plans, 2);

    daotest::ExecRaw(path, QStringLiteral("INSERT INTO Persons VALUES (6, 'Vogel', 20, 0, NULL)"));
    EXPECT_EQ(planIds(db, QStringLiteral("[Persons]"), QStringLiteral("ClubID = 20")), (QList<int>{3, 4, 6}));
    EXPECT_EQ(db.GetConnection().CachedPlans(), plans) << "the other plans are kept";
    EXPECT_EQ(planIds(db, QStringLiteral("[ByClub]"), QString()), (QList<int>{1, 2}));

    daotest::ExecRaw(path,
                     QStringLiteral("UPDATE MSysZorQueries SET SQL = 'SELECT ID FROM Persons WHERE ClubID = 20' WHERE "
                                    "Name = 'ByClub'"));
    CDaoQueryDef stored(&db);
    stored.Open(QStringLiteral("ByClub"));
    EXPECT_EQ(stored.GetSQL(), QStringLiteral("SELECT ID FROM Persons WHERE ClubID = 20"));
}

// A plan made without opening (the idle warm-up's step) is the one the next
// Open of the same shape takes: no row read, the set left closed, and the
// rows the Open reads are those of its own literals.
TEST(DaoOpenPlans, APlanMadeWithoutOpeningIsTakenByTheNextOpen)
{
    CDaoDatabase db;
    db.Open(planPersonsFile());
    zor::dao::Connection& conn = db.GetConnection();
    PlanNameSet planned(&db);
    planned.m_strFilter = QStringLiteral("ClubID = 0");
    planned.m_strSort = QStringLiteral("Name");
    const int before = conn.CachedPlans();
    planned.PlanOpen();
    EXPECT_FALSE(planned.IsOpen());
    EXPECT_EQ(conn.CachedPlans(), before + 1);

    PlanNameSet names(&db);
    names.m_strFilter = QStringLiteral("ClubID = 20");
    names.m_strSort = QStringLiteral("Name");
    names.Open();
    EXPECT_EQ(conn.CachedPlans(), before + 1);
    QStringList read;
    for (; !names.IsEOF(); names.MoveNext())
        read << names.m_Name;
    EXPECT_EQ(read, QStringList({QStringLiteral("Meier"), QStringLiteral("O'Neill")}));
}
