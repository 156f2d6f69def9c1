#pragma once
// What the texts of a federation's interface file give the records the
// readers edit: a competition's fields and play modes, its winning sets from
// the tournament's deviations, its class's birth window, the tournament's
// default fee and its season. Free functions on the record sets; the caller
// edits and updates unless a function says otherwise.

#include <QString>

class CClassesSet;
class CCompetitionsSet;
class CDaoRecordset;
class CTourneySet;
class CZorDocument;
class CompetitionParam;

namespace zor {

// The text into the member, the field null when the text is empty.
void WriteTextOrNull(CDaoRecordset& set, QString& member, const QString& value);

// The competition's fields into the competitions set's current record.
void WriteCompetitionParams(CCompetitionsSet& c, const CompetitionParam& param);
// The play modes of the current competition from the file's texts of the
// preliminary and the final round.
void WritePlayModes(CCompetitionsSet& c, const QString& preliminary, const QString& final);
// The winning sets of the current (new) competition from the tournament's
// deviation text ("Herren A Endrunde 4 Gewinnsätze").
void WriteWinSetsFromDeviations(CCompetitionsSet& c, CTourneySet& t);

// The tournament's default fee of the group (adults, youth) when it has none (edited and updated here).
void WriteDefaultEntryFee(CTourneySet& c, const QString& fee, int groupCode);
// Birth years of the current class: from lower (inclusive) to upper (inclusive).
void WriteClassBirthYears(CClassesSet& c, const QString& upper, const QString& lower);
// Birth dates of the current class from the remarks' age rule, when
// "Click-TT"/"AgesFromTtrRemarks" is set; false when it is not or the
// remarks name no years or dates (the class is left as it was).
bool WriteClassAgesFromRemarks(CClassesSet& classes, int groupCode, const QString& remarks);
// The tournament's season from the age limits of its first competition
// that has them (edited and updated here).
void WriteSeasonFromAges(CZorDocument* doc, CTourneySet* tourney);

}  // namespace zor
