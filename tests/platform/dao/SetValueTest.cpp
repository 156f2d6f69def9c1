// SetValue and SetNull: the one way to write a bound member, so that a value
// equal to the member's null marker (No, an empty text, 0 of a Yes/No word)
// is written after AddNew instead of leaving the field's default.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// [Entries]: every field has a default that differs from its null marker.
QString defaultsFile()
{
    // The file is built through the layer and only its path is returned; the tests open it with a
    // database object of their own.
    const QString path = daotest::NewDbPath(QStringLiteral("defaults.zorx"));
    CDaoDatabase db;
    db.Create(path);
    CDaoTableDef td(&db);
    td.Create(QStringLiteral("Entries"));
    // The order of the fields matters later: the raw INSERTs give their values by position, as ID,
    // Active, Note, Rank, ClubID, Born.
    td.CreateField(daotest::Field("ID", dbLong));
    CDaoFieldInfo active = daotest::Field("Active", dbBoolean);
    active.m_strDefaultValue = QStringLiteral("True");
    td.CreateField(active);
    CDaoFieldInfo note = daotest::Field("Note", dbText, 20);
    note.m_bAllowZeroLength = true;
    // The default is an expression, so a text carries its own quotes inside the string; the row
    // gets offen without them.
    note.m_strDefaultValue = QStringLiteral("\"offen\"");
    td.CreateField(note);
    CDaoFieldInfo rank = daotest::Field("Rank", dbInteger);
    rank.m_strDefaultValue = QStringLiteral("7");
    td.CreateField(rank);
    CDaoFieldInfo club = daotest::Field("ClubID", dbLong);
    // 0 is an ordinary value for a Long, whose null marker is AFX_RFX_LONG_PSEUDO_NULL. If SetNull
    // had no effect, the row would show 0 and not NULL.
    club.m_strDefaultValue = QStringLiteral("0");
    td.CreateField(club);
    td.CreateField(daotest::Field("Born", dbDate));
    td.Append();
    return path;
}

class EntrySet : public CDaoRecordset
{
public:
    // Must equal the number of DFX calls in DoFieldExchange; a field added there needs this count
    // raised too.
    explicit EntrySet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 6; }
    QString GetDefaultSQL() override { return QStringLiteral("[Entries]"); }
    // These calls tie the columns to the members, and SetValue and SetNull depend on that tie: a
    // variable not named here is refused with 3265.
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
        DFX_Bool(pFX, QStringLiteral("[Active]"), m_Active);
        DFX_Text(pFX, QStringLiteral("[Note]"), m_Note);
        DFX_Short(pFX, QStringLiteral("[Rank]"), m_Rank);
        DFX_Long(pFX, QStringLiteral("[ClubID]"), m_ClubID);
        DFX_DateTime(pFX, QStringLiteral("[Born]"), m_Born);
    }
    long m_ID = 0;
    int m_Active = 0;
    QString m_Note;
    short m_Rank = 0;
    long m_ClubID = 0;
    COleDateTime m_Born;
};

// What the file holds for one field of the row, as text ("NULL" for null).
QString stored(const QString& path, long id, const char* field)
{
    // quote() writes the value as an SQL literal, which keeps an empty text ('') apart from null
    // and from the number 0.
    return zortest::QueryRawText(path, QStringLiteral("SELECT coalesce(quote(%1), 'NULL') FROM Entries WHERE ID = %2")
                                           .arg(QLatin1String(field), QString::number(id)));
}

}  // namespace

TEST(DaoSetValue, AfterAddNewTheValueOrNullIsWrittenNotTheDefault)
{
    struct Case
    {
        const char* what;
        std::function<void(EntrySet&)> write;
        const char* field;
        const char* expected;  // quote() of the stored value
    };
    // Active's default True is stored as -1 and No as 0, so the first case and the assigned No
    // differ in the file though both put 0 in the member.
    const QList<Case> cases = {
        {"No", [](EntrySet& s) { s.SetValue(s.m_Active, 0); }, "Active", "0"},
        {"empty text", [](EntrySet& s) { s.SetValue(s.m_Note, QString()); }, "Note", "''"},
        {"null over a default", [](EntrySet& s) { s.SetNull(s.m_Rank); }, "Rank", "NULL"},
        {"null over a default of 0", [](EntrySet& s) { s.SetNull(s.m_ClubID); }, "ClubID", "NULL"},
        {"a value", [](EntrySet& s) { s.SetValue(s.m_Rank, 2); }, "Rank", "2"},
        // A plain assignment of the marker is taken for "not set": the default stays.
        {"assigned No", [](EntrySet& s) { s.m_Active = 0; }, "Active", "-1"},
        {"assigned empty text", [](EntrySet& s) { s.m_Note.clear(); }, "Note", "'offen'"},
    };
    const QString path = defaultsFile();
    CDaoDatabase db;
    db.Open(path);
    EntrySet s(&db);
    s.Open();
    long id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.AddNew();
        // Counted up before use: the first case is row 1, the fifth (Rank 2) is row 5. stored()
        // finds the row by this key.
        s.SetValue(s.m_ID, ++id);
        c.write(s);
        s.Update();
        EXPECT_EQ(stored(path, id, c.field), QString::fromLatin1(c.expected));
    }
}

TEST(DaoSetValue, OnEditNullAndValuesReplaceWhatIsStored)
{
    const QString path = defaultsFile();
    // No field is null at the start, so a NULL found later comes from SetNull. Rank is not touched
    // and must keep its 3.
    daotest::ExecRaw(path, QStringLiteral("INSERT INTO Entries VALUES (1, -1, 'x', 3, 10, 40000.0)"));
    CDaoDatabase db;
    db.Open(path);
    EntrySet s(&db);
    s.Open();
    s.Edit();
    s.SetNull(s.m_Born);
    s.SetNull(s.m_ClubID);
    s.SetValue(s.m_Active, false);
    s.SetValue(s.m_Note, QStringLiteral("neu"));
    // SetNull and SetValue act on the member and its flags at once; these checks run before Update
    // has written anything.
    EXPECT_TRUE(s.IsFieldNull(&s.m_ClubID));
    EXPECT_EQ(s.m_ClubID, AFX_RFX_LONG_PSEUDO_NULL);
    EXPECT_TRUE(s.IsFieldDirty(&s.m_Active));
    s.Update();
    // Each field needs its own quote(): in SQL a single null operand would turn the whole || chain
    // into null.
    EXPECT_EQ(
        zortest::QueryRawText(
            path,
            QStringLiteral(
                "SELECT quote(Born) || quote(ClubID) || quote(Active) || quote(Note) || quote(Rank) FROM Entries")),
        QStringLiteral("NULLNULL0'neu'3"));
    // A null field given a value again.
    s.Edit();
    s.SetValue(s.m_ClubID, 20);
    s.Update();
    EXPECT_EQ(stored(path, 1, "ClubID"), QStringLiteral("20"));
    EXPECT_FALSE(s.IsFieldNull(&s.m_ClubID));
}

TEST(DaoSetValue, OnlyInEditModeAndOnlyForBoundMembers)
{
    const QString path = defaultsFile();
    daotest::ExecRaw(path, QStringLiteral("INSERT INTO Entries VALUES (1, -1, 'x', 3, 10, NULL)"));
    CDaoDatabase db;
    db.Open(path);
    EntrySet s(&db);
    s.Open();
    // The set stands on a row, but neither Edit nor AddNew was called, hence 3020.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.SetValue(s.m_Rank, 5); }), 3020);
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.SetNull(s.m_Rank); }), 3020);
    EXPECT_EQ(s.m_Rank, 3);  // a refused value leaves the member alone
    long unbound = 0;
    s.Edit();
    // The set is in edit mode now, so the error is about the variable: a local is no bound member.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.SetValue(unbound, 1); }), 3265);
    s.CancelUpdate();
    EXPECT_EQ(stored(path, 1, "Rank"), QStringLiteral("3"));
}
