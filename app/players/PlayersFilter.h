#pragma once
// The filter of the players lists without any widget: the 32-bit filter word
// the filter dialogs return, the criteria a view builds from it (one pure
// function), the description of the active filter, and the view's filter
// state (the class chosen in the class bar plus the extra conditions).
//
// The filter is kept in the view's memory only, never in the profile or the file.

#include <QString>
#include <QStringList>

namespace players {

// Bits of the filter word.
namespace filter {
constexpr unsigned NoSingles = 0x1;
constexpr unsigned Singles = 0x2;
constexpr unsigned NoDoubles = 0x4;
constexpr unsigned Doubles = 0x8;
constexpr unsigned NoMixed = 0x10;
constexpr unsigned Mixed = 0x20;
constexpr unsigned NotPresent = 0x40;
constexpr unsigned Present = 0x80;
constexpr unsigned NotPaid = 0x100;
constexpr unsigned Paid = 0x200;
constexpr unsigned NotAnnounced = 0x400;
constexpr unsigned Announced = 0x800;
constexpr unsigned WithoutDoublePartner = 0x1000;
constexpr unsigned WithDoublePartner = 0x2000;
constexpr unsigned WithoutMixedPartner = 0x4000;
constexpr unsigned WithMixedPartner = 0x8000;
constexpr unsigned WithoutTeam = 0x10000;
constexpr unsigned WithTeam = 0x20000;
constexpr unsigned Club = 0x40000;
constexpr unsigned Team = 0x80000;
constexpr unsigned Female = 0x100000;
constexpr unsigned Male = 0x200000;
constexpr unsigned TTRRange = 0x400000;
constexpr unsigned BirthYears = 0x800000;
constexpr unsigned SingleStart = 0x1000000;
constexpr unsigned MultiStart = 0x2000000;
constexpr unsigned NotWaiting = 0x4000000;
constexpr unsigned Waiting = 0x8000000;

// Bounds of the ranges; a range at its bound adds no criterion.
constexpr int kTTRLowest = 0;
constexpr int kTTRHighest = 9999;
constexpr int kTeamsTTRHighest = 99999;
constexpr int kBirthFirst = 1900;
constexpr int kBirthLast = 2100;
}  // namespace filter

// Which view builds the criteria: the team players use only sex, start,
// TTR, birth years, club, team and with/without team.
enum class FilterView { IndividualPlayers, TeamPlayers };

// The dialog's answer beside the word.
struct FilterValues
{
    unsigned word = 0;
    long clubID = -1;
    long teamID = -1;
    int ttrFrom = filter::kTTRLowest;
    int ttrTo = filter::kTTRHighest;
    int birthFrom = filter::kBirthFirst;
    int birthTo = filter::kBirthLast;
};

// The criteria, in the order the views add them.
QStringList BuildFilterCriteria(const FilterValues& values, FilterView view);

// The texts of the set conditions joined with ", " and their number;
// "Ungefiltert" and 1 for an empty word.
QString FilterDescription(unsigned word, int* count = nullptr);

// The view's filter: the class chosen in the class bar and the extra conditions.
class CFilterState
{
public:
    // "(ClassID = n)" for a class, nothing for 0 ("Alle Klassen").
    void SetClass(long classID);
    long ClassID() const { return m_classID; }
    const QString& ClassFilter() const { return m_classFilter; }
    // Appends a non-empty condition unless it is there already.
    void AddCondition(const QString& condition);
    // Drops the extra conditions and the flags; the class stays.
    void ResetToClass();
    // Replaces the extra conditions with those of the dialog's answer.
    void Apply(const FilterValues& values, FilterView view);
    const QString& ExtraFilter() const { return m_extraFilter; }
    unsigned Flags() const { return m_flags; }
    // The record set's filter: the class and the extra conditions joined with " And ".
    QString Criteria() const;

private:
    long m_classID = 0;
    QString m_classFilter;
    QString m_extraFilter;
    unsigned m_flags = 0;
};

}  // namespace players
