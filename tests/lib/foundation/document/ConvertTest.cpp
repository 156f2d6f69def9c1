// Conversion of ".zor" and ".zorm" files along the shipped mapping, and what a
// damaged mapping or a failed conversion leaves behind (nothing).

#include "DocumentTestUtil.h"

#include "foundation/document/TournamentSchema.h"
#include "foundation/document/WriteChecks.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "support/FileIntegrity.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace doctest;
using zortest::Expect;

namespace {

// The two field lists belong together by index: oldFields[i] is copied to newFields[i].
// MakeOldFile indexes newFields with the length of oldFields, so both must be equally long.
struct Pair
{
    QString oldTable;
    QStringList oldFields;
    QString newTable;
    QStringList newFields;
};

// Takes the mapping lines in twos, the first of each for the old table and the second for the new
// one. The first name on a line is the table, the rest are its fields. A last line without a
// partner is dropped here, while the conversion itself is expected to refuse such a mapping.
QList<Pair> ReadMapping(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(zor::ReadTextFileLines(path, lines));
    QList<QStringList> named;
    // Lines without names are left out before pairing; counting them would shift every later pair
    // by one line.
    for (const QString& l : lines)
        if (!zor::TokenizeAll(l, ";").isEmpty())
            named << zor::TokenizeAll(l, ";");
    QList<Pair> pairs;
    for (int i = 0; i + 1 < named.size(); i += 2)
        pairs << Pair{named[i][0], named[i].mid(1), named[i + 1][0], named[i + 1].mid(1)};
    return pairs;
}

// Throws for an unknown field, so a mapping that names a field the current schema lacks stops the
// test instead of building a wrong old file.
const CDaoFieldInfo& CurrentField(const QString& table, const QString& field)
{
    for (const CDaoFieldInfo& f : CurrentTable(table).fields)
        if (f.m_strName == field)
            return f;
    throw std::invalid_argument(field.toStdString());
}

// Gives each test an emptied folder for its old files, mapping and results. Because nothing else
// lies there, a listing of the folder shows whether a conversion left a target or a working copy
// behind.
class ConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::NewTournamentFile();  // names the template
        dir = zortest::TempRoot() + "/convert";
        // All tests of the fixture use the same folder name, so files of the test before must go
        // first.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
    }

    // Writes the lines to mapping.txt and points the registry value "MapDatabaseFields" at it,
    // which replaces the shipped mapping for the following conversions. The file lies in the test
    // folder and therefore shows up in FilesInDir. A later call overwrites it.
    void UseMapping(const QStringList& lines)
    {
        const QString path = dir + "/mapping.txt";
        ASSERT_TRUE(zor::WriteTextFileLines(path, lines));
        CRegistry reg;
        reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
        reg.RegSetString("MapDatabaseFields", path);
    }

    // An old file with the old side of every pair: field types from the
    // current fields they map to. Returns the rows by new table, keyed by new
    // field names.
    QMap<QString, QList<Row>> MakeOldFile(const QString& path, const QList<Pair>& pairs, int rows = 2)
    {
        QMap<QString, QList<Row>> expected;
        CDaoDatabase db;
        db.Create(path);
        for (const Pair& p : pairs) {
            CDaoTableDef def(&db);
            def.Create(p.oldTable);
            QList<CDaoFieldInfo> fields;
            for (int i = 0; i < p.oldFields.size(); ++i) {
                // "*" stands for no column, so there is nothing to create on the old side.
                if (p.oldFields[i] == "*")
                    continue;
                CDaoFieldInfo f = CurrentField(p.newTable, p.newFields[i]);
                f.m_strName = p.oldFields[i];
                f.m_nOrdinalPosition = 0;
                // Fields with a validation rule get no value below. Were they still required, the
                // rows could not be added.
                f.m_bRequired = false;
                f.m_strValidationRule.clear();
                def.CreateField(f);
                fields << f;
            }
            def.Append();
            def.Close();
            // [Configuration] holds one record.
            const int count = p.newTable == "Configuration" ? 1 : rows;
            for (int seed = 1; seed <= count; ++seed) {
                Row oldRow, newRow;
                for (int i = 0; i < p.oldFields.size(); ++i) {
                    if (p.oldFields[i] == "*")
                        continue;
                    const CDaoFieldInfo& target = CurrentField(p.newTable, p.newFields[i]);
                    // A sample value might break the rule of the target field. Such fields are
                    // left out of both rows and so are not compared later either.
                    if (!target.m_strValidationRule.isEmpty())
                        continue;
                    COleVariant v = SampleValue(target, seed);
                    // The version must be a real one: the converted file is opened as a document,
                    // which is then expected to report major version 10.
                    if (p.newFields[i] == "Version")
                        v = COleVariant("10.5.0.0");
                    oldRow.insert(p.oldFields[i], v);
                    newRow.insert(p.newFields[i], v);
                }
                AddRow(db, p.oldTable, oldRow);
                // The same values are kept under the new table and field names, which makes the
                // returned map directly comparable with the converted file.
                expected[p.newTable] << newRow;
            }
        }
        // The file is closed before the caller hands its path to the conversion.
        db.Close();
        return expected;
    }

    // Sorted by name, so that the result can be compared with a fixed list.
    QStringList FilesInDir() { return QDir(dir).entryList(QDir::Files, QDir::Name); }

    zortest::ScriptedUiPort ui;
    QString dir;
};

}  // namespace

TEST_F(ConvertTest, OldFilesOfBothKindsBecomeCurrentFilesAlongTheShippedMapping)
{
    const QList<Pair> pairs = ReadMapping(":/res/schema/mapfields.txt");
    // With an empty or truncated mapping the loops below would compare little or nothing and still
    // pass.
    ASSERT_GE(pairs.size(), 15);
    struct Case
    {
        const char* oldName;
        int kind;
        bool targetMadeFirst;  // the caller copied the template itself
    };
    // The kind follows from the extension of the old file: ".zor" gives 4 and ".zorm" gives 3. The
    // second case also covers a target that already exists when the conversion starts.
    for (const Case c : {Case{"Kreis.zor", 4, false}, Case{"Liga.zorm", 3, true}}) {
        SCOPED_TRACE(c.oldName);
        const QString oldPath = dir + "/" + c.oldName;
        // Keeps the part before the first point, so "Kreis.zor" becomes "Kreis.zorx".
        const QString newPath = dir + "/" + QString(c.oldName).section('.', 0, 0) + ".zorx";
        const QMap<QString, QList<Row>> expected = MakeOldFile(oldPath, pairs);
        if (c.targetMadeFirst) {
            ASSERT_TRUE(QFile::copy(zortest::TemplatePath(), newPath));
            // QFile::copy takes over the permissions of its source. A write-protected template
            // would otherwise give a target that cannot be written.
            QFile::setPermissions(newPath, QFile::ReadOwner | QFile::WriteOwner);
        }

        CTestDocument doc;
        ASSERT_TRUE(doc.ConvertDatabase(oldPath, newPath, false)) << ui.Texts().join('\n').toStdString();
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
        EXPECT_EQ(doc.GetTourneyKind(), c.kind);
        EXPECT_TRUE(FilesInDir().filter(".convert-").isEmpty());  // no working copy left

        {
            CDaoDatabase db;
            db.Open(newPath);
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                // Rows are compared by position, so both sides must come in the same order. Two
                // tables are read by a column of their own instead of "ID".
                const QList<Row> got = ReadRows(db, it.key(),
                                                it.key() == "Tables"          ? "TableNum"
                                                : it.key() == "Configuration" ? "TourneyTitle"
                                                                              : "ID");
                // Must stop here on a difference, because the loop below indexes the expected rows
                // with the positions of the read ones.
                ASSERT_EQ(got.size(), it.value().size()) << it.key().toStdString();
                for (int r = 0; r < got.size(); ++r)
                    for (auto f = it.value()[r].begin(); f != it.value()[r].end(); ++f)
                        EXPECT_EQ(got[r].value(f.key()), f.value())
                            << it.key().toStdString() << "." << f.key().toStdString();
            }
            EXPECT_EQ(ReadRows(db, "Configuration", "TourneyTitle")[0]["TourneyKind"].ToLong(), c.kind);
        }

        // Opened as a document it is a current file of that kind (its old version's steps ran).
        CTestDocument opened;
        // A second document opens the result, so the checks below rest on what the file holds and
        // not on the state of the converting document.
        ASSERT_TRUE(opened.OnOpenDocument(newPath)) << ui.Texts().join('\n').toStdString();
        EXPECT_EQ(opened.GetTourneyKind(), c.kind);
        EXPECT_EQ(opened.GetTourneyFileVersion().major, 10);
        opened.CloseDatabase();
        CDaoDatabase db;
        db.Open(newPath);
        EXPECT_EQ(db.GetQueryDefCount(), CTournamentSchema::Embedded().Queries().size());
        // The old rows came as they were (their references name sample keys), and the
        // opening gave the file its checks after the old version's steps.
        EXPECT_TRUE(CWriteChecks::AreInstalled(db, CTournamentSchema::Embedded()));
        EXPECT_FALSE(zortest::ReferencesToNothing(newPath).isEmpty());
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
    }
}

TEST_F(ConvertTest, ABadMappingFailsBeforeAnyFileIsMade)
{
    const QString oldPath = dir + "/Alt.zor";
    const QString newPath = dir + "/Alt.zorx";
    // A valid old file, so that the failures in the loop can come from the mapping alone.
    MakeOldFile(oldPath, {{"Tische", {"TischNr"}, "Tables", {"TableNum"}}});
    struct Case
    {
        QStringList lines;
        unsigned long error;
    };
    // Both cases break the form of the mapping: three lines with names cannot be paired, and two
    // old fields cannot go into one new field.
    const Case cases[] = {
        {{"Tische;TischNr", "", "Tables;TableNum", "Vereine;Nr"}, ERROR_INCORRECT_SIZE},  // odd number of lines
        {{"Tische;TischNr;SpielNr", "Tables;TableNum"}, ERROR_INCORRECT_SIZE},            // unequal fields
    };
    for (const Case& c : cases) {
        ui.Clear();
        UseMapping(c.lines);
        CTestDocument doc;
        // The expectation is set before the call because the box comes up while the conversion
        // runs.
        ui.ExpectBox(Expect::Text(LastErrorText(c.error)));
        EXPECT_FALSE(doc.ConvertDatabase(oldPath, newPath, false));
        EXPECT_EQ(ui.Texts(), QStringList{LastErrorText(c.error)});
        // Neither a target nor a working copy may exist after the refusal; the mapping file is the
        // test's own.
        EXPECT_EQ(FilesInDir(), (QStringList{"Alt.zor", "mapping.txt"}));
    }
    // A mapping file that is not there.
    ui.Clear();
    CRegistry().RegSetString("MapDatabaseFields", dir + "/weg.txt");
    CTestDocument doc;
    ui.ExpectBox(Expect::Text(LastErrorText(ERROR_FILE_NOT_FOUND)));
    EXPECT_FALSE(doc.ConvertDatabase(oldPath, newPath, false));
    EXPECT_EQ(ui.Texts(), QStringList{LastErrorText(ERROR_FILE_NOT_FOUND)});
    // An old file that cannot be opened.
    ui.Clear();
    // A valid mapping is needed again. With the missing one from above the conversion would fail
    // before it came to the old file.
    UseMapping({"Tische;TischNr", "Tables;TableNum"});
    ui.ExpectBox(Expect::Text("(3051)"));
    EXPECT_FALSE(doc.ConvertDatabase(dir + "/fehlt.zor", newPath, false));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains("(3051)"));
    EXPECT_EQ(FilesInDir(), (QStringList{"Alt.zor", "mapping.txt"}));
}

TEST_F(ConvertTest, MappingLinesReadLikeTheFileSays)
{
    // ";;" is one separator, lines without names do not count, "*" copies
    // nothing except into TourneyKind; an upper-case extension gives kind 0.
    UseMapping({"Konfig;;Titel;*", ";;", "Configuration;TourneyTitle;TourneyKind", "", "Tische;TischNr;*;SpielNr",
                "Tables;TableNum;Blocked;*"});
    const QString oldPath = dir + "/Alt.ZOR";
    const QString newPath = dir + "/Neu.zorx";
    {
        CDaoDatabase db;
        db.Create(oldPath);
        // The old tables are built by hand because MakeOldFile takes its field types from the
        // target fields, and here columns are paired with "*".
        CDaoTableDef k(&db);
        k.Create("Konfig");
        k.CreateField("Titel", dbText, 80);
        k.Append();
        CDaoTableDef t(&db);
        t.Create("Tische");
        t.CreateField("TischNr", dbLong, 4);
        t.CreateField("SpielNr", dbLong, 4);
        t.Append();
        AddRow(db, "Konfig", {{"Titel", COleVariant("Pokal")}});
        AddRow(db, "Tische", {{"TischNr", COleVariant(3L)}, {"SpielNr", COleVariant(44L)}});
    }
    CTestDocument doc;
    ASSERT_TRUE(doc.ConvertDatabase(oldPath, newPath, false)) << ui.Texts().join('\n').toStdString();
    EXPECT_EQ(doc.GetTourneyKind(), TOURNEY_KIND_NONE);
    CDaoDatabase db;
    db.Open(newPath);
    const Row config = ReadRows(db, "Configuration", "TourneyTitle").value(0);
    EXPECT_EQ(config["TourneyTitle"].ToString(), "Pokal");
    // "*" on the source side supplies no value, yet TourneyKind is filled: it comes from the
    // extension, not from a column.
    EXPECT_EQ(config["TourneyKind"].ToLong(), 0);
    const Row table = ReadRows(db, "Tables", "TableNum").value(0);
    EXPECT_EQ(table["TableNum"].ToLong(), 3);
    // SpielNr holds 44 but is paired with "*", so the value is dropped and MatchID stays null.
    // Blocked has no source and keeps false.
    EXPECT_TRUE(table["MatchID"].IsNull());
    EXPECT_FALSE(table["Blocked"].ToBool());
    // The same database object opens the second result below.
    db.Close();

    // Reversed: the second line of each pair describes the source.
    UseMapping({"Tables;TableNum;MatchID", "Tische;TischNr;SpielNr"});
    // With the last argument true the first line of a pair is the target, so the 44 in SpielNr now
    // arrives in MatchID.
    const QString back = dir + "/Zurueck.zorx";
    EXPECT_TRUE(doc.ConvertDatabase(oldPath, back, true));
    db.Open(back);
    EXPECT_EQ(ReadRows(db, "Tables", "TableNum").value(0)["MatchID"].ToLong(), 44);
}

TEST_F(ConvertTest, WhatCouldNotBeCopiedIsReportedAndTheUserDecides)
{
    // The mapping asks for three things the old file cannot give: the field Farbe is missing in
    // Tische, the table Vereine does not exist, and Kreise holds a key twice. One run thus meets a
    // missing field, a missing table and a copy that breaks off.
    UseMapping({"Tische;TischNr;Farbe", "Tables;TableNum;MatchID", "Vereine;Nr;Name", "Clubs;ID;Name",
                "Kreise;Nr;Kreis", "Districts;ID;District"});
    const QString oldPath = dir + "/Teil.zor";
    const QString newPath = dir + "/Teil.zorx";
    {
        CDaoDatabase db;
        db.Create(oldPath);
        CDaoTableDef t(&db);
        t.Create("Tische");
        t.CreateField("TischNr", dbLong, 4);
        t.Append();
        CDaoTableDef k(&db);
        k.Create("Kreise");
        k.CreateField("Nr", dbLong, 4);
        k.CreateField("Kreis", dbText, 50);
        k.Append();
        AddRow(db, "Tische", {{"TischNr", COleVariant(1L)}});
        AddRow(db, "Kreise", {{"Nr", COleVariant(1L)}, {"Kreis", COleVariant("Nord")}});
        // The second district repeats the key: its table stops there.
        AddRow(db, "Kreise", {{"Nr", COleVariant(1L)}, {"Kreis", COleVariant("Süd")}});
    }
    // "No": nothing is made.
    ui.Answer(IDNO, Expect::Text("Feld 'Farbe' der Tabelle 'Tische'"));
    CTestDocument doc;
    EXPECT_FALSE(doc.ConvertDatabase(oldPath, newPath, false));
    // All three problems are gathered in one question instead of one box each.
    ASSERT_EQ(ui.Boxes().size(), 1);
    const QString text = ui.Texts()[0];
    EXPECT_TRUE(text.contains("Feld 'Farbe' der Tabelle 'Tische'")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tabelle 'Vereine' wurde nicht übernommen")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tabelle 'Kreise' wurde nach 1 Datensätzen abgebrochen")) << text.toStdString();
    // The second button is "No", so pressing Enter without reading does not accept an incomplete
    // file.
    EXPECT_EQ(ui.Boxes()[0].type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(FilesInDir(), (QStringList{"Teil.zor", "mapping.txt"}));

    // "Yes": the file holds what could be copied.
    ui.Clear();
    ui.Answer(IDYES, Expect::Text("Feld 'Farbe' der Tabelle 'Tische'"));
    EXPECT_TRUE(doc.ConvertDatabase(oldPath, newPath, false));
    CDaoDatabase db;
    db.Open(newPath);
    // The missing field Farbe costs just that column; the row itself is copied with its number.
    EXPECT_EQ(ReadRows(db, "Tables", "TableNum").size(), 1);
    // "Nord" was copied before the repeated key ended the table, and it stays in the file.
    EXPECT_EQ(ReadRows(db, "Districts").size(), 1);
}
