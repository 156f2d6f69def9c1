// A file of this version whose key takes a second record of an ID is refused
// at its opening with a German word naming the table, and the file stays as it
// was. A field renamed or gone, a table gone open as the upgrade leaves them:
// the first read of what is missing fails with the engine's error. A file
// that cannot be written is refused with the engine's error; files of older
// versions are still brought up to date, and a newer program's file opens
// read-only.

#include "DocumentTestUtil.h"

#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "foundation/document/FileStructure.h"
#include "port/StringTable.h"
#include "stringids/file-holders.h"
#include "stringids/file-safety.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace doctest;
using zortest::Expect;

namespace {

enum class Shape {
    Current,
    // [Configuration] and [Persons] of version 10's shape, which the upgrade climbs.
    Older,
};

enum class Damage {
    None,
    RenamedInSchema,  // Competitions.ParticipCnt renamed through PRAGMA writable_schema
    RenamedByteFlip,  // the same name's bytes flipped in the file
    FieldDropped,     // Districts.District gone
    TableDropped,     // [Regions] gone
    UnknownField,     // a field the program does not know, in [Clubs]
    KeyDropped,       // the unique index over Persons.ID gone
    KeyNotUnique,     // the same index made again without UNIQUE
};

struct StructureCase
{
    const char* name;
    Shape shape;
    Damage damage;
    bool writable;  // false: the file is write-protected (refused with the engine's error)
    const char* version;
    // What the refusal names (empty: the file opens).
    const char* table;
    const char* field;  // empty: the table is missing
    unsigned line;      // IDS_STRUCTURE_*
    // A field of the file that opens but cannot be read (the engine's error): table and field.
    const char* unreadable = "";
    // The engine's error that ends the opening (an older file's data step meets the damage), as "(3265)".
    const char* engineError = "";
};

class FileStructure : public ::testing::TestWithParam<StructureCase>
{
protected:
    void SetUp() override
    {
        zortest::NewTournamentFile();  // names the template
        dir = zortest::TempRoot() + "/structure";
        QDir().mkpath(dir);
    }
    void TearDown() override
    {
        if (!path.isEmpty())
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    static QByteArray Hash(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    // Flips one letter of the field's name where the file's schema text declares it: "ParticipCnt" ->
    // "ParticipCnu" (every copy of the declaration, a stale one in a free page too; the rows of the layer's
    // catalog name it without its type).
    static void FlipNameInSchema(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const QByteArray declared("\"ParticipCnt\" SHORT");
        int flipped = 0;
        for (qsizetype at = bytes.indexOf(declared); at >= 0; at = bytes.indexOf(declared, at + 1)) {
            bytes[at + 11] = 'u';
            ++flipped;
        }
        ASSERT_GT(flipped, 0);
        f.seek(0);
        f.write(bytes);
    }

    QString dir;
    QString path;
    zortest::ScriptedUiPort ui;
    CTestDocument doc;
};

}  // namespace

TEST_P(FileStructure, ADifferingFileIsRefusedUntouchedAndOlderOnesStillOpen)
{
    const StructureCase& c = GetParam();
    path = dir + QStringLiteral("/%1.zorx").arg(QString::fromUtf8(c.name));
    QFile::remove(path);
    if (c.shape == Shape::Older)
        MakeFile(path, {FirstFields("Configuration", 21), FirstFields("Persons", 24)});
    else
        ASSERT_TRUE(QFile::copy(zortest::NewTournamentFile(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyTitle) VALUES ('%1', 'Stadt')")
                               .arg(QString::fromUtf8(c.version)));
    switch (c.damage) {
    case Damage::None: break;
    case Damage::RenamedInSchema:
        zortest::ExecRaw(path, QStringLiteral("PRAGMA writable_schema = ON;"
                                              "UPDATE sqlite_master SET sql = replace(sql, 'ParticipCnt', "
                                              "'ParticipCnu') WHERE name = 'Competitions';"
                                              "PRAGMA writable_schema = OFF;"));
        break;
    case Damage::RenamedByteFlip: ASSERT_NO_FATAL_FAILURE(FlipNameInSchema(path)); break;
    case Damage::FieldDropped:
        zortest::ExecRaw(path, QStringLiteral("ALTER TABLE Districts DROP COLUMN District"));
        break;
    case Damage::TableDropped: zortest::ExecRaw(path, QStringLiteral("DROP TABLE Regions")); break;
    case Damage::UnknownField:
        zortest::ExecRaw(path, QStringLiteral("ALTER TABLE Clubs ADD COLUMN Sponsor TEXT"));
        break;
    case Damage::KeyDropped: zortest::ExecRaw(path, QStringLiteral("DROP INDEX \"Persons::PrimaryKey\"")); break;
    case Damage::KeyNotUnique:
        zortest::ExecRaw(path, QStringLiteral("DROP INDEX \"Persons::PrimaryKey\";"
                                              "CREATE INDEX \"Persons::PrimaryKey\" ON Persons (ID)"));
        break;
    }
    if (c.damage == Damage::KeyDropped || c.damage == Damage::KeyNotUnique) {
        // As damaged, the file takes a second record of an ID.
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Persons (ID, Name) VALUES (7, 'Erster');"
                                              "INSERT INTO Persons (ID, Name) VALUES (8, 'Zweiter');"
                                              "UPDATE Persons SET ID = 7 WHERE ID = 8;"));
        ASSERT_EQ(zortest::QueryRawInt(path, "SELECT count(*) FROM Persons WHERE ID = 7"), 2);
    }
    if (c.damage == Damage::RenamedInSchema || c.damage == Damage::RenamedByteFlip) {
        ASSERT_EQ(zortest::QueryRawInt(path, "SELECT count(*) FROM pragma_table_info('Competitions') "
                                             "WHERE name = 'ParticipCnu'"),
                  1);
    }
    if (!c.writable)
        QFile::setPermissions(path, QFile::ReadOwner);
    const QByteArray before = Hash(path);

    const bool refused = *c.table != '\0';
    QString line;
    if (refused) {
        line = zor::FormatString(c.line, QString::fromUtf8(c.table), QString::fromUtf8(c.field));
        ui.ExpectBox(Expect::Text(line));
    } else if (*c.engineError) {
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.engineError)));
    } else if (!c.writable) {
        ui.ExpectBox(Expect::Text(QStringLiteral("(3051)")));  // the engine's refusal
    } else if (QString::fromUtf8(c.version).startsWith(QLatin1String("99"))) {
        ui.ExpectBox(Expect());  // a newer program's file: read-only, told
    }
    int status = -1;
    std::unique_ptr<CDaoDatabase> db(doc.OpenTmpDb(path, status));
    if (db && *c.unreadable) {
        const QString what = QString::fromUtf8(c.unreadable);
        CDaoRecordset rs(db.get());
        try {
            rs.Open(dbOpenSnapshot,
                    QStringLiteral("SELECT [%1] FROM [%2]").arg(what.section('.', 1), what.section('.', 0, 0)));
            ADD_FAILURE() << "read " << c.unreadable;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.GetEngineError(), zor::dao::errTooFewParameters)
                << c.unreadable;  // as the engine names an unknown column
        }
    }
    if (db)
        db->Close();

    if (*c.engineError) {
        EXPECT_EQ(db, nullptr);
        EXPECT_EQ(ui.Boxes().size(), 1) << ui.Texts().join('\n').toStdString();
    } else if (refused || !c.writable) {
        EXPECT_EQ(db, nullptr);
        ASSERT_EQ(ui.Boxes().size(), 1) << ui.Texts().join('\n').toStdString();
        const QString said = ui.Texts().first();
        if (refused) {
            EXPECT_TRUE(
                said.startsWith(zor::FormatString(IDS_FILE_STRUCTURE_DIFFERS, path, QString()).section('\n', 0, 0)))
                << said.toStdString();
            EXPECT_TRUE(said.contains(line)) << said.toStdString();
        }
        EXPECT_EQ(Hash(path), before) << "the refused file stays as it was";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    } else {
        EXPECT_NE(db, nullptr) << ui.Texts().join('\n').toStdString();
        EXPECT_LE(ui.Boxes().size(), 1) << ui.Texts().join('\n').toStdString();
        if (!ui.Boxes().isEmpty()) {
            EXPECT_FALSE(ui.Texts().first().contains(zor::LoadString(IDS_FILE_STRUCTURE_DIFFERS).left(20)));
        }
        if (c.shape == Shape::Older) {
            EXPECT_EQ(FieldNames(*std::unique_ptr<CDaoDatabase>(doc.OpenTmpDb(path, status)), "Persons").size(),
                      CurrentTable("Persons").fields.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileStructure,
    ::testing::Values(
        StructureCase{"current", Shape::Current, Damage::None, true, "12.0.0.0", "", "", 0},
        StructureCase{"older", Shape::Older, Damage::None, true, "10.0.0.0", "", "", 0},
        StructureCase{"renamed", Shape::Current, Damage::RenamedInSchema, true, "12.0.0.0", "", "", 0,
                      "Competitions.ParticipCnt"},
        StructureCase{"flipped", Shape::Current, Damage::RenamedByteFlip, true, "12.0.0.0", "", "", 0,
                      "Competitions.ParticipCnt"},
        // An older file's data step reads the field: the engine's error ends the opening.
        StructureCase{"flipped_older", Shape::Older, Damage::RenamedByteFlip, true, "10.0.0.0", "", "", 0, "",
                      "(3265)"},
        StructureCase{"write_protected", Shape::Current, Damage::None, false, "12.0.0.0", "", "", 0},
        StructureCase{"flipped_write_protected", Shape::Current, Damage::RenamedByteFlip, false, "12.0.0.0", "", "", 0},
        StructureCase{"unknown_field", Shape::Current, Damage::UnknownField, true, "12.0.0.0", "", "", 0},
        StructureCase{"field_dropped", Shape::Current, Damage::FieldDropped, true, "12.0.0.0", "", "", 0,
                      "Districts.District"},
        StructureCase{"table_dropped", Shape::Current, Damage::TableDropped, true, "12.0.0.0", "", "", 0},
        StructureCase{"key_dropped", Shape::Current, Damage::KeyDropped, true, "12.0.0.0", "Persons", "ID",
                      IDS_STRUCTURE_KEY_MISSING},
        StructureCase{"key_not_unique", Shape::Current, Damage::KeyNotUnique, true, "12.0.0.0", "Persons", "ID",
                      IDS_STRUCTURE_KEY_MISSING},
        StructureCase{"newer_with_its_own_field", Shape::Current, Damage::UnknownField, true, "99.0.0.0", "", "", 0}),
    [](const ::testing::TestParamInfo<StructureCase>& info) { return std::string(info.param.name); });
