#pragma once
// The rules of the tournament data form that need no window: the five checks
// of the form's texts, the season rule, the mini-championship rule, the split
// of a numbered title, which fields a tournament from a federation file keeps
// read-only, when the end date is shown, the year field's input filter and the
// choice of proposals for a tournament kind.

#include <QList>
#include <QString>

namespace tourney {

// The form's fields a check names (where the focus goes when it fails).
enum class Field { None, Kind, Title, Subtitle, Place, Year, StartDate, EndDate };

// The texts of the form as typed.
struct FormTexts
{
    QString title;
    QString subtitle;
    QString city;
    QString year;
    QString startDate;  // "%d.%m.%Y" or empty
    QString endDate;
    QString ageClasses;

    bool operator==(const FormTexts&) const = default;
};

// Maximum lengths of the text fields (the record's field sizes).
constexpr int kMaxTitle = 80;
constexpr int kMaxSubtitle = 80;
constexpr int kMaxCity = 40;
constexpr int kMaxYear = 9;
constexpr int kMaxAgeClasses = 80;

// One check's verdict: the field to put the focus on, the message and its argument.
struct CheckResult
{
    bool ok = true;
    Field field = Field::None;
    unsigned message = 0;
    QString argument;  // the message's %s, when it has one
    bool hasArgument = false;

    static CheckResult Pass() { return {}; }
    static CheckResult Fail(Field field, unsigned message) { return {false, field, message, QString(), false}; }
    static CheckResult Fail(Field field, unsigned message, const QString& argument)
    {
        return {false, field, message, argument, true};
    }
};

CheckResult CheckKind(int tourneyKind);
CheckResult CheckName(const QString& title, const QString& subtitle);
CheckResult CheckPlace(const QString& city);
// federation: the tournament came from a federation file; its start date's year must fit.
CheckResult CheckYear(const QString& year, bool federation, const QString& startDate);
CheckResult CheckDate(const QString& startDate, const QString& endDate);
// The checks in their order; the first that fails. withKind false starts with the name.
CheckResult RunChecks(int tourneyKind, const FormTexts& texts, bool federation, bool withKind = true);

// A season "yyyy/yy" or "yyyy/yyyy": the second year, or 0 when the text is no
// season of that form. Two digits continue the first year's century, and move
// to the next century when they would not lie after the first year (2099/00).
int SeasonSecondYear(const QString& season);

// A text in angle brackets still waits for the user's input.
bool IsPlaceholder(const QString& text);

// An individual tournament whose title names a "mini" championship and whose
// subtitle an "entscheid" (a local or district round). The store compares the
// letters without case; the name check compares them as typed.
bool IsMiniChampionship(int tourneyKind, const QString& title, const QString& subtitle,
                        Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// Whether the name check (the second) passed: the result of RunChecks failed no earlier check.
bool NameCheckPassed(const CheckResult& result);

// "12. Vereinsmeisterschaft" -> prefix "12. " and rest "Vereinsmeisterschaft".
struct NumberedTitle
{
    QString prefix;
    QString rest;
};
NumberedTitle SplitNumberedTitle(const QString& title);

// What the form lets the user change, and which of its buttons it shows.
struct EditState
{
    bool titleReadOnly = false;
    bool subtitleReadOnly = false;
    bool cityReadOnly = false;
    bool yearReadOnly = false;
    bool datesReadOnly = false;
    bool ageClassesReadOnly = true;
    bool proposalButton = true;
    bool venueButton = false;

    bool operator==(const EditState&) const = default;
};
// Flags2 bit: the place was taken from the federation file.
constexpr long kFlags2PlaceFromFederation = 0x800000;
EditState EditStateFor(bool federation, long flags2);

// The dates' layout: the range (dash and end date) or the single start date,
// and whether the start time stands where the end date would.
struct DateLayout
{
    bool range = false;
    bool startTime = false;
};
DateLayout DateLayoutFor(const QString& startDate, const QString& endDate, int docKind, const QString& startTime);

// The year field's filter: a character outside digits and "/" is taken out
// again (the one before the caret). True when text was changed; caret follows.
bool FilterYearText(QString& text, int& caret);

// The kind as the form shows it: a tournament kind's name, or "<Turnierart>".
QString KindText(int tourneyKind);

// Proposals: the kind bits an entry must carry for the tournament's kind, and
// whether an entry is offered.
constexpr int kProposalIndividual = 0x2000;
constexpr int kProposalTeam = 0x1000;
constexpr int kProposalKindBits = 0xF000;
constexpr int kProposalNotForStructure1 = 0x20000;
int ProposalKindMask(int tourneyKind);
bool IsProposalOffered(int flags, int tourneyKind, int federationStructure);

// Parses "d.m.yyyy" (also with two-digit years); invalid when it is none.
bool ParseGermanDate(const QString& text, int& day, int& month, int& year);

}  // namespace tourney
