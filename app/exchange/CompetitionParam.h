#pragma once
// One competition as the federation's interface files identify it: age group,
// type, rating range and remarks, start date, and the further parameters the
// file carries. Lists of these records compare the competitions of a file
// with those of the tournament.

#include <QString>

class CompetitionParam
{
public:
    CompetitionParam() = default;

    void Clear() { *this = CompetitionParam(); }
    // Same age group, type, rating range, the first 60 characters of the
    // rating remarks and start date, each compared exactly.
    bool IsSameCompetition(const CompetitionParam& other) const;

    QString AgeGroup;
    QString Type;
    QString TTRFrom;
    QString TTRTo;
    QString TTRRemarks;
    QString StartDate;  // "%Y-%m-%d %H:%M"
    QString AgeFrom;
    QString AgeTo;
    QString Sex;
    QString EntryFee;
    QString PreliminaryPlayMode;
    QString FinalPlayMode;
    int MaxPersons = 0;
};
