#pragma once
// A person's TTR value and birth date against the limits of a class: the
// pure judgement (tested by tables) and the checks that tell the user.

#include "ole/OleDateTime.h"

#include <QString>

#include <optional>

class CZorDoc;
class CZorDocument;

namespace players {

// Class group codes that never take younger players (seniors, minis).
constexpr short kGroupSeniorsA = 4;
constexpr short kGroupSeniorsB = 5;
constexpr short kGroupMinisA = 10;
constexpr short kGroupMinisB = 11;

// Results of the checks: the value fits (or nothing to check), the user saw
// a message and answered it, or cancelled.
constexpr int kCheckConfirmed = 0;
constexpr int kCheckFits = 1;
constexpr int kCheckCancelled = 2;

struct ClassLimits
{
    bool found = false;
    long id = 0;
    QString name;
    short groupCode = 0;
    std::optional<int> ttrMin, ttrMax;
    std::optional<COleDateTime> lowerDate, upperDate;  // earliest and latest allowed birth date
};

enum class Fit { Fits, TooHigh, TooLow, TooOld, TooYoung };

// The settings of one check run ("ViewPlayers").
struct CheckOptions
{
    bool checkTTR = true;         // "CheckTTRValues" (never in mini championships)
    bool checkBirth = true;       // "CheckBirthyear"
    bool ignoreLowerTTR = true;   // "IgnoreLowerTTR"
    bool allowYouth = true;       // "AllowYouth"
    bool fullBirthDates = false;  // "ShowBirthdate": the dialog shows and compares dates, not years
};
CheckOptions ReadCheckOptions(bool miniChampionship);
// Stores "IgnoreLowerTTR" and its mirror, bit 0x10 of [Configuration].Flags1.
void StoreIgnoreLowerTTR(CZorDoc* doc, bool ignore);
constexpr long kFlags1IgnoreLowerTTR = 0x10;

// Younger players than the class's latest birth date may play (with "AllowYouth").
bool YouthAllowedIn(short groupCode);
Fit JudgeTTR(int value, const ClassLimits& limits, bool ignoreLower);
Fit JudgeBirth(const COleDateTime& birth, const ClassLimits& limits, bool allowYouth, bool ignoreAgeLimit);

ClassLimits ReadClassLimits(CZorDocument* doc, long classID);

// The person a message names.
struct PersonText
{
    QString name, preName, club;
};

}  // namespace players

// The checks with their messages (through the UI port). The age-limit answer
// "ignore" is remembered for the rest of the edit or run.
class CClassLimitChecks
{
public:
    CClassLimitChecks(CZorDoc* doc, const players::CheckOptions& options) : m_pDoc(doc), m_options(options) {}

    // kCheckFits, kCheckConfirmed (any answer but Cancel) or kCheckCancelled.
    // style: the buttons of the message (MB_OK, MB_OKCANCEL).
    int CheckTTRAgainstClass(int value, long classID, const players::PersonText* person, unsigned style);
    int CheckBirthAgainstClass(const COleDateTime& birth, long classID, const players::PersonText* person,
                               unsigned style);

    // The stored TTR value or birth date of the person against the class, with
    // OK/Cancel: kCheckFits also when the person has no such value.
    int CheckPersonTTR(long personID, long classID);
    int CheckPersonBirth(long personID, long classID);

    // A TTR or birth cell of an edited row against the class, with an OK-only
    // message: false when the value does not fit (the cell is refused). An
    // empty or unreadable text has nothing to check (the cell's own check
    // refuses it).
    bool TTRCellFits(const QString& text, long classID);
    bool BirthCellFits(const QString& text, bool fullDates, long classID);

    bool IgnoreAgeLimit() const { return m_bIgnoreAgeLimit; }
    void SetIgnoreAgeLimit(bool ignore) { m_bIgnoreAgeLimit = ignore; }
    const players::CheckOptions& Options() const { return m_options; }

private:
    CZorDoc* m_pDoc;
    players::CheckOptions m_options;
    bool m_bIgnoreAgeLimit = false;
};
