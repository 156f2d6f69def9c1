// Two program instances on one file, computer numbers 1 and 2: each adds
// 1,000 persons with identifiers of its own block and edits 500 persons the
// other one added, while the other is writing.

#include "SetsTestUtil.h"

#include "dao/DaoException.h"
#include "foundation/sets/PersonsSet.h"
#include "registry/RegStore.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int kAdds = 1000;
constexpr int kEdits = 500;

}  // namespace

// args: file, own computer number, the other's number. Prints one line per
// edit: "EDITED <id> <TTR>" when it reported success, "MISSED <id> <reason>" else.
ZOR_TEST_CHILD(sets_load)
{
    const QString path = args.value(0);
    const int own = args.value(1).toInt();
    const int other = args.value(2).toInt();
    // Each instance has its own user settings (its own computer number).
    zor::RegStore::Hive(zor::RegHive::CurrentUser)
        .SetFilePath(zortest::TempRoot() + QStringLiteral("/user-%1.reg").arg(own));
    setstest::SetComputerNumber(own);
    QTextStream out(stdout);
    try {
        CDaoDatabase db;
        db.Open(path);
        setstest::TestDocument doc(&db, path, 4);
        CPersonsSet adder(&doc, &db);
        adder.m_strFilter = QStringLiteral("ID = 0");  // keeps the re-query after each allocation small
        adder.Open();
        CPersonsSet editor(&doc, &db);
        const long otherBase = long(other) * CZorSet::kKeyBlockSize;
        int nextEdit = 0;
        // Edits the other's next person; false when it is not there yet.
        auto editNext = [&]() -> bool {
            const long id = otherBase + nextEdit;
            editor.m_strFilter = QStringLiteral("ID = %1").arg(id);
            editor.IsOpen() ? editor.Requery() : editor.Open();
            if (editor.IsEOF())
                return false;
            ++nextEdit;
            editor.Edit();
            if (!editor.IsEditing()) {
                out << "MISSED " << id << " edit\n";
                return true;
            }
            const short ttr = short(own * 1000 + nextEdit);
            editor.m_TextField = QStringLiteral("edited by %1").arg(own);
            editor.m_TTRValue = ttr;
            try {
                editor.Update();
                out << "EDITED " << id << ' ' << ttr << '\n';
            } catch (const CDaoException& e) {
                out << "MISSED " << id << ' ' << e.GetEngineError() << '\n';
                editor.CancelUpdate();
            }
            return true;
        };
        for (int i = 0; i < kAdds; ++i) {
            const long id = adder.GetNextKeyID();
            adder.AddNew();
            adder.m_ID = id;
            adder.m_Name = QStringLiteral("Last");
            adder.m_PreName = QStringLiteral("C%1-%2").arg(QString::number(own),
                                                           QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
            adder.m_Sex = SEX_MALE;
            adder.Update();
            if (i % 2 == 1 && nextEdit < kEdits)
                editNext();
        }
        QElapsedTimer waiting;
        waiting.start();
        while (nextEdit < kEdits && waiting.elapsed() < 120000) {
            if (!editNext())
                QThread::msleep(20);
        }
        out.flush();
        return nextEdit == kEdits ? 0 : 2;
    } catch (const CDaoException& e) {
        out << "ERROR " << e.what() << '\n';
        return 1;
    }
}

TEST(LoadTest, TwoInstancesAddAndEditWithoutLosingOrDoublingARecord)
{
    const QString path = zortest::NewTournamentFile(QStringLiteral("load.zorx"));
    ASSERT_FALSE(path.isEmpty());
    zortest::ChildProcess first(QStringLiteral("sets_load"), {path, QStringLiteral("1"), QStringLiteral("2")});
    zortest::ChildProcess second(QStringLiteral("sets_load"), {path, QStringLiteral("2"), QStringLiteral("1")});
    const int firstResult = first.Wait(240000);
    const int secondResult = second.Wait(240000);
    const QString outputs[2] = {first.Output(), second.Output()};
    ASSERT_EQ(firstResult, 0) << outputs[0].right(2000).toStdString();
    ASSERT_EQ(secondResult, 0) << outputs[1].right(2000).toStdString();

    using setstest::QueryRawInt;
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2 * kAdds);
    // Every row exactly once, in its computer's block.
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT COUNT(DISTINCT PreName) FROM Persons")), 2 * kAdds);
    for (int computer = 1; computer <= 2; ++computer) {
        EXPECT_EQ(
            QueryRawInt(
                path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID BETWEEN %1 AND %2 AND PreName LIKE 'C%3-%'")
                          .arg(QString::number(computer * 100000), QString::number(computer * 100000 + kAdds - 1),
                               QString::number(computer))),
            kAdds);
    }

    // Every edit that reported success is stored.
    static const QRegularExpression edited(QStringLiteral("^EDITED (\\d+) (\\d+)$"),
                                           QRegularExpression::MultilineOption);
    int reported = 0;
    for (int i = 0; i < 2; ++i) {
        const int editor = i + 1;
        auto it = edited.globalMatch(outputs[i]);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ++reported;
            const QString id = m.captured(1);
            EXPECT_EQ(
                setstest::QueryRawText(
                    path, QStringLiteral("SELECT TextField || '/' || TTRValue FROM Persons WHERE ID = %1").arg(id)),
                QStringLiteral("edited by %1/%2").arg(QString::number(editor), m.captured(2)))
                << id.toStdString();
        }
    }
    // With the retries nothing should have been given up.
    EXPECT_EQ(reported, 2 * kEdits) << outputs[0].count(QStringLiteral("MISSED")) << " + "
                                    << outputs[1].count(QStringLiteral("MISSED")) << " edits missed";
}
