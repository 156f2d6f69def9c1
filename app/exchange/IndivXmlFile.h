#pragma once
// The federation's interface file of an individual tournament: the import in
// two passes. The first pass stores the tournament, its venue and the
// competitions with their classes (tidying the class names afterwards); the
// second enters the players into the competitions, matching their persons
// and clubs. Matches are taken over only from the program's own files.
//
// One object per import; it runs inside the import command, which rolls
// back and restores the backup when ImportFile returns false.

#include "exchange/TwoPassXmlFile.h"

#include <QSet>

class CIndivXmlFile : public CTwoPassXmlFile
{
public:
    explicit CIndivXmlFile(CZorDocument* doc);

    // A competition element of the first pass (and of the second for one the
    // tournament lacks): finds or creates the competition and its classes.
    // 0 ends the import; 1 also when the competition is passed over.
    int ReadCompetition(const QByteArray& tag) override;
    // A person element of a player: the person found (name, first name,
    // club and the competition's classes) or added, and stored.
    bool FindPlayer(const QByteArray& tag);

    // The sex letter of the persons set's current person: its class, else
    // its doubles class, else the class of the current competition that is
    // not its mixed class.
    QString GetSexText() override;

    // The male and female class names of a mixed competition's age group.
    static bool SplitAgeGroup(const QString& ageGroup, QString& male, QString& female);
    // Class names with a rating range in brackets get their plain name when
    // no other class of that name needs the range to tell them apart, or are
    // merged into the class of the plain name (CXmlClassTidy); with
    // "Click-TT"/"AutoHierarchy" the class levels follow.
    void TidyClassNames() override;

    // "a - b", "0 - b", "a - max" or empty, as the similar-competition dialog shows a range.
    static QString TtrRangeText(const QString& from, const QString& to);

private:
    bool secondPass(const QByteArray& bytes) override;
    int updateCompetition(const CompetitionParam& param, int type);
    int createCompetition(const CompetitionParam& param, int type);
    int createClassesAndCompetition(const CompetitionParam& param, int type, const QString& compName,
                                    const QString* names, int positions);
    // The tournament's competitions of the same age group and type are
    // offered; the chosen one (with its later stages) takes the file's name
    // and classes. False when the user cancelled.
    bool offerSimilarCompetitions(const CompetitionParam& param, int type, const QString& compName,
                                  const QString* names, int positions);
    // The persons of a class (in the field of the competition type) move to another.
};
