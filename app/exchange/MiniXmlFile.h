#pragma once
// The federation's interface file of a mini championship: a dialect of its
// own (camelCase attributes, a fixed set of age groups, children with their
// address and home town instead of a licence). The import fills the
// tournament's configuration, creates the age groups' classes and
// competitions and, when the user wants them, the children with their clubs
// and entries. The export is CMiniXmlExport's.
//
// One object per scan or import; the import runs inside the import command,
// which rolls back and restores the backup when ImportFile returns false.

#include "exchange/ZorXmlFile.h"

#include <QByteArrayList>
#include <QSet>

class IExchangeHost;

class CMiniXmlFile : public CZorXmlFile
{
public:
    CMiniXmlFile(CZorDocument* doc, IExchangeHost& host);

    // The competitions of the file into the attached list, always with the
    // six standard ones. 1 read, 0 failure (told).
    int ScanCompetitions(const QString& path) override;
    // The file into the tournament; false when it cannot be read, the user
    // refused a question or a reader failed (told).
    bool ImportFile(const QString& path);

    // A child's "birthdate", "2015-03-12" (a year below 100 counts from 2000);
    // null for anything else.
    static COleDateTime ParseBirthDate(const QString& text);

    // Readers of the dialect: 1 go on, 0 stop.
    int ReadTournament(const QByteArray& tag) override;
    int ReadCompetition(const QByteArray& tag) override;
    void ReadCompetitionParams(const QByteArray& tag, CompetitionParam& param) override;
    int ReadPlayer(const QByteArray& tag) override;
    int FindPlayer(const QByteArray& tag);

    // Whether the file's tournament element is a mini championship's
    // ("tournamentId" and "startDate"); false when it cannot be read.
    static bool IsMiniFile(const QString& path);
    // The "startDate" attribute of a tournament tag, empty when absent.
    static QString ReadStartDateText(const QByteArray& tag);
    // The six competitions every mini championship offers, as file tags.
    static QByteArrayList StandardCompetitionTags();
    // The level word of the file for a mini-championship level 1 to 5, empty otherwise.
    static QString LevelWord(int level);
    // Birth window of a class of the stage in a tournament starting on start:
    // lower inclusive, upper exclusive (null from stage 3 on).
    static void BirthWindow(const COleDateTime& start, int stage, COleDateTime& lower, COleDateTime& upper);

    // The competitions this import created, in order.
    const QList<long>& CreatedCompetitions() const { return m_created; }
    const QString& AreaName() const { return m_strArea; }

private:
    int readStandardCompetitions(bool import);
    int completeStandardCompetitions(bool import);
    bool sameAgesExist(const CompetitionParam& param);
    // The first competition of the criteria that is no later stage.
    bool findFirstStage(const QString& criteria);
    void setClassSex(long classId, const QString& sex);
    // The child's club: the one named after the town, a similar one or a new one.
    int settleClub(const QString& city, const QString& clubName, const QString& clubNr, const QString& federation,
                   long& clubId);

    IExchangeHost& m_host;
    QString m_strStartDate;  // the tournament's "startDate" exactly as read
    QString m_strArea;       // the "city" attribute: the place, district or region
    int m_nPlayers = -1;     // the answer to 17369, asked at the first player read
    bool m_bAskedPlayers = false;
    QList<long> m_created;
};
