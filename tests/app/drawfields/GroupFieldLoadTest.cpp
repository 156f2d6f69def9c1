// Loading a drawn group stage only reads: another instance that holds the
// file's write lock does not stop it, and the file stays as it was; seed
// numbers with gaps are mended, in a transaction of their own.

#include "DrawTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "drawfields/GroupField.h"

#include <sqlite3.h>

#include <QFile>

using namespace drawtest;

namespace groupfieldloadtest {

// Two groups of four (sub-competitions 100 and 101); entries 1 and 5 are
// seeded with the given numbers.
DrawFile DrawnGroups(int seed1, int seed5)
{
    DrawFile f;
    for (int i = 1; i <= 8; ++i)
        f.Entrant(i, 0);
    f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 1, GroupCnt = 2 WHERE ID = 1;"
                         "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES "
                         "(100, 'Gruppe 1', 1, 1, 4, 2), (101, 'Gruppe 2', 1, 2, 4, 2);"
                         "UPDATE CompPlayers SET SubCompID = 100 + (ID - 1) / 4, Position = (ID - 1) % 4 + 1 "
                         "WHERE CompID = 1;"
                         "UPDATE CompPlayers SET SetPosition = %1 WHERE ID = 1;"
                         "UPDATE CompPlayers SET SetPosition = %2 WHERE ID = 5;")
              .arg(QString::number(seed1), QString::number(seed5)));
    return f;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GroupFieldLoadTest : public DrawTest
{};

TEST_F(GroupFieldLoadTest, ALoadReadsOnlyAndMendsSeedNumbersWithGaps)
{
    const struct
    {
        const char* name;
        int seed1, seed5;
        bool othersWriting;  // another instance holds the write lock meanwhile
        int seedsAfter1, seedsAfter5;
    } cases[] = {
        {"seeds in sequence", 1, 2, false, 1, 2},
        {"seeds in sequence, another instance writing", 1, 2, true, 1, 2},
        {"seeds with gaps", 3, 7, false, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile(
            QStringLiteral("Laden%1%2%3.zorx")
                .arg(QString::number(c.seed1), QString::number(c.seed5), QString::number(int(c.othersWriting))));
        auto doc = OpenWith(DrawnGroups(c.seed1, c.seed5));
        ASSERT_TRUE(doc);
        // A load that asked for the write lock would give up at once.
        doc->GetDatabase()->GetConnection().SetBeginWait(50);
        const QByteArray before = FileBytes(path);
        sqlite3* other = nullptr;
        if (c.othersWriting) {
            ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        CGroupField field(doc.get());
        bool opened = false;
        EXPECT_EQ(zortest::EngineErrorOf([&] { opened = field.Open(1, nullptr); }), 0);
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ASSERT_TRUE(opened);
        QList<long> placed;
        for (const FieldElem& p : field.Positions())
            placed << p.participant;
        EXPECT_EQ(placed, QList<long>({1, 2, 3, 4, 5, 6, 7, 8}));
        const bool mended = c.seedsAfter1 != c.seed1;
        EXPECT_EQ(FileBytes(path) == before, !mended);
        doc.reset();
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SetPosition FROM CompPlayers WHERE ID = 1")),
                  c.seedsAfter1);
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SetPosition FROM CompPlayers WHERE ID = 5")),
                  c.seedsAfter5);
    }
}

}  // namespace groupfieldloadtest
