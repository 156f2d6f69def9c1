#pragma once
// A tournament document over a fresh tournament file, with its configuration
// record, for the exchange tests; file helpers.

#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

class CExchangeDocument : public CZorDocument
{
    Q_OBJECT
public:
    CExchangeDocument() { m_bAutoDelete = false; }
    using CZorDocument::OpenTmpDb;

    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }
};

namespace extest {

// A new tournament file (its configuration record of that kind and title).
inline QString MakeFile(const QString& name, int kind, const QString& title = QStringLiteral("Kreismeisterschaften"))
{
    const QString path = zortest::NewTournamentFile(name);
    CDaoDatabase db;
    db.Open(path);
    CTourneySet set(nullptr, &db);
    set.Open();
    set.AddNew();
    set.m_TourneyKind = kind;
    set.m_TourneyTitle = title;
    set.Update();
    set.Close();
    db.Close();
    return path;
}

inline QString TempFile(const QString& name)
{
    return QDir(zortest::TempRoot()).filePath(name);
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace extest
