#pragma once
// Another tournament file opened only to be read (a backup to restore, the
// source of an import). It is never changed: a file of an older structure is
// copied into a temporary folder (dao/DaoTempCopy.h) and the copy is brought
// up to date instead.

#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
namespace zor::dao {
class CTempCopyFolder;
}

class CSourceDatabase
{
public:
    CSourceDatabase();
    ~CSourceDatabase();  // closes the database and removes a temporary copy
    CSourceDatabase(const CSourceDatabase&) = delete;
    CSourceDatabase& operator=(const CSourceDatabase&) = delete;

    // Opens path read-only. When one of reference's tables or fields is
    // missing in it (an older structure), a temporary copy is upgraded and
    // opened instead. False when it cannot be opened or upgraded (the engine's
    // message has been shown).
    bool Open(const QString& path, CDaoDatabase* reference);
    void Close();

    CDaoDatabase* GetDatabase() const { return m_db.get(); }
    const QString& GetPath() const { return m_path; }  // the file asked for
    bool IsUpgradedCopy() const { return m_tempCopy != nullptr; }

    // The field names of a table (empty when it has none or is missing).
    static QStringList FieldNames(CDaoDatabase* db, const QString& table);
    // Whether db lacks a table or field of reference.
    static bool IsOlderThan(CDaoDatabase* db, CDaoDatabase* reference);

private:
    std::unique_ptr<CDaoDatabase> m_db;
    QString m_path;
    std::unique_ptr<zor::dao::CTempCopyFolder> m_tempCopy;
};
