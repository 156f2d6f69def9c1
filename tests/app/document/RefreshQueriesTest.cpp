// "Bearbeiten/Abfragen aktualisieren": the menu command replaces the stored
// queries of the open file by the template's.

#include "DocCommandFixture.h"
#include "DocTestUtil.h"
#include "ResourceIds.h"

#include "dao/DaoQueryDef.h"
#include "shell/DocCommands.h"

#include <QMap>

using namespace zordoctest;

namespace {

// Maps each stored query's name to its SQL. The map sorts by name, so two snapshots compare equal
// whatever order the database lists its queries in.
QMap<QString, QString> StoredQueries(CDaoDatabase* db)
{
    QMap<QString, QString> queries;
    for (int i = 0; i < db->GetQueryDefCount(); ++i) {
        CDaoQueryDefInfo info;
        db->GetQueryDefInfo(i, info);
        queries.insert(info.m_strName, info.m_strSQL);
    }
    return queries;
}

class RefreshQueriesTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        // The host gets a plain pointer while the fixture keeps ownership, so commands may run
        // only until TearDown resets the document.
        host.doc = doc.get();
    }
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }

    CommandHost host;
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(RefreshQueriesTest, TheMenuCommandBringsBackTheTemplatesQueries)
{
    CDaoDatabase* db = doc->GetDatabase();
    const QMap<QString, QString> original = StoredQueries(db);
    // With two or more queries, the first and last keys differ, so the deleted query and the
    // changed one are not the same.
    ASSERT_GE(original.size(), 2);

    // One query lost, another changed, one that the template does not know.
    const QString lost = original.firstKey();
    const QString changed = original.lastKey();
    db->DeleteQueryDef(lost);
    {
        CDaoQueryDef qd(db);
        qd.Open(changed);
        qd.SetSQL(QStringLiteral("SELECT ID FROM Persons"));
    }
    {
        CDaoQueryDef qd(db);
        qd.Create(QStringLiteral("qryFremd"), QStringLiteral("SELECT ID FROM Clubs"));
        qd.Append();
    }
    // Makes sure the edits took effect; otherwise the final comparison would pass without the
    // command doing anything.
    ASSERT_NE(StoredQueries(db), original);

    CDocCommands commands(host);
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_REFRESH_QUERIES, 0, nullptr));
    // Equality of the whole maps covers all three edits: the lost query is back, the changed one
    // has its old SQL, and qryFremd is gone.
    EXPECT_EQ(StoredQueries(db), original);
}

}  // namespace
