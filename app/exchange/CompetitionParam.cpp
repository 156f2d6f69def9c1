/*
 * Matches two competitions field by field as text; differing sex, fee or play modes don't count.
 */
#include "exchange/CompetitionParam.h"

bool CompetitionParam::IsSameCompetition(const CompetitionParam& other) const
{
    // Remarks that differ only from character 61 on still match.
    constexpr qsizetype kRemarksCompared = 60;
    return AgeGroup == other.AgeGroup && Type == other.Type && TTRFrom == other.TTRFrom && TTRTo == other.TTRTo &&
           TTRRemarks.left(kRemarksCompared) == other.TTRRemarks.left(kRemarksCompared) && StartDate == other.StartDate;
}
