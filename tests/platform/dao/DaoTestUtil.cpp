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
#include <sqlite3.h>

#include <stdexcept>

namespace daotest {

namespace {
// The layer's text collation, so raw SQL can make and fill tables that use it.
int collate(void*, int l1, const void* p1, int l2, const void* p2)
{
    return zor::CollateNoCase(QStringView(static_cast<const QChar*>(p1), l1 / 2),
                              QStringView(static_cast<const QChar*>(p2), l2 / 2));
}

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_create_collation(db, "ZORTEXT", SQLITE_UTF16_ALIGNED, nullptr, &collate);
    return db;
}
}  // namespace

QString NewDbPath(const QString& name)
{
    const QString dir = zortest::TempRoot() + QStringLiteral("/dao-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

void ExecRaw(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("raw SQL failed: " + msg);
}

long long QueryRawInt(const QString& path, const QString& sql)
{
    sqlite3* db = openRaw(path);
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

QString DataFile(const QString& name)
{
    // The data files lie beside this source file.
    QFile f(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + u'/' + name);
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
        const qsizetype tab = line.indexOf(u'\t');
        CDaoQueryDef q(&db);
        q.Create(line.left(tab), line.mid(tab + 1));
        q.Append();
    }
    return path;
}

int EngineErrorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const CDaoException& e) {
        return e.GetEngineError();
    }
    return 0;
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
