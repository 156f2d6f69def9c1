// Every criteria and sort text the program writes, run against the fixture:
// each must translate and select exactly the rows a Jet evaluator of its own
// (make_criteria_corpus.py) found.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QStringList>

namespace {

struct CorpusLine
{
    QChar kind;  // F filter, S sort
    QString table;
    QString templ;
    QString text;
    QString expected;
};

// Splits the corpus into records of five tab-separated fields. An unreadable file comes back as
// empty text and gives an empty list, which the minimum in SetUp turns into a failure.
QList<CorpusLine> readCorpus()
{
    QList<CorpusLine> out;
    for (const QString& line : daotest::DataFile(QStringLiteral("criteria_corpus.txt")).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList p = line.split(u'\t');
        // Empty fields still count, as split keeps them. The first field must hold at least one
        // character, since its first one becomes the kind.
        if (p.size() != 5)
            continue;
        out.append({p[0].at(0), p[1], p[2], p[3], p[4]});
    }
    return out;
}

QString keyField(const QString& table)
{
    return table == QLatin1String("Tables") ? QStringLiteral("TableNum") : QStringLiteral("ID");
}

// Reads from the current row onwards and leaves the set at its end, so a caller has to reposition
// before reading a field again.
QList<long> readKeys(CDaoRecordset& rs, const QString& key)
{
    QList<long> ids;
    while (!rs.IsEOF()) {
        ids.append(rs.GetFieldValue(key).ToLong());
        rs.MoveNext();
    }
    return ids;
}

// A lone "-" stands for no rows. The numbers keep the order of the text, and callers compare them
// with sorted keys, so the corpus must list them ascending.
QList<long> expectedSet(const QString& text)
{
    QList<long> ids;
    if (text == QLatin1String("-"))
        return ids;
    for (const QString& t : text.split(u' ', Qt::SkipEmptyParts))
        ids.append(t.toLong());
    return ids;
}

// "1 {2 3} 4": the order, where braces hold rows with equal sort keys.
QList<QList<long>> expectedGroups(const QString& text)
{
    // For "1 {2 3} 4" the result is [1], [2, 3], [4]: "{2" starts a group and leaves it open, "3}"
    // joins it and closes it, and 4 starts a new one.
    QList<QList<long>> groups;
    bool inGroup = false;
    for (QString t : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool opens = t.startsWith(u'{');
        const bool closes = t.endsWith(u'}');
        t.remove(u'{').remove(u'}');
        if (!inGroup)
            groups.append(QList<long>());
        groups.last().append(t.toLong());
        // A token with both braces, such as "{5}", opens and closes at once and stays a group of
        // its own.
        inGroup = (inGroup || opens) && !closes;
    }
    return groups;
}

// Takes as many ids as each group has and compares them as sets, so ties may come in any order.
// With groups [1], [2, 3], [4] the ids 1 3 2 4 match, but 1 2 4 3 fail at the second group.
bool matchesGroups(const QList<long>& ids, const QList<QList<long>>& groups)
{
    qsizetype i = 0;
    for (const QList<long>& g : groups) {
        const QSet<long> want(g.begin(), g.end());
        QSet<long> got;
        for (qsizetype k = 0; k < g.size(); ++k, ++i) {
            if (i >= ids.size())
                return false;
            got.insert(ids.at(i));
        }
        if (got != want)
            return false;
    }
    // Ids left over after the last group mean the set returned too many rows.
    return i == ids.size();
}

QString join(const QList<long>& ids)
{
    QStringList s;
    for (long v : ids)
        s << QString::number(v);
    return s.join(u' ');
}

class CriteriaCorpus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lines = readCorpus();
        // A fatal failure here leaves SetUp before the fixture is built, and GoogleTest then skips
        // the test body.
        ASSERT_GT(lines.size(), 400);
        db.Open(daotest::BuildFixture());
    }
    QList<CorpusLine> lines;
    CDaoDatabase db;
};

}  // namespace

TEST_F(CriteriaCorpus, FiltersSelectTheRightRows)
{
    int checked = 0;
    for (const CorpusLine& c : lines) {
        if (c.kind != u'F')
            continue;
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.table, c.text).toStdString());
        CDaoRecordset rs(&db);
        // The filter must be set before Open, which runs the query with it.
        rs.m_strFilter = c.text;
        try {
            rs.Open(dbOpenDynaset, QLatin1Char('[') + c.table + u']');
            QList<long> ids = readKeys(rs, keyField(c.table));
            // A filter promises no order, so the keys are sorted before the comparison.
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(join(ids), join(expectedSet(c.expected)));
            ++checked;
        } catch (const CDaoException& e) {
            // Recording the failure instead of rethrowing lets the remaining corpus lines run, and
            // this line is not counted as checked.
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(checked, 400);
}

TEST_F(CriteriaCorpus, FindsVisitTheSameRowsInSetOrder)
{
    for (const CorpusLine& c : lines) {
        if (c.kind != u'F')
            continue;
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.table, c.text).toStdString());
        CDaoRecordset rs(&db);
        try {
            // Opened without a filter, so the find calls have the whole table to search.
            rs.Open(dbOpenDynaset, QLatin1Char('[') + c.table + u']');
            const QString key = keyField(c.table);
            // The set's order, to check that FindNext moves forward through it.
            const QList<long> order = readKeys(rs, key);
            // readKeys has left the set at its end, so the search has to begin with FindFirst;
            // FindNext then goes on from the row last found.
            QList<long> found;
            for (bool ok = rs.FindFirst(c.text); ok; ok = rs.FindNext(c.text))
                found.append(rs.GetFieldValue(key).ToLong());
            // If the set runs 5 2 9 and the finds gave 9 5, this list is 5 9 and the comparison
            // fails. A row found twice fails too, as it appears here once.
            QList<long> inOrder;
            for (long id : order)
                if (found.contains(id))
                    inOrder.append(id);
            EXPECT_EQ(join(found), join(inOrder));
            std::sort(found.begin(), found.end());
            EXPECT_EQ(join(found), join(expectedSet(c.expected)));
            // FindLast / FindPrev walk the same rows backwards.
            QList<long> back;
            for (bool ok = rs.Position().FindLast(c.text); ok; ok = rs.Position().FindPrev(c.text))
                back.prepend(rs.GetFieldValue(key).ToLong());
            // Both lists are sorted by now, so this compares which rows the backward walk met, not
            // their order.
            std::sort(back.begin(), back.end());
            EXPECT_EQ(join(back), join(found));
        } catch (const CDaoException& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(CriteriaCorpus, SortsGiveTheRightOrder)
{
    int checked = 0;
    for (const CorpusLine& c : lines) {
        if (c.kind != u'S')
            continue;
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.table, c.text).toStdString());
        CDaoRecordset rs(&db);
        rs.m_strSort = c.text;
        try {
            rs.Open(dbOpenDynaset, QLatin1Char('[') + c.table + u']');
            const QList<long> ids = readKeys(rs, keyField(c.table));
            // The keys stay unsorted here, since their order is what is being tested.
            EXPECT_TRUE(matchesGroups(ids, expectedGroups(c.expected)))
                << "got " << join(ids).toStdString() << "\nwant " << c.expected.toStdString();
            ++checked;
        } catch (const CDaoException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Guards against a pass in which hardly any sort line was run.
    EXPECT_GT(checked, 50);
}
