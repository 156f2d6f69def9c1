/*
 * Opens a fresh tournament document for each test and offers short helpers to fill its tables and
 * read them back. The value functions wrap C++ values as database variants, the fixture methods
 * insert rows made of them, and Set changes rows that already exist. Reading goes through Get,
 * GetLong, Ids and Snapshot, which query the database directly and so see what the tested code has
 * stored. All of them work on the db pointer that SetUp takes from the document, so a derived
 * SetUp has to call this one before adding rows.
 */
#pragma once
// A tournament file with small fixtures of classes, competitions, persons,
// teams, rows and games, for the competition entries and the repair.

#include "app/document/DocTestUtil.h"

#include "competitions/CompEntries.h"

#include <QStringList>

namespace entriestest {

using namespace zordoctest;

inline COleVariant Yes(bool v = true)
{
    return COleVariant::Bool(v);
}
inline COleVariant L(long v)
{
    return COleVariant(v);
}
// Makes a 16-bit value, for fields such as CompType, TTRValue or Round; the argument must fit into
// a short.
inline COleVariant S(int v)
{
    return COleVariant(short(v));
}
inline COleVariant T(const char* v)
{
    return COleVariant(v);
}
// An explicit null, to clear a field or to insert a row with a field left unset.
inline COleVariant N()
{
    return COleVariant::Null();
}

class EntriesTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
        SetKind(TOURNEY_KIND_INDIVIDUAL);
    }
    void TearDown() override
    {
        // The document is released before the base class cleans up; db was taken from it and must
        // not be used afterwards.
        doc.reset();
        DocTest::TearDown();
    }
    void SetKind(int kind)
    {
        // The kind is set twice, in the stored configuration and in the open document, so that
        // code reading either one sees the same tournament kind.
        SetConfig(*doc, {{"TourneyKind", COleVariant(long(kind))}});
        doc->SetTourneyKind(kind);
    }

    void Class(long id, const char* name, bool singles = true, bool doubles = true, bool mixed = true)
    {
        AddRow(db, "Classes",
               {{"ID", L(id)},
                {"Name", T(name)},
                {"SingleCompetition", Yes(singles)},
                {"DoubleCompetition", Yes(doubles)},
                {"MixedCompetition", Yes(mixed)}});
    }
    void Club(long id, const char* name) { AddRow(db, "Clubs", {{"ID", L(id)}, {"Name", T(name)}}); }
    void Comp(long id, const char* name, int type, long cls, Values more = {})
    {
        AddRow(db, "Competitions", {{"ID", L(id)}, {"Name", T(name)}, {"CompType", S(type)}, {"ClassID", L(cls)}});
        // Extra values are written in a second step over the row just inserted, so they can also
        // override the defaults above. The other fixture methods with this parameter do the same.
        if (more.size())
            Set("Competitions", id, more);
    }
    // Clubs 1-4 ("TTC Ort1" ...) and players 1..count ("Spieler001" ...) of class cls, spread over the clubs.
    void ClubsAndPlayers(int count, long cls = 1)
    {
        for (long c = 1; c <= 4; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
        // Players get the IDs 1 to count. The club is 1 + i % 4, so player 1 goes to club 2,
        // player 3 to club 4 and player 4 to club 1.
        for (int i = 1; i <= count; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 4, cls);
    }
    // A present player of the class who plays singles.
    void Person(long id, const char* name, const char* first, long club, long cls, Values more = {})
    {
        // A null first name and a club or class of 0 are stored as null, which gives players
        // without a club or class.
        AddRow(db, "Persons",
               {{"ID", L(id)},
                {"Name", T(name)},
                {"PreName", first ? T(first) : N()},
                {"ClubID", club ? L(club) : N()},
                {"ClassID", cls ? L(cls) : N()},
                {"Present", Yes()},
                {"PlaysSingle", Yes()}});
        if (more.size())
            Set("Persons", id, more);
    }
    void Doubles(long a, long b, long cls)
    {
        // Both persons must exist already, because Set fails the test for a missing row. Each is
        // made to name the other, which is what a consistent pair needs.
        Set("Persons", a, {{"DoublePartnerID", L(b)}, {"DoubleClassID", L(cls)}});
        Set("Persons", b, {{"DoublePartnerID", L(a)}, {"DoubleClassID", L(cls)}});
    }
    void Row(const char* table, long id, long comp, long p1, long p2 = 0, Values more = {})
    {
        // Serves CompPlayers and CompTeams alike, as both have these columns. A second participant
        // of 0 becomes null, as for singles and teams.
        AddRow(db, table,
               {{"ID", L(id)},
                {"CompID", L(comp)},
                {"PartID1", L(p1)},
                {"PartID2", p2 ? L(p2) : N()},
                {"Present", Yes()}});
        if (more.size())
            Set(table, id, more);
    }
    void Sub(long id, long comp, const char* name, Values more = {})
    {
        AddRow(db, "SubCompetitions", {{"ID", L(id)}, {"CompID", L(comp)}, {"Name", T(name)}});
        if (more.size())
            Set("SubCompetitions", id, more);
    }
    void Game(const char* table, long id, long sub, long ref1, long ref2, Values more = {})
    {
        // A reference of 0 is stored as null, for a side that is not filled yet. Round and match
        // number start at 1 unless the extra values change them.
        AddRow(db, table,
               {{"ID", L(id)},
                {"SubCompID", L(sub)},
                {"RefID1", ref1 ? L(ref1) : N()},
                {"RefID2", ref2 ? L(ref2) : N()},
                {"Round", S(1)},
                {"MatchNum", S(1)}});
        if (more.size())
            Set(table, id, more);
    }
    // Changes fields of the row with the ID.
    void Set(const char* table, long id, Values values)
    {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        // A missing row fails the test here and leaves the method before Edit, so a mistyped ID
        // does not pass as a change that had no effect.
        ASSERT_FALSE(rs.IsEOF()) << table << " " << id;
        rs.Edit();
        for (const auto& v : values)
            rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
        rs.Update();
    }
    COleVariant Get(const char* table, long id, const char* field)
    {
        return FieldOf(db, table, QStringLiteral("ID = %1").arg(id), field);
    }
    long GetLong(const char* table, long id, const char* field)
    {
        const COleVariant v = Get(table, id, field);
        // Null is reported as -1, so this suits only fields in which -1 is not a real value.
        return v.IsNull() ? -1 : v.ToLong();
    }
    bool Exists(const char* table, long id) { return CountRows(db, table, QStringLiteral("ID = %1").arg(id)) == 1; }
    // The IDs of the table's rows that match, in ID order.
    QList<long> Ids(const char* table, const QString& criteria = QString())
    {
        CDaoRecordset rs(db);
        rs.m_strFilter = criteria;
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        QList<long> ids;
        for (; !rs.IsEOF(); rs.MoveNext())
            ids << rs.GetFieldValue(QStringLiteral("ID")).ToLong();
        return ids;
    }
    // Every value of every row of the tables, for "nothing changed" checks.
    QStringList Snapshot(std::initializer_list<const char*> tables)
    {
        QStringList lines;
        for (const char* table : tables) {
            CDaoRecordset rs(db);
            // The fixed order by ID makes two snapshots comparable line by line; each table given
            // must therefore have an ID column.
            rs.m_strSort = QStringLiteral("ID");
            rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                QString line = QLatin1String(table);
                for (int i = 0; i < rs.GetFieldCount(); ++i) {
                    const COleVariant v = rs.GetFieldValue(i);
                    // Null gets its own mark, so that a field changing between null and empty text
                    // shows up as a difference.
                    line += QLatin1Char('|') + (v.IsNull() ? QStringLiteral("<null>") : v.ToString());
                }
                lines << line;
            }
        }
        return lines;
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
};

}  // namespace entriestest
