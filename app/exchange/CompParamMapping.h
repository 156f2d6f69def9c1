#pragma once
// Brings one competition of the tournament (set up by hand) into line with a
// competition of the federation's interface file: the candidates of the file
// that fit its age group, type and sex, and the take-over of one candidate's
// age group, power class, rating range, sex and start time into every stage
// of the event, with the class renamed or the players and entries moved to a
// class of the new name.

#include "exchange/CompetitionParam.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CZorDocument;
class IExchangeHost;

class CCompParamMapping
{
public:
    // End codes of a take-over: the event's classes kept, or changed.
    static constexpr int kClassesKept = 1;
    static constexpr int kClassesChanged = 6;

    CCompParamMapping(CZorDocument* doc, long compId, const QList<CompetitionParam>& params);

    // Reads the competition and collects the candidates; false when the
    // competition does not exist.
    bool Load();
    // The seven cells of the tournament's competition.
    QStringList ProgramRow() const { return m_programRow; }
    // The seven cells of each candidate, in the order offered.
    QList<QStringList> CandidateRows() const;
    // Takes the candidate over (the backup first, then one transaction):
    // kClassesKept or kClassesChanged; 0 when the backup failed and nothing
    // was changed. Database errors are thrown (the transaction rolled back).
    int TakeOver(int candidate, IExchangeHost& host);
    // The competitions that were changed (all stages of the event).
    QList<long> ChangedIds() const { return m_changed; }

    // The age group as the dialog shows a file's competition ("Senioren 40
    // (Mixed)" as "Senioren/-innen 40").
    static QString DisplayedAgeGroup(const QString& ageGroup);
    // "YYYY-MM-DD HH:MM" as "DD.MM.YYYY HH:MM"; empty stays empty.
    static QString GermanStartTime(const QString& fileTime);
    // The rating window of a class name: "[1200 - 1400]", "[1200 - max]",
    // "[0 - 1400]", or empty.
    static QString TtrSuffix(const QString& from, const QString& to);
    // The age groups of the men's and the women's class of a mixed event.
    static QPair<QString, QString> MixedAgeGroups(const QString& ageGroup);
    // Up to the first blank (the whole text when it has none or begins with one).
    static QString FirstWord(const QString& text);

private:
    void collectCandidates();
    bool carriedByOther(const CompetitionParam& p) const;
    QString playsFilter() const;

    CZorDocument* m_pDoc;
    long m_compId;
    QList<CompetitionParam> m_params;
    QList<int> m_candidates;  // indexes into m_params
    QStringList m_programRow;
    QList<long> m_changed;

    // The competition as read by Load.
    QString m_commonName;
    QString m_sex;
    short m_type = 0;
    long m_classIds[2] = {0, 0};
    short m_groupCode = -1;
    short m_sexCode = 0;
};
