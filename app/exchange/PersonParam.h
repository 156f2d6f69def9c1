#pragma once
// One person as a person element of the federation's interface file gives it:
// the texts, birth year, rating and sex, and the club found or created for it.

#include <QString>

struct PersonParam
{
    QString LastName;
    QString FirstName;
    QString ClubName;
    QString ClubNum;
    QString LicenseNum;
    QString InternalNum;
    QString Region;
    QString District;
    QString Federation;
    QString ClubShortName;
    QString Replacements;  // the replacement records of the converted names
    int BirthYear = 0;     // 0: unknown
    int TTRValue = -1;     // negative: unknown
    int Sex = -1;          // 0 female, 1 male, negative unknown
    long ClubID = 0;       // 0: none
};
