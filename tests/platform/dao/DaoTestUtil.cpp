/*
 * Builds the database files and field definitions the database tests work on. BuildFixture takes a
 * fresh path, runs the fixture's SQL on it directly, and only then opens it through the layer to
 * store the queries. Each call makes its own file, so a test can change its copy without touching
 * another's.
 */
#include "dao/DaoException.h"
#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoQueryDef.h"
#include "strings/Collation.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>

namespace daotest {

QString NewDbPath(const QString& name)
{
    // The random part of the folder name keeps equal file names from different calls apart.
    const QString dir =
        zortest::TempRoot() + QStringLiteral("/dao-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

QString DataFile(const QString& name)
{
    // The data files lie beside this source file.
    QFile f(QStringLiteral(ZOR_DAO_TEST_DATA) + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString BuildFixture()
{
    const QString path = NewDbPath(QStringLiteral("fixture.zorx"));
    ExecRaw(path, DataFile(QStringLiteral("fixture.sql")));
    CDaoDatabase db;
    db.Open(path);
    for (const QString& line : DataFile(QStringLiteral("fixture_queries.txt")).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The query's name ends at the first tab; later tabs stay in its SQL.
        const qsizetype tab = line.indexOf(u'\t');
        CDaoQueryDef q(&db);
        q.Create(line.left(tab), line.mid(tab + 1));
        q.Append();
    }
    return path;
}

CDaoFieldInfo Field(const char* name, short type, long size)
{
    CDaoFieldInfo f;
    f.m_strName = QString::fromLatin1(name);
    f.m_nType = type;
    f.m_lSize = size;
    f.m_lAttributes = (type == dbText ? dbVariableField : dbFixedField) | dbUpdatableField;
    return f;
}

}  // namespace daotest
