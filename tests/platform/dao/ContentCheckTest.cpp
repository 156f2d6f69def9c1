// The content check of a refresh: rows written again as they were are no
// change, a different value or a row added or removed is one, and so is any
// row written in a table the check does not compare.

#include "DaoTestUtil.h"

#include "dao/ContentCheck.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ContentCheck, OnlyADifferentRowOrAnotherTableCountsAsAChange)
{
    const QString path = daotest::NewDbPath(QStringLiteral("content.zorx"));
    {
        // The inner scope ends the creating object before raw SQL runs on the file and a second
        // object opens it.
        CDaoDatabase created;
        created.Create(path);
    }
    // Row 2 starts with a null Rank because the cases that turn null into 0 or into an empty text
    // need one.
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Entries (ID LONG PRIMARY KEY, Rank LONG, Name TEXT);"
                                          "CREATE TABLE Other (ID LONG PRIMARY KEY);"
                                          "INSERT INTO Entries VALUES (1, 1, 'Alt'), (2, NULL, 'Bach');"));
    CDaoDatabase db;
    db.Open(path);
    // Moving a letter turns 'Alt', 'Bach' into 'Al', 'tBach'. Both read AltBach when run together,
    // so a comparison that ignores where a value ends would miss it. Rank = '1' is no change,
    // since SQLite stores numeric text in this column as the number 1.
    const struct
    {
        const char* name;
        const char* sql;
        bool changed;
    } cases[] = {
        {"nothing written", "", false},
        {"emptied and written again", "UPDATE Entries SET Rank = NULL; UPDATE Entries SET Rank = 1 WHERE ID = 1",
         false},
        {"a value", "UPDATE Entries SET Rank = 2 WHERE ID = 1", true},
        {"a null becomes a value", "UPDATE Entries SET Rank = 0 WHERE ID = 2", true},
        {"a null becomes an empty text", "UPDATE Entries SET Rank = '' WHERE ID = 2", true},
        {"a text becomes null", "UPDATE Entries SET Name = NULL WHERE ID = 1", true},
        {"the last letter of a text", "UPDATE Entries SET Name = 'Bacj' WHERE ID = 2", true},
        {"a letter taken from one row to the next",
         "UPDATE Entries SET Name = 'Al' WHERE ID = 1; UPDATE Entries SET Name = 'tBach' WHERE ID = 2", true},
        {"a number written again as its text", "UPDATE Entries SET Rank = '1' WHERE ID = 1", false},
        {"a row added", "INSERT INTO Entries VALUES (3, NULL, 'Conrad')", true},
        {"a row removed", "DELETE FROM Entries WHERE ID = 2", true},
        {"another table", "INSERT INTO Other VALUES (1)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDaoTransaction trans(&db);
        // The check has to exist before the statements run, because Changed compares with the rows
        // as they were then. Other is not in the list of compared tables, so one insert there is
        // enough to count.
        const zor::dao::CContentCheck check(&db, {QStringLiteral("SELECT * FROM Entries ORDER BY ID")},
                                            {QStringLiteral("Entries")});
        // The split is purely textual, so no statement here may hold a semicolon inside a literal.
        for (const QString& statement : QString::fromUtf8(c.sql).split(u';', Qt::SkipEmptyParts))
            db.GetConnection().Exec(statement);
        EXPECT_EQ(check.Changed(), c.changed);
        // Every case starts from the same two rows only because the previous one is rolled back.
        trans.Rollback();
    }
}

}  // namespace
