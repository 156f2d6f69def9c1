#pragma once
// A tournament document over a fresh tournament file, with its configuration
// record, for the exchange tests; file helpers.

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "document/DocServices.h"
#include "exchange/CompetitionParam.h"
#include "exchange/ExchangeHost.h"
#include "exchange/XmlImportFollowUp.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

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

// The host of the exchange classes in tests: records what it was asked to do;
// a question for a table that the test did not script fails the test.
class TestHost : public IExchangeHost
{
public:
    explicit TestHost(CZorDocument* doc = nullptr) : m_pDoc(doc) {}

    int ClassStatus(long classId, int compType) override { return classStatus ? classStatus(classId, compType) : 0; }
    void AfterImport() override { steps << "after import"; }
    void AfterMerge() override { steps << "after merge"; }
    QString PlayerName(long personId) override { return CDocServices().GetPlayerName(m_pDoc, personId); }
    bool CreateBackup() override
    {
        steps << "backup";
        if (afterBackup)
            afterBackup();
        return backupSucceeds;
    }
    bool HasImportBackup() override { return importBackup; }
    bool RestoreBackup() override
    {
        steps << "restore";
        return true;
    }
    int ChooseTable(const QString& caption) override
    {
        captions << caption;
        if (tables.isEmpty()) {
            ADD_FAILURE() << "unscripted table question: " << caption.toStdString();
            return -1;
        }
        return tables.takeFirst();
    }
    bool HasCompetitions() override
    {
        CDaoRecordset rs(m_pDoc->GetDatabase());
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM [Competitions]"));
        return !rs.IsEOF();
    }
    void CompetitionParams(QList<CompetitionParam>& params) override { params = ownCompetitions; }
    void FillCompetitionAgeGroups() override { checks << "age groups"; }
    bool CheckImportedTTRValues(CZorDocument* doc) override
    {
        checks << "ttr";
        noteCheckedFile(doc);
        return ttrCheckPasses;
    }
    bool CheckImportedBirthDates(CZorDocument* doc) override
    {
        checks << "birth";
        noteCheckedFile(doc);
        return birthCheckPasses;
    }
    // Where the players' checks ran: the open file, and whether under its write lock.
    void noteCheckedFile(CZorDocument* doc)
    {
        checkedOpenFile = checkedOpenFile || doc == m_pDoc;
        checkedUnderLock = checkedUnderLock || (m_pDoc && m_pDoc->GetDatabase()->InTransaction());
    }
    bool checkedOpenFile = false;
    bool checkedUnderLock = false;
    // The follow-up runs only where a test asks for it; else it is recorded.
    bool CompleteImportedTournament(const QList<long>& created, bool hadCompetitions) override
    {
        followUps << created.size();
        return !runFollowUp || CXmlImportFollowUp(m_pDoc, *this, created, hadCompetitions).Run();
    }
    bool runFollowUp = false;
    QList<qsizetype> followUps;  // the number of competitions created, per follow-up
    bool BuildTeamsOfCompetition(long compId, bool automatic) override
    {
        builtTeams << qMakePair(compId, automatic);
        return true;
    }
    QList<QPair<long, bool>> builtTeams;  // the competitions whose teams were built, and whether automatically
    QString FederationName(const QString& nick) override { return federationNames.value(nick); }
    int CompleteImportedKoField(long competition) override
    {
        koFields << competition;
        return koFieldCompletes ? kFieldCompleted : kFieldRefused;
    }

    std::function<int(long classId, int compType)> classStatus;  // unset: no class has started
    bool backupSucceeds = true;
    bool importBackup = true;           // a backup was made for the import
    std::function<void()> afterBackup;  // e.g. another instance writing right after the backup
    QList<int> tables;                  // the answers to the table questions, in order
    QStringList steps;
    QStringList captions;
    // A named federation's list when the test gave one, else the tournament's.
    CTTClubList* ClubList(const QString& federation = QString()) override
    {
        return federation.isNull() ? clubList : clubLists.value(federation, clubList);
    }
    CTTRegionList* RegionList() override { return regionList; }
    CTTClubList* clubList = nullptr;          // not owned
    CTTRegionList* regionList = nullptr;      // not owned
    QList<CompetitionParam> ownCompetitions;  // the tournament's competitions as a file names them
    bool ttrCheckPasses = true;
    bool birthCheckPasses = true;
    QStringList checks;                       // the federation import's steps asked of the host
    QHash<QString, CTTClubList*> clubLists;   // by federation short name, not owned
    QHash<QString, QString> federationNames;  // short name -> full name
    QList<long> koFields;                     // the imported elimination stages handed to the draw fields
    bool koFieldCompletes = true;

private:
    CZorDocument* m_pDoc;
};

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

// A field as the tests compare it: null reads as nullText, yes/no as 1/0.
inline QString CellText(const COleVariant& v, const QString& nullText)
{
    QString text = v.IsNull() ? nullText : v.ToString();
    if (text == u"True" || text == u"False")
        text = text == u"True" ? QStringLiteral("1") : QStringLiteral("0");
    return text;
}

// Rows of a table in the order given, each as "field=value;...".
inline QStringList TableRows(CDaoDatabase* db, const QString& table, const QStringList& fields, const QString& order)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [%1] ORDER BY %2").arg(table, order));
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (const QString& f : fields)
            row << f + u'=' + CellText(rs.GetFieldValue(f), QStringLiteral("null"));
        rows << row.join(u';');
    }
    return rows;
}

// Rows of a query, each as its values joined by separator.
inline QStringList QueryRows(CDaoDatabase* db, const QString& sql, const QString& nullText, QChar separator)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, sql);
    QStringList rows;
    const int fields = rs.GetFieldCount();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < fields; ++i)
            row << CellText(rs.GetFieldValue(i), nullText);
        rows << row.join(separator);
    }
    return rows;
}

// A field of the first record that meets criteria; null where none does.
inline COleVariant FieldWhere(CDaoDatabase* db, const QString& table, const QString& criteria, const QString& field)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(table, criteria));
    return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(field);
}

}  // namespace extest
