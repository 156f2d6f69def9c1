// Writing through record sets: AddNew/Edit/Update/Delete/CancelUpdate, the
// engine errors Jet raised, field rules, transactions, and optimistic locking
// between connections and between program instances.

#include "DaoTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "dao/DaoTransaction.h"
#include "dao/FileFaults.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// A file made through the layer: [Players] with rules, a primary key on ID.
QString rulesFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("rules.zorx"));
    CDaoDatabase db;
    db.Create(path);
    CDaoTableDef td(&db);
    td.Create(QStringLiteral("Players"));
    td.CreateField(daotest::Field("ID", dbLong));
    CDaoFieldInfo name = daotest::Field("Name", dbText, 10);
    name.m_bRequired = true;
    td.CreateField(name);
    CDaoFieldInfo note = daotest::Field("Note", dbText, 20);
    note.m_bAllowZeroLength = true;
    td.CreateField(note);
    td.CreateField(daotest::Field("Remark", dbText, 20));  // no empty text
    CDaoFieldInfo kind = daotest::Field("Kind", dbLong);
    kind.m_strValidationRule = QStringLiteral("0 Or 3 Or 4");
    td.CreateField(kind);
    CDaoFieldInfo mode = daotest::Field("PlayMode", dbInteger);
    mode.m_strValidationRule = QStringLiteral("(>=0 And <=3) Or Is Null");
    mode.m_strValidationText = QStringLiteral("Spielmodus 0 bis 3");
    td.CreateField(mode);
    CDaoFieldInfo sets = daotest::Field("WinSets", dbInteger);
    sets.m_strDefaultValue = QStringLiteral("3");
    td.CreateField(sets);
    CDaoFieldInfo fee = daotest::Field("Fee", dbText, 10);
    fee.m_strDefaultValue = QStringLiteral("\"0\"");
    td.CreateField(fee);
    td.CreateField(daotest::Field("Present", dbBoolean));
    td.CreateField(daotest::Field("Born", dbDate));
    td.Append();
    CDaoIndexInfo pk;
    pk.m_strName = QStringLiteral("PrimaryKey");
    pk.m_bPrimary = true;
    pk.m_fields.append({QStringLiteral("ID"), false});
    td.CreateIndex(pk);
    return path;
}

class PlayerSet : public CDaoRecordset
{
public:
    explicit PlayerSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 6; }
    QString GetDefaultSQL() override
    {
        return QStringLiteral("SELECT ID, Name, Note, Kind, PlayMode, Present FROM Players");
    }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
        DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
        DFX_Text(pFX, QStringLiteral("[Note]"), m_Note);
        DFX_Long(pFX, QStringLiteral("[Kind]"), m_Kind);
        DFX_Short(pFX, QStringLiteral("[PlayMode]"), m_PlayMode);
        DFX_Bool(pFX, QStringLiteral("[Present]"), m_Present);
    }
    long m_ID = 0;
    QString m_Name;
    QString m_Note;
    long m_Kind = 0;
    short m_PlayMode = 0;
    int m_Present = 0;
};

void addPlayer(CDaoDatabase& db, long id, const QString& name)
{
    PlayerSet s(&db);
    s.Open();
    s.AddNew();
    s.m_ID = id;
    s.m_Name = name;
    s.Update();
}

}  // namespace

TEST(DaoWriting, AddNewUpdateStaysAndFinds)
{
    CDaoDatabase db;
    db.Open(rulesFile());
    addPlayer(db, 1, QStringLiteral("Adler"));
    addPlayer(db, 2, QStringLiteral("Becker"));
    PlayerSet s(&db);
    s.m_strSort = QStringLiteral("ID");
    s.Open();
    s.MoveNext();
    ASSERT_EQ(s.m_ID, 2);
    s.AddNew();
    EXPECT_EQ(s.GetEditMode(), dbEditAdd);
    EXPECT_TRUE(s.IsFieldNull(&s.m_ID));
    s.m_ID = 3;
    s.m_Name = QStringLiteral("Müller");
    s.m_Present = 1;
    s.Update();
    EXPECT_EQ(s.GetEditMode(), dbEditNone);
    EXPECT_EQ(s.m_ID, 2);  // still on the record it stood on
    EXPECT_EQ(s.GetRecordCount(), 3);
    ASSERT_TRUE(s.FindFirst(QStringLiteral("Name = 'müller'")));
    EXPECT_EQ(s.m_ID, 3);
    EXPECT_EQ(s.m_Present, 1);
    EXPECT_EQ(s.GetFieldValue(QStringLiteral("Present")).boolVal, VARIANT_TRUE);  // stored -1
    s.MoveFirst();
    s.Position().SetBookmark(s.Position().GetLastModifiedBookmark());
    EXPECT_EQ(s.m_ID, 3);
    // Edit writes the changed member only and keeps the rest.
    s.Edit();
    s.m_Note = QStringLiteral("neu");
    s.Update();
    CDaoRecordset all(&db);
    all.m_strFilter = QStringLiteral("ID = 3");
    all.Open(dbOpenDynaset, QStringLiteral("[Players]"));
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("Note")).bstrVal, QStringLiteral("neu"));
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Müller"));
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("WinSets")), COleVariant(short(3)));  // default
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("Fee")).bstrVal, QStringLiteral("0"));
}

TEST(DaoWriting, EngineErrorsWhereJetRaisedThem)
{
    CDaoDatabase db;
    db.Open(rulesFile());
    addPlayer(db, 1, QStringLiteral("Adler"));
    PlayerSet s(&db);
    s.Open();
    // 3020: Update and CancelUpdate outside AddNew/Edit never succeed silently.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3020);
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.CancelUpdate(); }), 3020);
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.SetFieldValue(QStringLiteral("Name"), COleVariant("x")); }), 3020);
    // 3022: duplicate key; the set stays in add mode for CancelUpdate.
    s.AddNew();
    s.m_ID = 1;
    s.m_Name = QStringLiteral("Doppelt");
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3022);
    EXPECT_EQ(s.GetEditMode(), dbEditAdd);
    s.CancelUpdate();
    EXPECT_EQ(s.m_Name, QStringLiteral("Adler"));
    // 3021: no current record.
    s.MoveNext();
    ASSERT_TRUE(s.IsEOF());
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Edit(); }), 3021);
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Delete(); }), 3021);
    // 3167: a record this set deleted.
    s.MoveFirst();
    s.Delete();
    EXPECT_TRUE(s.IsDeleted());
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Delete(); }), 3167);
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Edit(); }), 3167);
    EXPECT_EQ(s.GetRecordCount(), 0);
    s.MoveNext();
    EXPECT_TRUE(s.IsEOF());
}

TEST(DaoWriting, FieldRulesAsJetEnforcedThem)
{
    const QString path = rulesFile();
    CDaoDatabase db;
    db.Open(path);
    addPlayer(db, 1, QStringLiteral("Adler"));
    CDaoRecordset s(&db);
    s.Open(dbOpenDynaset, QStringLiteral("[Players]"));
    s.Edit();
    struct Case
    {
        const char* field;
        COleVariant value;
        int error;
    };
    const Case cases[] = {
        {"Name", COleVariant("Elfzeichen!"), 3163},  // size 10
        {"Name", COleVariant("Zehnzeich!"), 0},
        {"PlayMode", COleVariant(40000), 3349},  // Integer is 16-bit
        {"PlayMode", COleVariant(-40000), 3349},
        {"Kind", COleVariant(3000000000.0), 3349},  // Long is 32-bit
        {"Remark", COleVariant(""), 0},             // checked on Update
        {"Born", COleVariant("kein Datum"), 3001},
        {"Born", COleVariant("24.12.2001"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(daotest::EngineErrorOf([&] { s.SetFieldValue(QString::fromLatin1(c.field), c.value); }), c.error)
            << c.field;
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3315);  // Remark: no empty text
    s.SetFieldValue(QStringLiteral("Remark"), COleVariant("ok"));
    s.SetFieldValue(QStringLiteral("Note"), COleVariant(""));  // this one allows it
    s.Update();
    EXPECT_EQ(s.GetFieldValue(QStringLiteral("Note")).bstrVal, QString());
    EXPECT_FALSE(s.GetFieldValue(QStringLiteral("Note")).IsNull());

    struct RuleCase
    {
        const char* field;
        COleVariant value;
        int error;
    };
    const RuleCase rules[] = {
        {"Kind", COleVariant(3), 0},
        {"Kind", COleVariant(4), 0},
        {"Kind", COleVariant(0), 0},
        {"Kind", COleVariant(2), 3317},
        {"Kind", COleVariant::Null(), 0},
        {"PlayMode", COleVariant(short(3)), 0},
        {"PlayMode", COleVariant(short(-1)), 3316},
        {"PlayMode", COleVariant(short(4)), 3316},
        {"PlayMode", COleVariant::Null(), 0},
        {"Name", COleVariant::Null(), 3314},
    };
    for (const RuleCase& r : rules) {
        s.Edit();
        s.SetFieldValue(QString::fromLatin1(r.field), r.value);
        int err = 0;
        try {
            s.Update();
        } catch (const CDaoException& e) {
            err = e.GetEngineError();
            if (err == 3316) {
                EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QStringLiteral("Spielmodus 0 bis 3"));
            }
            s.CancelUpdate();
        }
        EXPECT_EQ(err, r.error) << r.field << " " << r.value.ToString().toStdString();
    }
    // Required on AddNew: a name must be given.
    s.AddNew();
    s.SetFieldValue(QStringLiteral("ID"), COleVariant(2));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3314);
    s.CancelUpdate();

    // A bound text left empty is stored as null where empty texts are not allowed.
    PlayerSet p(&db);
    p.Open();
    p.AddNew();
    p.m_ID = 7;
    p.m_Name = QStringLiteral("Sieben");
    p.Update();
    ASSERT_TRUE(p.FindFirst(QStringLiteral("ID = 7")));
    EXPECT_TRUE(p.IsFieldNull(&p.m_Note));
    EXPECT_EQ(p.m_Present, 0);  // Yes/No is No, never null
    EXPECT_FALSE(p.IsFieldNull(&p.m_Present));
    // In the file: no empty text, the defaults of the fields outside the set, No.
    EXPECT_EQ(
        daotest::QueryRawInt(
            path,
            QStringLiteral("SELECT Note IS NULL AND WinSets = 3 AND typeof(Fee) = 'text' AND Fee = '0' AND Present = 0 "
                           "FROM Players WHERE ID = 7")),
        1);
}

TEST(DaoWriting, SetFieldNullAndDirtyTracking)
{
    CDaoDatabase db;
    db.Open(rulesFile());
    addPlayer(db, 1, QStringLiteral("Adler"));
    PlayerSet s(&db);
    s.Open();
    s.Edit();
    s.m_Kind = 4;
    EXPECT_TRUE(s.IsFieldDirty(&s.m_Kind));
    EXPECT_FALSE(s.IsFieldDirty(&s.m_Name));
    s.Update();
    s.Edit();
    s.SetFieldNull(&s.m_Kind);
    EXPECT_EQ(s.m_Kind, AFX_RFX_LONG_PSEUDO_NULL);
    s.Update();
    s.Requery();
    EXPECT_TRUE(s.IsFieldNull(&s.m_Kind));
    // CancelUpdate gives the members back.
    s.Edit();
    s.m_Name = QStringLiteral("Anders");
    s.CancelUpdate();
    EXPECT_EQ(s.m_Name, QStringLiteral("Adler"));
    // Moving off a record ends the edit without writing.
    s.Edit();
    s.m_Name = QStringLiteral("Verworfen");
    s.MoveFirst();
    EXPECT_EQ(s.GetEditMode(), dbEditNone);
    EXPECT_EQ(s.m_Name, QStringLiteral("Adler"));
}

TEST(DaoWriting, TransactionsAreAllOrNothing)
{
    const QString path = rulesFile();
    CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(daotest::EngineErrorOf([&] { db.GetConnection().CommitTrans(); }), 3034);
    {
        CDaoTransaction trans(db);
        addPlayer(db, 1, QStringLiteral("Eins"));
        addPlayer(db, 2, QStringLiteral("Zwei"));
        trans.Rollback();
    }
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Players")), 0);
    {
        CDaoTransaction trans(db);
        addPlayer(db, 1, QStringLiteral("Eins"));
        {
            CDaoTransaction nested(db);
            addPlayer(db, 2, QStringLiteral("Zwei"));
            nested.Rollback();
        }
        addPlayer(db, 3, QStringLiteral("Drei"));
        trans.Commit();
    }
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT group_concat(ID, '') FROM Players")), 13);
    // A failing step inside leaves the rest to the caller's decision.
    {
        CDaoTransaction trans(db);
        addPlayer(db, 4, QStringLiteral("Vier"));
        EXPECT_EQ(daotest::EngineErrorOf([&] { addPlayer(db, 1, QStringLiteral("Doppelt")); }), 3022);
        trans.Rollback();
    }
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Players")), 2);
}

TEST(DaoWriting, OptimisticLockingBetweenConnections)
{
    const QString path = rulesFile();
    CDaoDatabase a, b;
    a.Open(path);
    b.Open(path);
    for (long id = 1; id <= 3; ++id)
        addPlayer(a, id, QStringLiteral("P%1").arg(id));
    PlayerSet sa(&a), sb(&b);
    sa.m_strSort = sb.m_strSort = QStringLiteral("ID");
    sa.Open();
    sb.Open();

    // An update after the other changed the row: 3197; a retried update wins.
    sa.Edit();
    sa.m_Note = QStringLiteral("von A");
    sb.Edit();
    sb.m_Note = QStringLiteral("von B");
    sb.Update();
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Update(); }), 3197);
    EXPECT_EQ(sa.GetEditMode(), dbEditInProgress);
    sa.Update();
    sb.Requery();
    EXPECT_EQ(sb.m_Note, QStringLiteral("von A"));

    // An edit of a row the other changed since it was read: 3197, and the set
    // shows the new values, so a second edit goes through.
    sb.Edit();
    sb.m_Kind = 3;
    sb.Update();
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Edit(); }), 3197);
    EXPECT_EQ(sa.m_Kind, 3);
    sa.Edit();
    sa.m_Kind = 4;
    sa.Update();

    // An edit or update of a row the other deleted: 3167.
    sa.MoveNext();
    sb.MoveNext();
    sb.Delete();
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Edit(); }), 3167);
    sa.MoveNext();
    sa.Edit();
    sa.m_Note = QStringLiteral("weg");
    sb.MoveNext();
    sb.Delete();
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Update(); }), 3167);

    // A write while the other holds a write transaction: 3260 after a short wait.
    sa.MoveFirst();
    std::optional<CDaoTransaction> held(std::in_place, b);
    sb.MoveFirst();
    sb.Edit();
    sb.m_Note = QStringLiteral("gesperrt");
    sb.Update();
    QElapsedTimer t;
    t.start();
    sa.Edit();
    sa.m_Note = QStringLiteral("A wartet nicht");
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Update(); }), 3260);
    EXPECT_EQ(daotest::EngineErrorOf([&] { addPlayer(a, 9, QStringLiteral("Neun")); }), 3260);
    EXPECT_LT(t.elapsed(), 1000);
    held->Commit();
    // The retry (as the record-set bases do it) then meets the committed change.
    EXPECT_EQ(daotest::EngineErrorOf([&] { sa.Update(); }), 3197);
    sa.Update();
    addPlayer(a, 9, QStringLiteral("Neun"));
}

// A value the file holds in a field of another type (text in a number or
// Yes/No field, a fraction in a whole-number field, put there by another
// program) reads as something else than it is; a store of the row then names
// table, field and value instead of blaming another user (3197), and writes
// nothing.
TEST(DaoWriting, AStoredValueThatDoesNotFitItsFieldIsNamedNotTakenForAnotherUser)
{
    struct Case
    {
        const char* field;
        const char* stored;  // SQL literal
        const char* shown;   // the value as the message quotes it
    } const cases[] = {
        {"Kind", "'drei'", "drei"},
        {"PlayMode", "1.5", "1.5"},
        {"Present", "'ja'", "ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString path = rulesFile();
        {
            CDaoDatabase db;
            db.Open(path);
            addPlayer(db, 1, QStringLiteral("Alt"));
        }
        daotest::ExecRaw(path, QStringLiteral("UPDATE Players SET %1 = %2")
                                   .arg(QString::fromLatin1(c.field), QString::fromLatin1(c.stored)));
        CDaoDatabase db;
        db.Open(path);
        PlayerSet s(&db);
        s.Open();
        s.Edit();
        s.m_Name = QStringLiteral("Neu");
        try {
            s.Update();
            ADD_FAILURE() << "stored";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.GetEngineError(), zor::dao::errTypeConversion);
            const QString text = zor::dao::ErrorMessage(e);
            for (const QString& part : {QStringLiteral("'Players'"), QStringLiteral("'%1'").arg(c.field),
                                        QStringLiteral("'%1'").arg(c.shown)})
                EXPECT_TRUE(text.contains(part)) << text.toStdString() << " lacks " << part.toStdString();
        }
        s.CancelUpdate();
        EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Players WHERE Name = 'Alt'")), 1);
    }
}

// Another instance that reads all the time (two readers taking turns, so one
// of them always holds the file's read lock) must not starve a single write:
// the write waits and keeps new readers out meanwhile, instead of failing
// whenever it finds a reader.
TEST(DaoWriting, AWriteIsNotStarvedByAnotherInstancesReads)
{
    const QString path = rulesFile();
    CDaoDatabase a;
    a.Open(path);
    addPlayer(a, 1, QStringLiteral("Eins"));
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    auto reader = [&](int offsetMs) {
        CDaoDatabase r;
        r.Open(path);
        zor::dao::Connection& c = r.GetConnection();
        QThread::msleep(unsigned(offsetMs));
        while (!stop) {
            try {
                zor::dao::Statement s = c.Prepare(QStringLiteral("SELECT COUNT(*) FROM Players"));
                if (s.Step())
                    ++reads;
                QThread::msleep(4);  // the read lock is held while the statement steps
            } catch (const CDaoException&) {
                // A reader kept out by the waiting write tries again.
            }
        }
    };
    std::thread first(reader, 0), second(reader, 2);
    while (reads < 4)
        QThread::msleep(1);
    PlayerSet sa(&a);
    sa.Open();
    sa.Edit();
    sa.m_Note = QStringLiteral("geschrieben");
    // The plain record set: no retries of the record-set bases help here.
    const int error = daotest::EngineErrorOf([&] { sa.Update(); });
    stop = true;
    first.join();
    second.join();
    EXPECT_EQ(error, 0);
}

TEST(DaoWriting, NoHiddenColumns)
{
    const QString path = rulesFile();
    CDaoDatabase db;
    db.Open(path);
    addPlayer(db, 1, QStringLiteral("Adler"));
    PlayerSet s(&db);
    s.Open();
    s.Edit();
    s.m_Note = QStringLiteral("x");
    s.Update();
    CDaoRecordset all(&db);
    all.Open(dbOpenDynaset, QStringLiteral("[Players]"));
    EXPECT_EQ(all.GetFieldCount(), 10);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Players"));
    EXPECT_EQ(td.GetFieldCount(), 10);
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM pragma_table_info('Players')")), 10);
    EXPECT_EQ(db.GetTableDefCount(), 1);  // the catalogs are no tables
}

// ---- two program instances -------------------------------------------------

namespace {
QString signalFile(const QString& path, const char* what)
{
    return path + QStringLiteral(".") + QLatin1String(what);
}

bool waitForFile(const QString& file, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(file)) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}
}  // namespace

// The other instance: changes player 1, then holds a write transaction until told to commit.
ZOR_TEST_CHILD(daoOtherInstance)
{
    const QString path = args.value(0);
    try {
        CDaoDatabase db;
        db.Open(path);
        PlayerSet s(&db);
        s.Open();
        s.Edit();
        s.m_Note = QStringLiteral("anderer Rechner");
        s.Update();
        CDaoTransaction trans(db);
        s.MoveNext();
        s.Edit();
        s.m_Note = QStringLiteral("in Transaktion");
        s.Update();
        QFile(signalFile(path, "holding")).open(QIODevice::WriteOnly);
        if (!waitForFile(signalFile(path, "release")))
            return 2;
        trans.Commit();
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

TEST(DaoWriting, TwoInstancesOnOneFile)
{
    const QString path = rulesFile();
    CDaoDatabase db;
    db.Open(path);
    addPlayer(db, 1, QStringLiteral("Eins"));
    addPlayer(db, 2, QStringLiteral("Zwei"));
    PlayerSet s(&db);
    s.m_strSort = QStringLiteral("ID");
    s.Open();
    s.Edit();
    s.m_Note = QStringLiteral("dieser Rechner");

    zortest::ChildProcess other(QStringLiteral("daoOtherInstance"), {path});
    ASSERT_TRUE(waitForFile(signalFile(path, "holding"))) << other.Output().toStdString();
    // The other instance holds the file for writing: 3260 at once.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3260);
    EXPECT_LT(t.elapsed(), 1000);
    QFile(signalFile(path, "release")).open(QIODevice::WriteOnly);
    EXPECT_EQ(other.Wait(), 0) << other.Output().toStdString();
    // Retried: the other instance had changed the row since it was read.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3197);
    s.Update();  // and once more: this instance's values win
    s.Requery();
    EXPECT_EQ(s.m_Note, QStringLiteral("dieser Rechner"));
    s.MoveNext();
    EXPECT_EQ(s.m_Note, QStringLiteral("in Transaktion"));
}

// Defaults of fields in and outside the set: the whole numbers go into the
// statement as text, so a value given for the same field on the next AddNew
// must still win, and a default that breaks its own rule is refused every time.
TEST(DaoWriting, DefaultsOnEveryAddNewAndTheirRules)
{
    const QString path = daotest::NewDbPath(QStringLiteral("defaults.zorx"));
    {
        CDaoDatabase db;
        db.Create(path);
        CDaoTableDef td(&db);
        td.Create(QStringLiteral("Games"));
        td.CreateField(daotest::Field("ID", dbLong));
        CDaoFieldInfo round = daotest::Field("Round", dbInteger);
        round.m_strDefaultValue = QStringLiteral("2");
        td.CreateField(round);
        CDaoFieldInfo level = daotest::Field("Level", dbInteger);
        level.m_strDefaultValue = QStringLiteral("9");
        level.m_strValidationRule = QStringLiteral("<= 5");
        td.CreateField(level);
        td.CreateField(daotest::Field("Printed", dbBoolean));
        td.Append();
    }
    CDaoDatabase db;
    db.Open(path);
    struct GameSet : CDaoRecordset
    {
        explicit GameSet(CDaoDatabase* d) : CDaoRecordset(d) { m_nFields = 3; }
        QString GetDefaultSQL() override { return QStringLiteral("SELECT ID, Round, Level FROM Games"); }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            DFX_Long(pFX, QStringLiteral("ID"), m_ID);
            DFX_Short(pFX, QStringLiteral("Round"), m_Round);
            DFX_Short(pFX, QStringLiteral("Level"), m_Level);
        }
        long m_ID = 0;
        short m_Round = 0;
        short m_Level = 0;
    } s(&db);
    s.Open();
    for (int attempt = 0; attempt < 2; ++attempt) {
        s.AddNew();
        s.m_ID = 1;
        EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3317) << attempt;
        s.CancelUpdate();
    }
    constexpr int kDefault = -1, kNull = -2;
    struct Row
    {
        long id;
        int round;  // a value, kDefault (not given) or kNull (set to null)
    };
    // Given, null and untouched columns alternate, so nothing of one row's
    // marks may reach the next.
    const Row rows[] = {{1, kDefault}, {2, 5}, {3, kDefault}, {4, kNull}, {5, kDefault}, {6, 0}, {7, kNull}};
    for (const Row& r : rows) {
        s.AddNew();
        s.m_ID = r.id;
        s.m_Level = 1;
        if (r.round == kNull)
            s.SetNull(s.m_Round);
        else if (r.round != kDefault)
            s.m_Round = short(r.round);
        s.Update();
    }
    CDaoRecordset all(&db);
    all.m_strSort = QStringLiteral("ID");
    all.Open(dbOpenDynaset, QStringLiteral("[Games]"));
    for (const Row& r : rows) {
        ASSERT_FALSE(all.IsEOF());
        EXPECT_EQ(all.GetFieldValue(QStringLiteral("ID")).lVal, r.id);
        const COleVariant round = r.round == kNull      ? COleVariant::Null()
                                  : r.round == kDefault ? COleVariant(short(2))
                                                        : COleVariant(short(r.round));
        EXPECT_EQ(all.GetFieldValue(QStringLiteral("Round")), round) << r.id;
        EXPECT_EQ(all.GetFieldValue(QStringLiteral("Printed")), COleVariant::Bool(false)) << r.id;
        all.MoveNext();
    }
    EXPECT_TRUE(all.IsEOF());
}

TEST(DaoWriting, RowsAddedLikeTheOneBeforeStillCheckEachValue)
{
    // Rows that set the same members reuse the first row's statement and bind
    // the members as they are: every value must still meet its field.
    const QString path = rulesFile();
    CDaoDatabase db;
    db.Open(path);
    PlayerSet s(&db);
    s.Open();
    struct Row
    {
        long id;
        const char* name;
        long kind;
        short playMode;
        int present;
        int error;
    };
    const Row rows[] = {
        {1, "Adler", 3, 1, 1, 0},
        {2, "Elfzeichen!", 3, 1, 1, 3163},     // longer than the field's 10
        {3, "Birke", 2, 1, 1, 3317},           // Kind: 0 Or 3 Or 4
        {4, "Clas", 3, 7, 1, 3316},            // PlayMode 0 to 3
        {5, "Dorn", 3000000000L, 1, 1, 3349},  // Long is 32-bit
        {6, "Eibe", 4, 0, 1, 0},
        {7, "Fink", 0, 2, 0, 0},  // Present left No: another set of members
        {8, "Gans", 3, 3, 1, 0},
        {9, "Zehnzeich!", 0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        s.AddNew();
        s.m_ID = r.id;
        s.m_Name = QString::fromUtf8(r.name);
        s.m_Kind = r.kind;
        s.m_PlayMode = r.playMode;
        s.m_Present = r.present;
        EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), r.error) << r.id;
        if (r.error)
            s.CancelUpdate();
    }
    EXPECT_EQ(
        zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID||':'||Name||':'||Kind||':'||PlayMode||':'||"
                                                   "Present||':'||typeof(Kind)||typeof(PlayMode), ' ') "
                                                   "FROM (SELECT * FROM Players ORDER BY ID)")),
        QStringLiteral("1:Adler:3:1:-1:integerinteger 6:Eibe:4:0:-1:integerinteger 7:Fink:0:2:0:integerinteger "
                       "8:Gans:3:3:-1:integerinteger 9:Zehnzeich!:0:0:-1:integerinteger"));
}
